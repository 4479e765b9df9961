#pragma once

#include <QObject>

namespace Vesk::Orvel::Engine::FFmpeg {

// Where a camera stream is: the player's state as QML reads it.
namespace StreamState {
Q_NAMESPACE

enum Enum : int {
    Stopped = 0,
    Opening = 1,
    Running = 2,
    InitError = 3,
    PlayError = 4,
};
Q_ENUM_NS(Enum)

} // namespace StreamState

} // namespace Vesk::Orvel::Engine::FFmpeg


#pragma once

#include <QMetaType>
#include <QObject>

namespace Vesk::Orvel::Engine {

// How a scene control stands towards the DALI configurator: whether a configuration session is
// open, and if so whether the device's first provider sits on the manager being configured.
class WorkState
{
    Q_GADGET
public:
    enum Enum : int {
        Normal = 0,
        OwnManager = 1,
        OtherManager = 2,
    };
    Q_ENUM(Enum)
};

} // namespace Vesk::Orvel::Engine

Q_DECLARE_METATYPE(Vesk::Orvel::Engine::WorkState::Enum)

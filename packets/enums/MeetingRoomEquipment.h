#pragma once

#include <QtCore/qobjectdefs.h>

namespace Vesk {
namespace Orvel {
namespace Rozodu {

// Single-bit keys, used as QFlags<MeetingRoomEquipment::Enum>.
class MeetingRoomEquipment
{
    Q_GADGET

public:
    enum Enum : int {
        TV = 1,
        VideoRenderer = 2,
        Screen = 4,
        VideoBoard = 8,
        TouthScreen = 16,
        MarkerBoard = 32,
        AudioRenderer = 64,
        WebCamera = 128,
        SmartLight = 512,
    };
    Q_ENUM(Enum)
};

} // namespace Rozodu
} // namespace Orvel
} // namespace Vesk

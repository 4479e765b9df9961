#pragma once

#include <QtCore/qobjectdefs.h>

namespace Vesk {
namespace Orvel {
namespace Rozodu {

// Single-bit keys, used as QFlags<BtnEventFilter::Enum>.
class BtnEventFilter
{
    Q_GADGET

public:
    enum Enum : int {
        buttonReleasedEvents = 1,
        buttonPressedEvents = 2,
        shortPressEvents = 4,
        doublePressEvents = 8,
        longPressStartEvents = 16,
        longPressRepeatEvents = 32,
        longPressStopEvents = 64,
        buttonStuckFreeEvents = 128,
    };
    Q_ENUM(Enum)
};

} // namespace Rozodu
} // namespace Orvel
} // namespace Vesk

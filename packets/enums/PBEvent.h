/*
 * Numbers nine button events from 0 to 8; these are not bits, so LongPressStop is 6 here while
 * longPressStopEvents in BtnEventFilter is 64.
 */
#pragma once

#include <QtCore/qobjectdefs.h>

namespace Vesk {
namespace Orvel {
namespace Rozodu {

class PBEvent
{
    Q_GADGET

public:
    enum Enum : int {
        ButtonReleased = 0,
        ButtonPressed = 1,
        ShortPress = 2,
        DoublePress = 3,
        LongPressStart = 4,
        LongPressRepeat = 5,
        LongPressStop = 6,
        ButtonFree = 7,
        ButtonStuck = 8,
    };
    Q_ENUM(Enum)
};

} // namespace Rozodu
} // namespace Orvel
} // namespace Vesk

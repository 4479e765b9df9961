/*
 * Numbers eight tuning speeds from 0 to 7, fastest first, so a larger number means a slower speed.
 */
#pragma once

#include <QtCore/qobjectdefs.h>

namespace Vesk {
namespace Orvel {
namespace Rozodu {

class CLTuningSpeed
{
    Q_GADGET

public:
    enum Enum : int {
        ts10Hz = 0,
        ts5Hz = 1,
        ts4Hz = 2,
        ts2Hz = 3,
        ts1Hz = 4,
        ts1div2Hz = 5,
        ts1div3Hz = 6,
        ts1div5Hz = 7,
    };
    Q_ENUM(Enum)
};

} // namespace Rozodu
} // namespace Orvel
} // namespace Vesk

/*
 * Numbers five states from 0 to 4; 0 to 2 match RunStatus, but 3 is Warming, not Blocked.
 */
#pragma once

#include <QtCore/qobjectdefs.h>

namespace Vesk {
namespace Orvel {
namespace Rozodu {

class WAHStatus
{
    Q_GADGET

public:
    enum Enum : int {
        None = 0,
        Stopped = 1,
        Working = 2,
        Warming = 3,
        Standby = 4,
    };
    Q_ENUM(Enum)
};

} // namespace Rozodu
} // namespace Orvel
} // namespace Vesk

/*
 * Names the states of an alert source; Normal, the value 0, is the one for which AlertStateValue
 * ignores the alarm.
 */
#pragma once

#include <QtCore/qobjectdefs.h>

namespace Vesk {
namespace Orvel {
namespace Rozodu {

class AlertStatus
{
    Q_GADGET

public:
    enum Enum : int {
        Normal = 0,
        Alarmed = 1,
        Accepted = 2,
        Unaccepted = 3,
    };
    Q_ENUM(Enum)
};

} // namespace Rozodu
} // namespace Orvel
} // namespace Vesk

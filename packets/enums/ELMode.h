/*
 * Numbers six modes from 0 to 5; Emergency is 2 here but 4 in EmergencyMode, so convert by name.
 */
#pragma once

#include <QtCore/qobjectdefs.h>

namespace Vesk {
namespace Orvel {
namespace Rozodu {

class ELMode
{
    Q_GADGET

public:
    enum Enum : int {
        Rest = 0,
        Normal = 1,
        Emergency = 2,
        ExtendedEmergency = 3,
        FunctionTest = 4,
        DurationTest = 5,
    };
    Q_ENUM(Enum)
};

} // namespace Rozodu
} // namespace Orvel
} // namespace Vesk

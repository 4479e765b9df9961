/*
 * Numbers nine modes from 0 to 8: the six names of ELMode plus three more, with only Rest and
 * Normal numbered alike.
 */
#pragma once

#include <QtCore/qobjectdefs.h>

namespace Vesk {
namespace Orvel {
namespace Rozodu {

class EmergencyMode
{
    Q_GADGET

public:
    enum Enum : int {
        Rest = 0,
        Normal = 1,
        Inhibit = 2,
        HardwiredInhibit = 3,
        Emergency = 4,
        ExtendedEmergency = 5,
        FunctionTest = 6,
        DurationTest = 7,
        Unknown = 8,
    };
    Q_ENUM(Enum)
};

} // namespace Rozodu
} // namespace Orvel
} // namespace Vesk

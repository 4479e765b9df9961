/*
 * Numbers four thermal modes from 0 to 3, so a zero-initialised value reads as None.
 */
#pragma once

#include <QtCore/qobjectdefs.h>

namespace Vesk {
namespace Orvel {
namespace Rozodu {

class ThermalMode
{
    Q_GADGET

public:
    enum Enum : int {
        None = 0,
        Ventilation = 1,
        Heating = 2,
        Cooling = 3,
    };
    Q_ENUM(Enum)
};

} // namespace Rozodu
} // namespace Orvel
} // namespace Vesk

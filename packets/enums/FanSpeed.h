#pragma once

#include <QtCore/qobjectdefs.h>

namespace Vesk {
namespace Orvel {
namespace Rozodu {

class FanSpeed
{
    Q_GADGET

public:
    enum Enum : int {
        Low = 0,
        Medium = 1,
        High = 2,
    };
    Q_ENUM(Enum)
};

} // namespace Rozodu
} // namespace Orvel
} // namespace Vesk

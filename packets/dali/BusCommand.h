#pragma once

#include <QtCore/qobjectdefs.h>

namespace Vesk {
namespace Orvel {
namespace Rozodu {

class BusCommand
{
    Q_GADGET

public:
    enum Enum : int {
        scan = 0,
        construct = 1,
        extend = 2,
    };
    Q_ENUM(Enum)
};

} // namespace Rozodu
} // namespace Orvel
} // namespace Vesk

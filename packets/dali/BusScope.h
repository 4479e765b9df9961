#pragma once

#include <QtCore/qobjectdefs.h>

namespace Vesk {
namespace Orvel {
namespace Rozodu {

class BusScope
{
    Q_GADGET

public:
    enum Enum : int {
        all = 0,
        dali1 = 1,
        dali2 = 2,
    };
    Q_ENUM(Enum)
};

} // namespace Rozodu
} // namespace Orvel
} // namespace Vesk

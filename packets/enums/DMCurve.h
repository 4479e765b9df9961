#pragma once

#include <QtCore/qobjectdefs.h>

namespace Vesk {
namespace Orvel {
namespace Rozodu {

class DMCurve
{
    Q_GADGET

public:
    enum Enum : int {
        Logarithmic = 0,
        Linear = 1,
    };
    Q_ENUM(Enum)
};

} // namespace Rozodu
} // namespace Orvel
} // namespace Vesk

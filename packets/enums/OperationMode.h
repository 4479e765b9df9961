#pragma once

#include <QtCore/qobjectdefs.h>

namespace Vesk {
namespace Orvel {
namespace Rozodu {

class OperationMode
{
    Q_GADGET

public:
    enum Enum : int {
        Auto = 0,
        Winter = 1,
        Summer = 2,
    };
    Q_ENUM(Enum)
};

} // namespace Rozodu
} // namespace Orvel
} // namespace Vesk

#pragma once

#include <QtCore/qobjectdefs.h>

namespace Vesk {
namespace Orvel {
namespace Rozodu {

class RunStatus
{
    Q_GADGET

public:
    enum Enum : int {
        None = 0,
        Stopped = 1,
        Working = 2,
        Blocked = 3,
    };
    Q_ENUM(Enum)
};

} // namespace Rozodu
} // namespace Orvel
} // namespace Vesk

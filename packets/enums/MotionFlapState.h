#pragma once

#include <QtCore/qobjectdefs.h>

namespace Vesk {
namespace Orvel {
namespace Rozodu {

class MotionFlapState
{
    Q_GADGET

public:
    enum Enum : int {
        Stopped = 0,
        Opening = 1,
        Closing = 2,
    };
    Q_ENUM(Enum)
};

} // namespace Rozodu
} // namespace Orvel
} // namespace Vesk

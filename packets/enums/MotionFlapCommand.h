#pragma once

#include <QtCore/qobjectdefs.h>

namespace Vesk {
namespace Orvel {
namespace Rozodu {

class MotionFlapCommand
{
    Q_GADGET

public:
    enum Enum : int {
        Open = 0,
        Close = 1,
    };
    Q_ENUM(Enum)
};

} // namespace Rozodu
} // namespace Orvel
} // namespace Vesk

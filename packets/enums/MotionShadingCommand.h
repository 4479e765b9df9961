#pragma once

#include <QtCore/qobjectdefs.h>

namespace Vesk {
namespace Orvel {
namespace Rozodu {

class MotionShadingCommand
{
    Q_GADGET

public:
    enum Enum : int {
        Stop = 0,
        Open = 1,
        Close = 2,
    };
    Q_ENUM(Enum)
};

} // namespace Rozodu
} // namespace Orvel
} // namespace Vesk

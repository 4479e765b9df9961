#pragma once

#include <QtCore/qobjectdefs.h>

namespace Vesk {
namespace Orvel {
namespace Rozodu {

class RotationShadingState
{
    Q_GADGET

public:
    enum Enum : int {
        Stopped = 0,
        CW = 1,
        CCW = 2,
    };
    Q_ENUM(Enum)
};

} // namespace Rozodu
} // namespace Orvel
} // namespace Vesk

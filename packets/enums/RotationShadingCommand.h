#pragma once

#include <QtCore/qobjectdefs.h>

namespace Vesk {
namespace Orvel {
namespace Rozodu {

class RotationShadingCommand
{
    Q_GADGET

public:
    enum Enum : int {
        Stop = 0,
        CW = 1,
        CCW = 2,
    };
    Q_ENUM(Enum)
};

} // namespace Rozodu
} // namespace Orvel
} // namespace Vesk

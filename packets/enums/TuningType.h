#pragma once

#include <QtCore/qobjectdefs.h>

namespace Vesk {
namespace Orvel {
namespace Rozodu {

class TuningType
{
    Q_GADGET

public:
    enum Enum : int {
        Combo = 0,
        Presence = 1,
        Luminosity = 2,
        Idle = 3,
    };
    Q_ENUM(Enum)
};

} // namespace Rozodu
} // namespace Orvel
} // namespace Vesk

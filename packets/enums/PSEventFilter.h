#pragma once

#include <QtCore/qobjectdefs.h>

namespace Vesk {
namespace Orvel {
namespace Rozodu {

// Single-bit keys, used as QFlags<PSEventFilter::Enum>.
class PSEventFilter
{
    Q_GADGET

public:
    enum Enum : int {
        occupiedEvents = 1,
        vacantEvents = 2,
        repeatEvents = 4,
        movementEvents = 8,
        noMovementEvents = 16,
    };
    Q_ENUM(Enum)
};

} // namespace Rozodu
} // namespace Orvel
} // namespace Vesk

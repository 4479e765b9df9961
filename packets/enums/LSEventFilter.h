#pragma once

#include <QtCore/qobjectdefs.h>

namespace Vesk {
namespace Orvel {
namespace Rozodu {

// Single-bit keys, used as QFlags<LSEventFilter::Enum>.
class LSEventFilter
{
    Q_GADGET

public:
    enum Enum : int {
        illuminanceLevelEvents = 1,
    };
    Q_ENUM(Enum)
};

} // namespace Rozodu
} // namespace Orvel
} // namespace Vesk

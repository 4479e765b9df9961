#pragma once

#include <QtCore/qobjectdefs.h>

namespace Vesk {
namespace Orvel {
namespace Rozodu {

// Single-bit keys, used as QFlags<ActionMode::Enum>.
class ActionMode
{
    Q_GADGET

public:
    enum Enum : int {
        invalid = 1,
        preliminary = 2,
        inconsistent = 4,
    };
    Q_ENUM(Enum)
};

} // namespace Rozodu
} // namespace Orvel
} // namespace Vesk

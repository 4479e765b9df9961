#pragma once

#include <QtCore/qobjectdefs.h>

namespace Vesk {
namespace Orvel {
namespace Rozodu {

class CLMode
{
    Q_GADGET

public:
    enum Enum : int {
        Threshold = 0,
        Constant = 1,
    };
    Q_ENUM(Enum)
};

} // namespace Rozodu
} // namespace Orvel
} // namespace Vesk

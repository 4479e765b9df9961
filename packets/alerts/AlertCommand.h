#pragma once

#include <QtCore/qobjectdefs.h>

namespace Vesk {
namespace Orvel {
namespace Rozodu {

class AlertCommand
{
    Q_GADGET

public:
    enum Enum : int {
        Reset = 0,
        Alarm = 1,
        Accept = 2,
    };
    Q_ENUM(Enum)
};

} // namespace Rozodu
} // namespace Orvel
} // namespace Vesk

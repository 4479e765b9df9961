/*
 * Lists the actions an item can carry and registers them with Qt's meta-object system, so
 * QMetaEnum can convert between names and numbers.
 */
#pragma once

#include <QtCore/qobjectdefs.h>

namespace Vesk {
namespace Orvel {
namespace Rozodu {

class Action
{
    Q_GADGET

public:
    enum Enum : int {
        list = 0,
        get = 1,
        set = 2,
        reset = 3,
        state = 4,
        run = 5,
        found = 6,
        progress = 7,
    };
    Q_ENUM(Enum)
};

} // namespace Rozodu
} // namespace Orvel
} // namespace Vesk

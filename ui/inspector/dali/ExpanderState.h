#pragma once

#include <QtCore/qobjectdefs.h>

namespace Vesk::Orvel::Logic {

// The two states of the binding page's expanding items; the key names are the QML state names.
class ExpanderState
{
    Q_GADGET

public:
    enum Enum : int {
        collapsed = 0,
        expanded = 1,
    };
    Q_ENUM(Enum)
};

} // namespace Vesk::Orvel::Logic

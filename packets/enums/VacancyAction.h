#pragma once

#include <QtCore/qobjectdefs.h>

namespace Vesk {
namespace Orvel {
namespace Rozodu {

class VacancyAction
{
    Q_GADGET

public:
    enum Enum : int {
        MinLevel = 0,
        Level = 1,
        Scene = 2,
        Off = 3,
    };
    Q_ENUM(Enum)
};

} // namespace Rozodu
} // namespace Orvel
} // namespace Vesk

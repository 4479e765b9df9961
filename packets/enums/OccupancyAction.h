/*
 * Numbers four actions from 0 to 3; Level and Scene are one higher here than in VacancyAction.
 */
#pragma once

#include <QtCore/qobjectdefs.h>

namespace Vesk {
namespace Orvel {
namespace Rozodu {

class OccupancyAction
{
    Q_GADGET

public:
    enum Enum : int {
        LastLevel = 0,
        MaxLevel = 1,
        Level = 2,
        Scene = 3,
    };
    Q_ENUM(Enum)
};

} // namespace Rozodu
} // namespace Orvel
} // namespace Vesk

/*
 * Numbers five profiles from 0 to 4, one below the figure in the name: Profile1 is 0.
 */
#pragma once

#include <QtCore/qobjectdefs.h>

namespace Vesk {
namespace Orvel {
namespace Rozodu {

class Profiles
{
    Q_GADGET

public:
    enum Enum : int {
        Profile1 = 0,
        Profile2 = 1,
        Profile3 = 2,
        Profile4 = 3,
        Profile5 = 4,
    };
    Q_ENUM(Enum)
};

} // namespace Rozodu
} // namespace Orvel
} // namespace Vesk

/*
 * Numbers fifteen fade rates from 0 to 14 by the rising figure in the name, which roughly doubles
 * every two steps: fr28, fr56, fr112.
 */
#pragma once

#include <QtCore/qobjectdefs.h>

namespace Vesk {
namespace Orvel {
namespace Rozodu {

class FadeRate
{
    Q_GADGET

public:
    enum Enum : int {
        fr28 = 0,
        fr40 = 1,
        fr56 = 2,
        fr79 = 3,
        fr112 = 4,
        fr158 = 5,
        fr224 = 6,
        fr316 = 7,
        fr447 = 8,
        fr633 = 9,
        fr894 = 10,
        fr1270 = 11,
        fr1790 = 12,
        fr2530 = 13,
        fr3580 = 14,
    };
    Q_ENUM(Enum)
};

} // namespace Rozodu
} // namespace Orvel
} // namespace Vesk

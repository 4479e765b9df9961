/*
 * Numbers eight delays from 0 to 7, shortest first; the number is an index, so d5m is 3.
 */
#pragma once

#include <QtCore/qobjectdefs.h>

namespace Vesk {
namespace Orvel {
namespace Rozodu {

class CPDelay
{
    Q_GADGET

public:
    enum Enum : int {
        d30s = 0,
        d1m = 1,
        d2m = 2,
        d5m = 3,
        d10m = 4,
        d15m = 5,
        d30m = 6,
        d60m = 7,
    };
    Q_ENUM(Enum)
};

} // namespace Rozodu
} // namespace Orvel
} // namespace Vesk

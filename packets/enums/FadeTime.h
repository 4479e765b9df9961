/*
 * Numbers sixteen fade times from 0 to 15, which fits four bits; after ft0 the figure roughly
 * doubles every two steps: ft10, ft20, ft40.
 */
#pragma once

#include <QtCore/qobjectdefs.h>

namespace Vesk {
namespace Orvel {
namespace Rozodu {

class FadeTime
{
    Q_GADGET

public:
    enum Enum : int {
        ft0 = 0,
        ft7 = 1,
        ft10 = 2,
        ft14 = 3,
        ft20 = 4,
        ft28 = 5,
        ft40 = 6,
        ft57 = 7,
        ft80 = 8,
        ft113 = 9,
        ft160 = 10,
        ft226 = 11,
        ft320 = 12,
        ft453 = 13,
        ft640 = 14,
        ft905 = 15,
    };
    Q_ENUM(Enum)
};

} // namespace Rozodu
} // namespace Orvel
} // namespace Vesk

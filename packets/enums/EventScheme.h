/*
 * Numbers five event schemes from 0 to 4; the "es" prefix belongs to the key, so lookups by name
 * need it.
 */
#pragma once

#include <QtCore/qobjectdefs.h>

namespace Vesk {
namespace Orvel {
namespace Rozodu {

class EventScheme
{
    Q_GADGET

public:
    enum Enum : int {
        esIndexAndType = 0,
        esAddressAndType = 1,
        esAddressAndIndex = 2,
        esLowestGroupAndType = 3,
        esPrimaryGroupAndType = 4,
    };
    Q_ENUM(Enum)
};

} // namespace Rozodu
} // namespace Orvel
} // namespace Vesk

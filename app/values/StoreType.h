#pragma once

#include <QObject>

namespace Vesk::Orvel {

// What a stored device value holds: nothing yet, a value the device flagged invalid, or a valid one.
class StoreType
{
    Q_GADGET
public:
    enum Enum {
        IsEmpty = 0,
        IsInvalid = 1,
        IsValid = 2,
    };
    Q_ENUM(Enum)
};

} // namespace Vesk::Orvel


#pragma once

#include <QObject>

namespace Vesk::Orvel::Auth {

// State of the permission tree as the cloud service reports it.
class AccessStatus
{
    Q_GADGET
public:
    enum Enum : int { Empty = 0, Processing = 1, Calculated = 2 };
    Q_ENUM(Enum)
};

} // namespace Vesk::Orvel::Auth

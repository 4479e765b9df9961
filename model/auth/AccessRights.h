#pragma once

#include <QObject>

namespace Vesk::Orvel::Auth {

// Access level of a signed-in user; a larger value grants more.
class AccessRights
{
    Q_GADGET
public:
    enum Enum : int { None = 0, LimitedDetails = 1, Reviewer = 2, Editor = 3 };
    Q_ENUM(Enum)
};

} // namespace Vesk::Orvel::Auth

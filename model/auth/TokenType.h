#pragma once

#include <QObject>

namespace Vesk::Orvel::Auth {

// Kind of a cloud session token.
class TokenType
{
    Q_GADGET
public:
    enum Enum : int { access = 0, refresh = 1 };
    Q_ENUM(Enum)
};

} // namespace Vesk::Orvel::Auth

#include "model/auth/Token.h"

#include "app/json/JsonReaders.h"

namespace Vesk::Orvel::Auth {

Token::~Token() = default;

void Token::fill(const QJsonObject& object)
{
    // The readers name only the type of a wrong value, so the token text never reaches the log.
    accessToken = getField<QString>(object, "accessToken", true);
    tokenType = getField<TokenType>(object, "tokenType", true);
    createDate = getField<QDateTime>(object, "createDate", true);
    setJsonField(object, &Token::set_expireDate, "expireDate", this, false);
}

} // namespace Vesk::Orvel::Auth

#pragma once

#include <QDateTime>
#include <QSharedDataPointer>
#include <QString>

#include "app/json/JsonItem.h"
#include "app/json/JsonObject.h"
#include "app/values/QValueShell.h"
#include "model/auth/TokenType.h"

namespace Vesk::Orvel::Auth {

// The token of a cloud session, read from the sign-in and refresh answers.
class Token : public JsonItem, public JsonObject<Token>
{
public:
    ~Token() override;
    void fill(const QJsonObject& object) override;

    const QValueShell<QDateTime>* get_expireDate() const { return m_expireDate.constData(); }
    void set_expireDate(QValueShell<QDateTime>* v) { m_expireDate = v; }

    QString accessToken;
    TokenType::Enum tokenType = TokenType::access;
    QDateTime createDate;

private:
    QSharedDataPointer<QValueShell<QDateTime>> m_expireDate;
};

} // namespace Vesk::Orvel::Auth

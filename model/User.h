#pragma once

#include <QSharedDataPointer>
#include <QString>

#include "model/AttributeEnums.h"
#include "model/ZirNode.h"

namespace Vesk::Orvel::Zir {

// A project user. The password (a digest, or the text itself for None) is never logged.
class User : public ZirNode, public JsonObject<User>
{
public:
    void fill(const QJsonObject& object) override;

    const QString& get_login() const { return m_login; }
    // 0 when absent or not a defined key: none of the encodings, so no password matches.
    HashType::Enum get_passwordEncoding() const { return m_passwordEncoding; }
    const QString& get_password() const { return m_password; }
    const QSharedDataPointer<QValueShell<int>>& get_homeLocationID() const { return m_homeLocationID; }
    bool has_homeLocationID() const { return m_homeLocationID.constData() != nullptr; }
    const QSharedDataPointer<QValueShell<int>>& get_rootLocationID() const { return m_rootLocationID; }
    bool has_rootLocationID() const { return m_rootLocationID.constData() != nullptr; }

private:
    QString m_login;
    HashType::Enum m_passwordEncoding = HashType::Enum(0);
    QString m_password;
    QSharedDataPointer<QValueShell<int>> m_homeLocationID;
    QSharedDataPointer<QValueShell<int>> m_rootLocationID;
};

} // namespace Vesk::Orvel::Zir

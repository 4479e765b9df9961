/*
 * Holds a login and password for the manager classes whose fill() passes its JSON object to
 * fillDesc() here.
 */
#pragma once

#include <QSharedDataPointer>
#include <QString>


class QJsonObject;

namespace Vesk::Orvel::Zir {

class LoginDesc
{
public:
    void fillDesc(const QJsonObject& object);

    const QString& get_login() const { return m_login; }
    const QString& get_password() const { return m_password; }

protected:
    QString m_login;
    QString m_password;
};

} // namespace Vesk::Orvel::Zir

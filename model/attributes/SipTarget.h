/*
 * Pairs an address with a password, both kept as QString and empty by default; the getters return
 * references that must not outlive the object.
 */
#pragma once

#include <QJsonObject>
#include <QSharedDataPointer>
#include <QString>

#include "model/ZirJson.h"

namespace Vesk::Orvel::Zir {

class SipTarget : public JsonItem, public JsonObject<SipTarget>
{
public:
    void fill(const QJsonObject& object) override;

    const QString& get_address() const { return m_address; }
    const QString& get_password() const { return m_password; }

private:
    QString m_address;
    QString m_password;
};

} // namespace Vesk::Orvel::Zir

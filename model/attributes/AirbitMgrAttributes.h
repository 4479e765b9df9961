/*
 * Combines the attributes base with the IPDesc and LoginDesc parts and adds two strings, topic and
 * client. They are private and have no setters, so fill is what sets them.
 */
#pragma once

#include <QSharedDataPointer>
#include <QString>

#include "model/attributes/Attributes.h"
#include "model/attributes/IPDesc.h"
#include "model/attributes/LoginDesc.h"

namespace Vesk::Orvel::Zir {

class AirbitMgrAttributes : public XAttributes<AirbitMgrAttributes>, public IPDesc, public LoginDesc
{
public:
    void fill(const QJsonObject& object) override;

    const QString& get_topic() const { return m_topic; }
    const QString& get_client() const { return m_client; }

private:
    QString m_topic;
    QString m_client;
};

} // namespace Vesk::Orvel::Zir

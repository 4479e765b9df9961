/*
 * Holds the bus string for the manager classes that connect through MQTT.
 */
#pragma once

#include <QSharedDataPointer>
#include <QString>


class QJsonObject;

namespace Vesk::Orvel::Zir {

class MqttBusDesc
{
public:
    void fillDesc(const QJsonObject& object);

    const QString& get_bus() const { return m_bus; }

protected:
    QString m_bus;
};

} // namespace Vesk::Orvel::Zir

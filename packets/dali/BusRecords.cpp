/*
 * Converts the requests, answers and events of the bus to and from JSON. Most records map field by
 * field, and the get answer is passed through whole. The save request differs: its command decides
 * which parameter class is created, and the record then shares ownership of that object.
 */
#include "packets/dali/BusActionParams.h"
#include "packets/dali/BusFoundEventData.h"
#include "packets/dali/BusGetRequestData.h"
#include "packets/dali/BusGetResponceData.h"
#include "packets/dali/BusSaveRequestData.h"

#include "app/json/JsonEnum.h"
#include "app/json/JsonReaders.h"
#include "packets/PacketsLog.h"
#include "packets/holders/ValueJson.h"


namespace Vesk::Orvel::Rozodu {

void BusGetRequestData::fill(const QJsonObject& object)
{
    m_index = getField<unsigned int>(object, "index", true);
}

QJsonObject BusGetRequestData::save() const
{
    return QJsonObject{{QStringLiteral("index"), jsonValueOf(m_index)}};
}

void BusGetResponceData::fill(const QJsonObject& object)
{
    // Nothing is picked out, so keys unknown to this code survive a fill and save.
    m_object = object;
}

QJsonObject BusGetResponceData::save() const
{
    return m_object;
}

void BusFoundEventData::fill(const QJsonObject& object)
{
    m_total = getField<unsigned int>(object, "total", true);
    m_value = getField<QJsonObject>(object, "value", true);
    m_scope = getField<BusScope>(object, "scope", true);
}

QJsonObject BusFoundEventData::save() const
{
    return QJsonObject{{QStringLiteral("total"), jsonValueOf(m_total)},
                       {QStringLiteral("value"), m_value},
                       {QStringLiteral("scope"), enumToStr<BusScope>(m_scope)}};
}

void BusSaveRequestData::fill(const QJsonObject& object)
{
    m_index = getField<unsigned int>(object, "index", true);
    m_name = getField<QString>(object, "name", true);
    m_async = getField<bool>(object, "async", true);
    m_command = getField<BusCommand>(object, "command", true);

    const auto it = object.constFind(QLatin1String("parameters"));
    // Without the key the record keeps the parameters it had, which is none for a new record.
    if (it == object.constEnd())
        return;
    // A JSON null is not an object either and also ends here.
    if (!it.value().isObject()) {
        qCWarning(lcPackets, "parameters is not object");
        return;
    }
    BusActionParams* parameters = nullptr;
    // The command must have been read by now. Construct and extend carry the intersect flag; scan,
    // like any other value, gets the plain scan set.
    if (m_command == BusCommand::construct || m_command == BusCommand::extend)
        parameters = new BusCollectParams();
    else
        parameters = new BusScanParams();
    parameters->fill(it.value().toObject());
    // The shared pointer takes the object over, so nothing is deleted here.
    set_parameters(parameters);
}

QJsonObject BusSaveRequestData::save() const
{
    QJsonObject out{{QStringLiteral("index"), jsonValueOf(m_index)},
                    {QStringLiteral("name"), m_name},
                    {QStringLiteral("async"), m_async},
                    {QStringLiteral("command"), enumToStr<BusCommand>(m_command)}};
    // No key is written for missing parameters, so a new record filled from this output has none
    // either.
    if (const BusActionParams* parameters = m_parameters.constData())
        out.insert(QStringLiteral("parameters"), parameters->save());
    return out;
}

} // namespace Vesk::Orvel::Rozodu

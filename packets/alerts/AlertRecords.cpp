/*
 * Reads and writes the nested records of an alert state: the data holds a state, the state an
 * alarm, and the alarm a sender. On the way in, each fill creates a child, fills it from the
 * nested object and hands it to its own setter; on the way out, save calls the child's save. A
 * child is replaced only when its key is present and not null.
 */
#include "packets/alerts/AlertStateData.h"
#include "packets/alerts/Alarm.h"
#include "packets/alerts/AlertStateValue.h"

#include "app/json/JsonEnum.h"
#include "app/json/JsonReaders.h"
#include "model/Sender.h"
#include "packets/holders/ValueJson.h"

namespace Vesk::Orvel::Rozodu {

namespace {

// Present and not null: a sub-record is read (from an empty object when the value is no object).
bool hasMember(const QJsonObject& object, const char* key, QJsonValue* value)
{
    const auto it = object.constFind(QLatin1String(key));
    // For {"sender": null} the result is false, just as for a missing key, and *value is left
    // untouched.
    if (it == object.constEnd() || it.value().isNull())
        return false;
    *value = it.value();
    return true;
}

} // namespace

// Defined here, where Sender is a complete type: QSharedDataPointer needs that to copy or delete
// it, and the header has just a forward declaration. A copied alarm shares its sender until one
// side detaches.
Alarm::Alarm() = default;
Alarm::Alarm(const Alarm& other) = default;
Alarm::~Alarm() = default;

const Auth::Sender* Alarm::get_sender() const
{
    return m_sender.constData();
}

Auth::Sender* Alarm::get_sender()
{
    // data() detaches first: a sender shared with another alarm is cloned, so changes made through
    // this pointer stay with this alarm. Use the const overload for plain reading.
    return m_sender.data();
}

void Alarm::set_sender(Auth::Sender* sender)
{
    m_sender = sender;
}

void Alarm::fill(const QJsonObject& object)
{
    m_timestamp = getField<QDateTime>(object, "timestamp", true);
    QJsonValue sender;
    if (hasMember(object, "sender", &sender)) {
        auto* s = new Auth::Sender;
        s->fill(getValue<QJsonObject>(sender));
        // The new sender starts with a reference count of 0; this call raises it to 1 and makes
        // the alarm its owner.
        set_sender(s);
    }
    m_count = getField<unsigned int>(object, "count", true);
}

QJsonObject Alarm::save() const
{
    // Timestamp and count are written in every case; without a sender, the object has just these
    // two keys.
    QJsonObject out{{QStringLiteral("timestamp"), jsonValueOf(m_timestamp)},
                    {QStringLiteral("count"), jsonValueOf(m_count)}};
    if (const Auth::Sender* sender = m_sender.constData())
        out.insert(QStringLiteral("sender"), sender->save());
    return out;
}

AlertStateValue::AlertStateValue() = default;
AlertStateValue::AlertStateValue(const AlertStateValue& other) = default;
AlertStateValue::~AlertStateValue() = default;

const Alarm* AlertStateValue::get_alarm() const
{
    return m_alarm.constData();
}

Alarm* AlertStateValue::get_alarm()
{
    return m_alarm.data();
}

void AlertStateValue::set_alarm(Alarm* alarm)
{
    m_alarm = alarm;
}

void AlertStateValue::fill(const QJsonObject& object)
{
    m_status = getField<AlertStatus>(object, "status", true);
    // The test is for Normal alone, so a status of -1 from an unknown name still has its alarm
    // read.
    if (m_status == AlertStatus::Normal)
        return;
    QJsonValue alarm;
    if (hasMember(object, "alarm", &alarm)) {
        auto* a = new Alarm;
        a->fill(getValue<QJsonObject>(alarm));
        set_alarm(a);
    }
}

QJsonObject AlertStateValue::save() const
{
    // A status without a key (-1 from an unknown name) goes out as an empty text.
    QJsonObject out{{QStringLiteral("status"), QJsonValue(enumToStr<AlertStatus>(m_status))}};
    // set_status does not drop the alarm, so one may still be held after a return to Normal; this
    // test keeps it out of the output.
    if (m_status != AlertStatus::Normal && m_alarm)
        out.insert(QStringLiteral("alarm"), m_alarm->save());
    return out;
}

AlertStateData::AlertStateData() = default;
AlertStateData::AlertStateData(const AlertStateData& other) = default;
AlertStateData::~AlertStateData() = default;

const AlertStateValue* AlertStateData::get_value() const
{
    return m_value.constData();
}

AlertStateValue* AlertStateData::get_value()
{
    return m_value.data();
}

void AlertStateData::set_value(AlertStateValue* value)
{
    m_value = value;
}

void AlertStateData::fill(const QJsonObject& object)
{
    QJsonValue value;
    if (!hasMember(object, "value", &value))
        return;
    auto* v = new AlertStateValue;
    v->fill(getValue<QJsonObject>(value));
    set_value(v);
}

QJsonObject AlertStateData::save() const
{
    // No state gives an empty object rather than a null "value"; fill then finds no key and sets
    // nothing.
    if (!m_value)
        return QJsonObject();
    return QJsonObject{{QStringLiteral("value"), m_value->save()}};
}

} // namespace Vesk::Orvel::Rozodu

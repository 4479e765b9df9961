/*
 * Converts one DALI-2 input instance to and from JSON. Three filter fields share the single key
 * "eventFilter", and the instance type decides which of them is meant, both on reading and on
 * writing. The times and other optional fields do not depend on the type: they are handled for any
 * instance, so a record can carry times that its kind does not use.
 */
#include "packets/dali/Dali2Instance.h"

namespace Vesk::Orvel::Rozodu {

using namespace DaliFields;

namespace {

// The filter of the instance's kind starts empty and set on every fill, so a filtering kind
// always has one after reading, with or without "eventFilter".
template<typename E>
void readFilter(const QJsonObject& object, Opt<QFlags<E>>& holder)
{
    // A new box replaces the old one instead of being changed in place, so a clone that shares the
    // old box keeps its filter.
    holder = new QValueShell<QFlags<E>>();
    if (!listPresent(object, "eventFilter"))
        return;
    QFlags<E> flags;
    fillJsonFlags(&flags, object, "eventFilter");
    holder->setValue(flags);
}

template<typename E>
void saveFilter(QJsonObject& target, const Opt<QFlags<E>>& holder)
{
    // Only a missing box is skipped; a held filter with no flags set still goes to the writer.
    if (holder)
        saveJsonFlags(holder->value(), target, "eventFilter", true);
}

} // namespace

unsigned char Dali2Instance::filterKind() const
{
    // An unset type gives 0, which is none of the kinds, so the filter is neither read nor
    // written. The same holds for a type outside the list, such as 2.
    if (!m_type)
        return 0;
    switch (m_type->value()) {
    case PushButton:
    case PresenceSensor:
    case LightSensor:
        return m_type->value();
    default:
        return 0;
    }
}

void Dali2Instance::fill(const QJsonObject& object)
{
    m_index = getField<unsigned char>(object, "index", true);
    readOpt(object, "type", m_type);
    readGroup(object, "group0", m_group0);
    readGroup(object, "group1", m_group1);
    readGroup(object, "group2", m_group2);
    readOpt(object, "resolution", m_resolution);
    readOpt(object, "enabled", m_enabled);
    readEnum(object, "eventScheme", m_eventScheme);
    readOpt(object, "eventPriority", m_eventPriority);
    readOpt(object, "instanceIndex", m_instanceIndex);
    readOpt(object, "instanceType", m_instanceType);
    readBytes(object, "featureTypes", m_featureTypes);
    // Depends on the type read above; placed earlier, it would choose by the previous type. With
    // type 3 just the presence filter is replaced, and the other two fields keep what they held.
    switch (filterKind()) {
    case PushButton:
        readFilter(object, m_btnEventFilter);
        break;
    case PresenceSensor:
        readFilter(object, m_psEventFilter);
        break;
    case LightSensor:
        readFilter(object, m_lsEventFilter);
        break;
    default:
        break;
    }
    readOpt(object, "deadTime", m_deadTime);
    readOpt(object, "holdTime", m_holdTime);
    readOpt(object, "reportTime", m_reportTime);
    readOpt(object, "hysteresis", m_hysteresis);
    readOpt(object, "hysteresisMin", m_hysteresisMin);
    readOpt(object, "shortTime", m_shortTime);
    readOpt(object, "shortTimeMin", m_shortTimeMin);
    readOpt(object, "doubleTime", m_doubleTime);
    readOpt(object, "doubleTimeMin", m_doubleTimeMin);
    readOpt(object, "repeatTime", m_repeatTime);
    readOpt(object, "stuckTime", m_stuckTime);
}

QJsonObject Dali2Instance::save() const
{
    QJsonObject o;
    o.insert(QStringLiteral("index"), int(m_index));
    saveOpt(o, "type", m_type);
    saveGroup(o, "group0", m_group0);
    saveGroup(o, "group1", m_group1);
    saveGroup(o, "group2", m_group2);
    saveOpt(o, "resolution", m_resolution);
    saveOpt(o, "enabled", m_enabled);
    saveEnum(o, "eventScheme", m_eventScheme);
    saveOpt(o, "eventPriority", m_eventPriority);
    saveOpt(o, "instanceIndex", m_instanceIndex);
    saveOpt(o, "instanceType", m_instanceType);
    saveBytes(o, "featureTypes", m_featureTypes);
    // A filter left over from an earlier type stays out of the output, because only the field for
    // the current type is looked at.
    switch (filterKind()) {
    case PushButton:
        saveFilter(o, m_btnEventFilter);
        break;
    case PresenceSensor:
        saveFilter(o, m_psEventFilter);
        break;
    case LightSensor:
        saveFilter(o, m_lsEventFilter);
        break;
    default:
        break;
    }
    saveOpt(o, "deadTime", m_deadTime);
    saveOpt(o, "holdTime", m_holdTime);
    saveOpt(o, "reportTime", m_reportTime);
    saveOpt(o, "hysteresis", m_hysteresis);
    saveOpt(o, "hysteresisMin", m_hysteresisMin);
    saveOpt(o, "shortTime", m_shortTime);
    saveOpt(o, "shortTimeMin", m_shortTimeMin);
    saveOpt(o, "doubleTime", m_doubleTime);
    saveOpt(o, "doubleTimeMin", m_doubleTimeMin);
    saveOpt(o, "repeatTime", m_repeatTime);
    saveOpt(o, "stuckTime", m_stuckTime);
    return o;
}

} // namespace Vesk::Orvel::Rozodu

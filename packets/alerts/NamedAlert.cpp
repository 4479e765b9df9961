/*
 * Sets and compares the last alert of a group member. Equality covers the timestamp too, so a
 * repeat of the same alert at a later time counts as different.
 */
#include "packets/alerts/NamedAlert.h"

namespace Vesk::Orvel::Rozodu {

bool NamedAlert::toKey(const QString& tag, QString* key)
{
    // A null key only asks whether the tag is usable.
    if (key)
        *key = tag;
    return true;
}

void NamedAlert::fill(const QString& name, const QJsonObject& object, bool invalid, const QDateTime& timestamp)
{
    m_name = name;
    m_object = object;
    m_invalid = invalid;
    m_timestamp = timestamp;
}

bool NamedAlert::operator==(const NamedAlert& other) const
{
    return m_name == other.m_name && m_object == other.m_object && m_invalid == other.m_invalid
        && m_timestamp == other.m_timestamp;
}

} // namespace Vesk::Orvel::Rozodu

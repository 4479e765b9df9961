/*
 * Fills and compares named values, and passes a tag's text through unchanged as its key.
 */
#include "packets/holders/NamedValue.h"

namespace Vesk::Orvel::Rozodu {

bool NamedValue::toKey(const QString& text, QString* key)
{
    // With a null key the call is only a check, which succeeds for any text.
    if (key)
        *key = text;
    return true;
}

void NamedValue::fill(const QString& name, const QJsonValue& value, bool invalid, const QDateTime& timestamp)
{
    m_name = name;
    m_value = value;
    m_invalid = invalid;
    m_timestamp = timestamp;
}

bool NamedValue::operator==(const NamedValue& other) const
{
    // The timestamp counts too, so an unchanged value with a newer time compares unequal.
    return m_name == other.m_name && m_value == other.m_value && m_invalid == other.m_invalid
        && m_timestamp == other.m_timestamp;
}

} // namespace Vesk::Orvel::Rozodu

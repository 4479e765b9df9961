/*
 * Stores a named value with its validity flag and timestamp, and accepts any text unchanged as a
 * key.
 */
#include "packets/NamedValue.h"

namespace Vesk::Orvel::Rozodu {

bool NamedValue::toKey(const QString& text, QString* key)
{
    // A null key is allowed: the text is then accepted but not stored.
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

} // namespace Vesk::Orvel::Rozodu

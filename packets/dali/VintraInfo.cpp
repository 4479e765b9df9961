/*
 * Reads and writes the identity as a flat JSON object; both keys are required on reading and both
 * are written, whatever they hold.
 */
#include "packets/dali/VintraInfo.h"

#include "app/json/JsonReaders.h"

namespace Vesk::Orvel::Rozodu {

void VintraInfo::fill(const QJsonObject& object)
{
    m_address = getField<unsigned char>(object, "address", true);
    m_version = getField<QString>(object, "version", true);
}

QJsonObject VintraInfo::save() const
{
    QJsonObject o;
    o.insert(QStringLiteral("address"), int(m_address));
    o.insert(QStringLiteral("version"), m_version);
    return o;
}

} // namespace Vesk::Orvel::Rozodu

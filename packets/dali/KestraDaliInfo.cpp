/*
 * Moves a device's identity between JSON and the record under the same key names in both
 * directions. The texts are written even when empty, while the address appears only when its box
 * is set.
 */
#include "packets/dali/KestraDaliInfo.h"

namespace Vesk::Orvel::Rozodu {

void KestraDaliInfo::fill(const QJsonObject& object)
{
    setJsonField(object, &m_gtin, "gtin", false);
    setJsonField(object, &m_gtinOem, "gtinOem", false);
    setJsonField(object, &m_serial, "serial", false);
    setJsonField(object, &m_serialOem, "serialOem", false);
    setJsonField(object, &m_firmwareVersion, "firmwareVersion", false);
    setJsonField(object, &m_hardwareVersion, "hardwareVersion", false);
    // A present key puts in a new box even when its value is null; a missing key keeps the old
    // one.
    DaliFields::readOpt(object, "address", m_address);
}

QJsonObject KestraDaliInfo::save() const
{
    QJsonObject o;
    o.insert(QStringLiteral("gtin"), m_gtin);
    o.insert(QStringLiteral("gtinOem"), m_gtinOem);
    o.insert(QStringLiteral("serial"), m_serial);
    o.insert(QStringLiteral("serialOem"), m_serialOem);
    o.insert(QStringLiteral("firmwareVersion"), m_firmwareVersion);
    o.insert(QStringLiteral("hardwareVersion"), m_hardwareVersion);
    DaliFields::saveOpt(o, "address", m_address);
    return o;
}

} // namespace Vesk::Orvel::Rozodu

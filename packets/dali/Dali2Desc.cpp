/*
 * Converts a DALI-2 device configuration to and from JSON. The mode and groups go through the
 * shared DaliFields helpers, while the instance count is a plain number that is written even when
 * zero.
 */
#include "packets/dali/Dali2Desc.h"

namespace Vesk::Orvel::Rozodu {

void Dali2Desc::fill(const QJsonObject& object)
{
    DaliFields::readOpt(object, "operationMode", m_operationMode);
    DaliFields::readPairs(object, "groups", m_groups);
    setJsonField(object, &m_instancesNumber, "instancesNumber", false);
}

QJsonObject Dali2Desc::save() const
{
    QJsonObject o;
    DaliFields::saveOpt(o, "operationMode", m_operationMode);
    DaliFields::savePairs(o, "groups", m_groups);
    o.insert(QStringLiteral("instancesNumber"), int(m_instancesNumber));
    return o;
}

} // namespace Vesk::Orvel::Rozodu

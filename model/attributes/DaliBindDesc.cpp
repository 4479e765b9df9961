/*
 * Reads how a provider is bound on a DALI line.
 */
#include "model/attributes/DaliBindDesc.h"

#include <QJsonObject>

#include "model/ZirRead.h"

namespace Vesk::Orvel::Zir {

void DaliBindDesc::fillDesc(const QJsonObject& object)
{
    // Must come first, since m_binding sets the required flags below: Group requires group only,
    // Broadcast requires neither number.
    Read::field(object, "binding", m_binding, false);
    Read::field(object, "group", m_group, m_binding == BusBinding::Group);
    Read::field(object, "device", m_device, m_binding == BusBinding::Device);
}

} // namespace Vesk::Orvel::Zir

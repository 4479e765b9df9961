/*
 * Fills the server attributes from one JSON object, the inherited IPDesc part first and then the
 * class's own three fields.
 */
#include <QJsonObject>

#include "model/attributes/SopraSrvAttributes.h"
#include "model/ZirRead.h"

namespace Vesk::Orvel::Zir {

void SopraSrvAttributes::fill(const QJsonObject& object)
{
    // Without this call the members inherited from IPDesc would stay unfilled.
    IPDesc::fillDesc(object);
    Read::field(object, "serial", m_serial, true);
    Read::field(object, "tickRate", m_tickRate, true);
    Read::field(object, "failureOffset", m_failureOffset, true);
}

} // namespace Vesk::Orvel::Zir

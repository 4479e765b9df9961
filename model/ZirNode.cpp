/*
 * Reads the identity members of project records; the keyed form reads the id through its base,
 * then adds the key.
 */
#include "model/ZirNode.h"

#include <QJsonObject>

#include "model/ZirRead.h"

namespace Vesk::Orvel::Zir {

void ZirNode::fill(const QJsonObject& object)
{
    Read::field(object, "id", m_id, true);
}

void ZirKeyedNode::fill(const QJsonObject& object)
{
    ZirNode::fill(object);
    Read::field(object, "key", m_key, true);
}

} // namespace Vesk::Orvel::Zir

#include "entities/ventilation/live/AirObject.h"

#include "entities/core/registry/ProtocolSelectors.h"
#include "entities/core/tiers/EngineryObject.h"

namespace Vesk::Orvel::Logic::Entities {

AirObject::AirObject(const Zir::Duvovodaz* record, Members& members, const Units& ventilationUnits,
                     Synchronizer::INavoManager* manager)
    : DuvovodazObjTemplate(record, members, manager)
    , m_units(ventilationUnits.cbegin(), ventilationUnits.cend())
{
}

AirObject::~AirObject() = default;

// Only the state topics are the subsystem's own to subscribe; its members read their items
// themselves.
int AirObject::addRef()
{
    const int count = DuvovodazObjTemplate::addRef();
    if (count == 1 && mqttAndUseFerroProto())
        mqttSubsribe({});
    return count;
}

// The base only unsubscribes what was subscribed, so a mode changed in between leaves nothing.
int AirObject::release()
{
    const int count = DuvovodazObjTemplate::release();
    if (count == 0 && mqttAndUseFerroProto())
        mqttUnsubsribe({});
    return count;
}

Rozodu::ClassId::Enum AirObject::self() const
{
    return Rozodu::ClassId::Air;
}

QList<QObject*> AirObject::ventilationUnits() const
{
    QList<QObject*> units;
    units.reserve(m_units.size());
    for (const QSharedPointer<EngineryObject>& unit : m_units)
        units.append(unit.data());
    return units;
}

} // namespace Vesk::Orvel::Logic::Entities

/*
 * Names the water subsystem by its class id and gives a new session empty lists. It adds no
 * subscriptions of its own, just the reference taken in the constructor.
 */
#include "entities/security/simulated/WaterCouple.h"

namespace Vesk::Orvel::Logic::Entities {

WaterCouple::WaterCouple(const Zir::Duvovodaz* record, Members& members, Synchronizer::INavoManager* manager)
    : DuvovodazCplTemplate(record, members, manager)
{
    referenceFromBirth();
}

WaterCouple::~WaterCouple() = default;

Rozodu::ClassId::Enum WaterCouple::self() const
{
    return Rozodu::ClassId::Water;
}

QVector<Rozodu::SynItem*> WaterCouple::initialRozodu()
{
    return {};
}

QVector<Synchronizer::Variable> WaterCouple::initialVariables()
{
    return {};
}

} // namespace Vesk::Orvel::Logic::Entities

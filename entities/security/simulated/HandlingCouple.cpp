/*
 * Plays the handling subsystem without any state: it drops incoming values and gives out only its
 * class id.
 */
#include "entities/security/simulated/HandlingCouple.h"

namespace Vesk::Orvel::Logic::Entities {

HandlingCouple::HandlingCouple(const Zir::Duvovodaz* record, Members& members, Synchronizer::INavoManager* manager)
    : DuvovodazCplTemplate(record, members, manager)
{
}

HandlingCouple::~HandlingCouple() = default;

void HandlingCouple::processVariableLow(unsigned int, bool, const Synchronizer::Value&, const QDateTime&, bool)
{
}

Rozodu::ClassId::Enum HandlingCouple::self() const
{
    return Rozodu::ClassId::Handling;
}

QVector<Rozodu::SynItem*> HandlingCouple::initialRozodu()
{
    // Empty whatever the protocol, so the subsystem itself announces nothing at the start.
    return {};
}

QVector<Synchronizer::Variable> HandlingCouple::initialVariables()
{
    return {};
}

} // namespace Vesk::Orvel::Logic::Entities

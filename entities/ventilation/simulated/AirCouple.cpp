#include "entities/ventilation/simulated/AirCouple.h"

namespace Vesk::Orvel::Logic::Entities {

AirCouple::AirCouple(const Zir::Duvovodaz* record, QVector<QSharedPointer<EngineryShell>>& members,
                     Synchronizer::INavoManager* manager)
    : DuvovodazCplTemplate(record, members, manager)
{
    // Counted like every twin, though there is nothing to register.
    referenceFromBirth();
}

AirCouple::~AirCouple() = default;

} // namespace Vesk::Orvel::Logic::Entities

/*
 * Adds nothing to the combi-sensor base but the presence sensor's concrete type; record and
 * manager go straight through.
 */
#include "entities/hardware/live/KestraDaliCPObject.h"

namespace Vesk::Orvel::Logic::Entities {

KestraDaliCPObject::KestraDaliCPObject(const Zir::Provider* record, Synchronizer::INavoManager* manager)
    : KestraDaliCPObjectBase(record, manager)
{
}

KestraDaliCPObject::~KestraDaliCPObject() = default;

} // namespace Vesk::Orvel::Logic::Entities

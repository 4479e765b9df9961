/*
 * Passes the record and the manager to the combi-sensor base, which holds all the light sensor's
 * behaviour.
 */
#include "entities/hardware/live/KestraDaliCLObject.h"

namespace Vesk::Orvel::Logic::Entities {

KestraDaliCLObject::KestraDaliCLObject(const Zir::Provider* record, Synchronizer::INavoManager* manager)
    : KestraDaliCLObjectBase(record, manager)
{
}

KestraDaliCLObject::~KestraDaliCLObject() = default;

} // namespace Vesk::Orvel::Logic::Entities

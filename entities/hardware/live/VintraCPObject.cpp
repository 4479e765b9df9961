/*
 * Passes the record and session manager to the combined presence base, which supplies the sensor's
 * behaviour.
 */
#include "entities/hardware/live/VintraCPObject.h"

namespace Vesk::Orvel::Logic::Entities {

VintraCPObject::VintraCPObject(const Zir::Provider* record, Synchronizer::INavoManager* manager)
    : VintraCPObjectBase(record, manager)
{
}

VintraCPObject::~VintraCPObject() = default;

} // namespace Vesk::Orvel::Logic::Entities

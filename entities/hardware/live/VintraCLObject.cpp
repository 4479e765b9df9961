/*
 * Passes the record and session manager to the combined light base, which supplies the sensor's
 * behaviour.
 */
#include "entities/hardware/live/VintraCLObject.h"

namespace Vesk::Orvel::Logic::Entities {

VintraCLObject::VintraCLObject(const Zir::Provider* record, Synchronizer::INavoManager* manager)
    : VintraCLObjectBase(record, manager)
{
}

VintraCLObject::~VintraCLObject() = default;

} // namespace Vesk::Orvel::Logic::Entities

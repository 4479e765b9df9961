/*
 * Sets up an air duct that has no values to track and derives its side from the record type.
 */
#include "entities/ventilation/live/AirPipeObject.h"

#include "entities/ventilation/VentilationLayouts.h"

namespace Vesk::Orvel::Logic::Entities {

AirPipeObject::AirPipeObject(const Zir::Enginery* record, Providers& providers, Synchronizer::INavoManager* manager)
    : GAirDevice(record, providers, manager)
{
    // The filter ties its validity to a value; a pipe has none, so it is declared valid here.
    validFromStart();
    referenceFromBirth();
}

AirPipeObject::~AirPipeObject() = default;

int AirPipeObject::direction() const
{
    return VentilationLayout::AirPipe::kinds.kindOf(type());
}

} // namespace Vesk::Orvel::Logic::Entities

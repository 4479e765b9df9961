#include "entities/ventilation/live/AirPipeObject.h"

namespace Vesk::Orvel::Logic::Entities {

AirPipeObject::AirPipeObject(const Zir::Enginery* record, Providers& providers, Synchronizer::INavoManager* manager)
    : GAirDevice(record, providers, manager)
{
    validFromStart();
    referenceFromBirth();
}

AirPipeObject::~AirPipeObject() = default;

int AirPipeObject::direction() const
{
    return AirScheme::sideOf(type(), Zir::EngineryType::InflowAirPipe, Zir::EngineryType::OutflowAirPipe);
}

} // namespace Vesk::Orvel::Logic::Entities

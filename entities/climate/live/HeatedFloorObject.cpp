/*
 * Binds the shared on/off device to the heated floor's row and gives its own opening for the
 * wrong-type warning; the base does the rest.
 */
#include "entities/climate/live/HeatedFloorObject.h"

namespace Vesk::Orvel::Logic::Entities {

HeatedFloorObject::HeatedFloorObject(const Zir::Enginery* record, const Providers& providers,
                                     Synchronizer::INavoManager* manager)
    : ClimateSwitchObject(record, providers, manager, ClimateLayout::HeatedFloor::on,
                          QStringLiteral("Incorrect value type:"))
{
}

HeatedFloorObject::~HeatedFloorObject() = default;

} // namespace Vesk::Orvel::Logic::Entities

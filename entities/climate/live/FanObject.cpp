/*
 * Binds the shared on/off device to the fan's row; subscribing, commanding and storing answers
 * stay in the base.
 */
#include "entities/climate/live/FanObject.h"

namespace Vesk::Orvel::Logic::Entities {

FanObject::FanObject(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager)
    : ClimateSwitchObject(record, providers, manager, ClimateLayout::Fan::on, QStringLiteral("Wrong value type:"))
{
}

FanObject::~FanObject() = default;

} // namespace Vesk::Orvel::Logic::Entities

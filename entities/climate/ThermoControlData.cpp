/*
 * Fills a fresh map with a "none" entry for every dimension, so a lookup finds a typed value.
 */
#include "entities/climate/ThermoControlData.h"

namespace Vesk::Orvel::Logic::Entities {

ThermoControlData::ThermoControlData()
{
    insert(ThermoDims::Target, 0.0);
    insert(ThermoDims::Preset, -1);
    insert(ThermoDims::Mode, -1);
    insert(ThermoDims::FanSpeedMode, -1);
    insert(ThermoDims::LouverMode, -1);
}

} // namespace Vesk::Orvel::Logic::Entities

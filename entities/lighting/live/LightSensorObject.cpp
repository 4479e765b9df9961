/*
 * Builds a light sensor on top of SensorObject: the base receives the on/off class and state ids,
 * and the constructor adds a luminosity channel whose legacy value is read as a word.
 */
#include "entities/lighting/live/LightSensorObject.h"

namespace Vesk::Orvel::Logic::Entities {

LightSensorObject::LightSensorObject(const Zir::Enginery* record, const Providers& providers,
                                     Synchronizer::INavoManager* manager)
    : SensorObject(record, providers, manager, LightLayout::LightSensor::onClass, LightLayout::LightSensor::onState)
{
    using Row = LightLayout::LightSensor;
    shown(m_luminosity);
    function(m_luminosity, Row::luminosityClass, Row::luminosityState, LightCommands::readWord);
    referenceFromBirth();
}

LightSensorObject::~LightSensorObject() = default;

} // namespace Vesk::Orvel::Logic::Entities

/*
 * Registers the presence and hold-time channels of a presence sensor, on top of the on channel
 * that the base constructor has already wired as command and report.
 */
#include "entities/lighting/live/PresenceSensorObject.h"

namespace Vesk::Orvel::Logic::Entities {

PresenceSensorObject::PresenceSensorObject(const Zir::Enginery* record, const Providers& providers,
                                           Synchronizer::INavoManager* manager)
    : SensorObject(record, providers, manager, LightLayout::PresenceSensor::onClass,
                   LightLayout::PresenceSensor::onState)
{
    using Row = LightLayout::PresenceSensor;
    shown(m_presence);
    shown(m_holdTime);
    // Neither channel here goes through tracked(), the step that enters m_on into the validity.
    function(m_presence, Row::presenceClass, Row::presenceState, LightCommands::readBool);
    function(m_holdTime, Row::holdTimeClass, Row::holdTimeState, LightCommands::readWord);
    referenceFromBirth();
}

PresenceSensorObject::~PresenceSensorObject() = default;

} // namespace Vesk::Orvel::Logic::Entities

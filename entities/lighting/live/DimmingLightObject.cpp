/*
 * Connects a dimmable light's three units to their rows in the layout table: on and level take
 * commands and report state, while power only reports. The wiring is finished before the reference
 * from birth is taken.
 */
#include "entities/lighting/live/DimmingLightObject.h"

namespace Vesk::Orvel::Logic::Entities {

DimmingLightObject::DimmingLightObject(const Zir::Enginery* record, const Providers& providers,
                                       Synchronizer::INavoManager* manager)
    : GLightingObject(record, providers, manager)
{
    using Row = LightLayout::DimmingLight;
    commanded(m_on, [this](const QVariant& input) { LightCommands::commandOnOff(*this, input, Row::onOff); });
    commanded(m_level, [this](const QVariant& input) {
        // The lower limit is read at each command, not captured at construction.
        LightCommands::commandLevel(*this, input, Row::level, lowerLimit());
    });
    m_power.setParent(this);
    tracked(m_on, Row::onState);
    tracked(m_level, Row::levelState);
    // Each unit gets its class id, legacy state index and reader: on 2, level 4, power 8.
    function(m_on, Row::onOff.single, Row::onState, LightCommands::readBool);
    function(m_level, Row::level.single, Row::levelState, LightCommands::readByte);
    function(m_power, Row::powerClass, Row::powerState, LightCommands::readInt);
    referenceFromBirth();
}

DimmingLightObject::~DimmingLightObject() = default;

} // namespace Vesk::Orvel::Logic::Entities

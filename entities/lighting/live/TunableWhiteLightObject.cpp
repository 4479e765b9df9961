/*
 * Sets up the four channels of a tunable white light. On, level and temperature each get a
 * command, a tracked state and a reader, while power gets a reader alone. setColor() then works by
 * writing the temperature channel.
 */
#include "entities/lighting/live/TunableWhiteLightObject.h"

#include <limits>

namespace Vesk::Orvel::Logic::Entities {

TunableWhiteLightObject::TunableWhiteLightObject(const Zir::Enginery* record, const Providers& providers,
                                                 Synchronizer::INavoManager* manager)
    : GLightingObject(record, providers, manager)
{
    using Row = LightLayout::TunableWhiteLight;
    commanded(m_on, [this](const QVariant& input) { LightCommands::commandOnOff(*this, input, Row::onOff); });
    commanded(m_level, [this](const QVariant& input) {
        // The lambda asks for the lower limit each time it runs instead of keeping a copy from
        // construction.
        LightCommands::commandLevel(*this, input, Row::level, lowerLimit());
    });
    commanded(m_temperature, [this](const QVariant& input) {
        // The bound is 65535, the range of the unsigned short channel, and not the coolest or
        // warmest colour.
        LightCommands::commandNumber(*this, input, Row::colourClass, Row::colourCommand,
                                     std::numeric_limits<unsigned short>::max());
    });
    m_power.setParent(this);
    tracked(m_on, Row::onState);
    tracked(m_level, Row::levelState);
    tracked(m_temperature, Row::colourState);
    function(m_on, Row::onOff.single, Row::onState, LightCommands::readBool);
    function(m_level, Row::level.single, Row::levelState, LightCommands::readByte);
    function(m_temperature, Row::colourClass, Row::colourState, LightCommands::readWord);
    function(m_power, Row::powerClass, Row::powerState, LightCommands::readInt);
    // Comes last, once all four channels are registered.
    referenceFromBirth();
}

TunableWhiteLightObject::~TunableWhiteLightObject() = default;

void TunableWhiteLightObject::setColor(uint kelvin)
{
    if (kelvin == getColor())
        return;
    m_temperature.setValue(kelvin);
}

} // namespace Vesk::Orvel::Logic::Entities

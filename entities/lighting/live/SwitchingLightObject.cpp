/*
 * Wires a switching light's two channels: on is commanded, tracked and read, while power is only
 * read.
 */
#include "entities/lighting/live/SwitchingLightObject.h"

namespace Vesk::Orvel::Logic::Entities {

SwitchingLightObject::SwitchingLightObject(const Zir::Enginery* record, const Providers& providers,
                                           Synchronizer::INavoManager* manager)
    : GLightingObject(record, providers, manager)
{
    using Row = LightLayout::SwitchingLight;
    commanded(m_on, [this](const QVariant& input) { LightCommands::commandOnOff(*this, input, Row::onOff); });
    // m_power is not passed to commanded(), so it is given its parent here.
    m_power.setParent(this);
    tracked(m_on, Row::onState);
    // The on state is read through the single function, although commands use the whole onOff row.
    function(m_on, Row::onOff.single, Row::onState, LightCommands::readBool);
    function(m_power, Row::powerClass, Row::powerState, LightCommands::readInt);
    referenceFromBirth();
}

SwitchingLightObject::~SwitchingLightObject() = default;

} // namespace Vesk::Orvel::Logic::Entities

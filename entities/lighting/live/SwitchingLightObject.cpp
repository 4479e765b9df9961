#include "entities/lighting/live/SwitchingLightObject.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

using C = Rozodu::ClassId;

// The group uses 3 and 4, which is what the simulated switched light listens to.
const LightCommands::OnOff kOnOff{C::SwitchingLight_On, C::SwitchingLight_GroupLevel, false, 3};

} // namespace

SwitchingLightObject::SwitchingLightObject(const Zir::Enginery* record, const Providers& providers,
                                           Synchronizer::INavoManager* manager)
    : GLightingObject(record, providers, manager)
{
    commanded(m_on, [this](const QVariant& input) { LightCommands::commandOnOff(*this, input, kOnOff); });
    m_power.setParent(this);
    tracked(m_on, 2);
    function(m_on, C::SwitchingLight_On, 2, LightCommands::readBool);
    function(m_power, C::SwitchingLight_Power, 5, LightCommands::readInt);
    referenceFromBirth();
}

SwitchingLightObject::~SwitchingLightObject() = default;

} // namespace Vesk::Orvel::Logic::Entities

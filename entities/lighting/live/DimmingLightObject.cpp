#include "entities/lighting/live/DimmingLightObject.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

using C = Rozodu::ClassId;

const LightCommands::OnOff kOnOff{C::DimmingLight_On, C::DimmingLight_GroupLevel, false, 5};
const LightCommands::Level kLevel{C::DimmingLight_BrightnessLevel, C::DimmingLight_GroupLevel, 3, 7};

} // namespace

DimmingLightObject::DimmingLightObject(const Zir::Enginery* record, const Providers& providers,
                                       Synchronizer::INavoManager* manager)
    : GLightingObject(record, providers, manager)
{
    commanded(m_on, [this](const QVariant& input) { LightCommands::commandOnOff(*this, input, kOnOff); });
    commanded(m_level,
              [this](const QVariant& input) { LightCommands::commandLevel(*this, input, kLevel, lowerLimit()); });
    m_power.setParent(this);
    tracked(m_on, 2);
    tracked(m_level, 4);
    function(m_on, C::DimmingLight_On, 2, LightCommands::readBool);
    function(m_level, C::DimmingLight_BrightnessLevel, 4, LightCommands::readByte);
    function(m_power, C::DimmingLight_Power, 8, LightCommands::readInt);
    referenceFromBirth();
}

DimmingLightObject::~DimmingLightObject() = default;

} // namespace Vesk::Orvel::Logic::Entities

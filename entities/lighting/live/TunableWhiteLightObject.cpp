#include "entities/lighting/live/TunableWhiteLightObject.h"

#include <limits>

namespace Vesk::Orvel::Logic::Entities {

namespace {

using C = Rozodu::ClassId;

const LightCommands::OnOff kOnOff{C::TunableWhiteLight_On, C::TunableWhiteLight_GroupLevel, false, 7};
const LightCommands::Level kLevel{C::TunableWhiteLight_BrightnessLevel, C::TunableWhiteLight_GroupLevel, 3, 9};

} // namespace

TunableWhiteLightObject::TunableWhiteLightObject(const Zir::Enginery* record, const Providers& providers,
                                                 Synchronizer::INavoManager* manager)
    : GLightingObject(record, providers, manager)
{
    commanded(m_on, [this](const QVariant& input) { LightCommands::commandOnOff(*this, input, kOnOff); });
    commanded(m_level,
              [this](const QVariant& input) { LightCommands::commandLevel(*this, input, kLevel, lowerLimit()); });
    commanded(m_temperature, [this](const QVariant& input) {
        LightCommands::commandNumber(*this, input, C::TunableWhiteLight_Temperature, 5,
                                     std::numeric_limits<unsigned short>::max());
    });
    m_power.setParent(this);
    tracked(m_on, 2);
    tracked(m_level, 4);
    tracked(m_temperature, 6);
    function(m_on, C::TunableWhiteLight_On, 2, LightCommands::readBool);
    function(m_level, C::TunableWhiteLight_BrightnessLevel, 4, LightCommands::readByte);
    function(m_temperature, C::TunableWhiteLight_Temperature, 6, LightCommands::readWord);
    function(m_power, C::TunableWhiteLight_Power, 10, LightCommands::readInt);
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

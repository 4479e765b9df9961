#include "entities/ventilation/live/ElectricAirHeaterObject.h"

namespace Vesk::Orvel::Logic::Entities {

ElectricAirHeaterObject::ElectricAirHeaterObject(const Zir::Enginery* record, Providers& providers,
                                                 Synchronizer::INavoManager* manager)
    : GAirDevice(record, providers, manager)
{
    // The class ids are the heater's own; a record of another type (the registry builds none)
    // is still kept off class 0.
    const bool served = type() == Zir::EngineryType::ElectricAirHeater;
    const auto cls = [served](Rozodu::ClassId::Enum own) { return served ? own : Rozodu::ClassId::Unknown; };
    function(m_on, cls(Rozodu::ClassId::ElectricAirHeater_On));
    function(m_powerLevel, cls(Rozodu::ClassId::ElectricAirHeater_PowerLevel));
    function(m_overheat, cls(Rozodu::ClassId::ElectricAirHeater_Overheat));
    alert(m_overheat, cls(Rozodu::ClassId::ElectricAirHeater_Overheat), QStringLiteral("barEventsOverheat"));
    validBy(m_on, cls(Rozodu::ClassId::ElectricAirHeater_On));
    commanded(m_on, [this](const QVariant& v) { AirScheme::sendFlag(*this, Rozodu::ClassId::Enum(m_on.clsId()), v); });
    // The level goes out as written, 10000 and above included; only what does not fit the
    // wire's 16 bits is held to its ends.
    commanded(m_powerLevel, [this](const QVariant& v) {
        AirScheme::sendWord(*this, Rozodu::ClassId::Enum(m_powerLevel.clsId()), v);
    });
    referenceFromBirth();
}

ElectricAirHeaterObject::~ElectricAirHeaterObject() = default;

void ElectricAirHeaterObject::setController(IAlertController* controller)
{
    passController(controller);
}

} // namespace Vesk::Orvel::Logic::Entities

#include "entities/ventilation/live/ElectricAirHeaterObject.h"

#include "entities/ventilation/VentilationLayouts.h"

namespace Vesk::Orvel::Logic::Entities {

ElectricAirHeaterObject::ElectricAirHeaterObject(const Zir::Enginery* record, Providers& providers,
                                                 Synchronizer::INavoManager* manager)
    : GAirDevice(record, providers, manager)
{
    // The class ids are the heater's own; a record of another type (the registry builds none)
    // is still kept off class 0.
    using L = VentilationLayout::ElectricAirHeater;
    const auto cls = [this](ClassId own) { return L::kind.of(type(), own); };
    function(m_on, cls(L::on));
    function(m_powerLevel, cls(L::powerLevel));
    function(m_overheat, cls(L::overheat));
    alert(m_overheat, cls(L::overheat), QStringLiteral("barEventsOverheat"));
    validBy(m_on, cls(L::on));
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

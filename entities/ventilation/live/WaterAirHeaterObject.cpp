#include "entities/ventilation/live/WaterAirHeaterObject.h"

#include "entities/ventilation/VentilationLayouts.h"

namespace Vesk::Orvel::Logic::Entities {

WaterAirHeaterObject::WaterAirHeaterObject(const Zir::Enginery* record, Providers& providers,
                                           Synchronizer::INavoManager* manager)
    : GAirDevice(record, providers, manager)
{
    // The class ids are the heater's own; a record of another type (the registry builds none)
    // is still kept off class 0.
    using L = VentilationLayout::WaterAirHeater;
    const auto cls = [this](ClassId own) { return L::kind.of(type(), own); };
    function(m_status, cls(L::status));
    function(m_freezingThreat, cls(L::freezingThreat));
    alert(m_freezingThreat, cls(L::freezingThreat), QStringLiteral("barEventsFreezingThreat"));
    // Only watched: no setter, so nothing written to it is sent.
    validBy(m_freezingThreat, cls(L::freezingThreat));
    referenceFromBirth();
}

WaterAirHeaterObject::~WaterAirHeaterObject() = default;

void WaterAirHeaterObject::setController(IAlertController* controller)
{
    passController(controller);
}

} // namespace Vesk::Orvel::Logic::Entities

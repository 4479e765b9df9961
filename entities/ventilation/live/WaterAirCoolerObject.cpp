#include "entities/ventilation/live/WaterAirCoolerObject.h"

#include "entities/ventilation/VentilationLayouts.h"

namespace Vesk::Orvel::Logic::Entities {

WaterAirCoolerObject::WaterAirCoolerObject(const Zir::Enginery* record, Providers& providers,
                                           Synchronizer::INavoManager* manager)
    : GAirDevice(record, providers, manager)
{
    // The class ids are the cooler's own; a record of another type (the registry builds none)
    // is still kept off class 0.
    using L = VentilationLayout::WaterAirCooler;
    const auto cls = [this](ClassId own) { return L::kind.of(type(), own); };
    function(m_status, cls(L::status));
    function(m_freezingThreat, cls(L::freezingThreat));
    alert(m_freezingThreat, cls(L::freezingThreat), QStringLiteral("barEventsFreezingThreat"));
    // Only watched: no setter, so nothing written to it is sent.
    validBy(m_freezingThreat, cls(L::freezingThreat));
    referenceFromBirth();
}

WaterAirCoolerObject::~WaterAirCoolerObject() = default;

void WaterAirCoolerObject::setController(IAlertController* controller)
{
    passController(controller);
}

} // namespace Vesk::Orvel::Logic::Entities

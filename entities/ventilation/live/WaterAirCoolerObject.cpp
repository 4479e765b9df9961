#include "entities/ventilation/live/WaterAirCoolerObject.h"

namespace Vesk::Orvel::Logic::Entities {

WaterAirCoolerObject::WaterAirCoolerObject(const Zir::Enginery* record, Providers& providers,
                                           Synchronizer::INavoManager* manager)
    : GAirDevice(record, providers, manager)
{
    // The class ids are the cooler's own; a record of another type (the registry builds none)
    // is still kept off class 0.
    const bool served = type() == Zir::EngineryType::WaterAirCooler;
    const auto cls = [served](Rozodu::ClassId::Enum own) { return served ? own : Rozodu::ClassId::Unknown; };
    function(m_status, cls(Rozodu::ClassId::WaterAirCooler_Status));
    function(m_freezingThreat, cls(Rozodu::ClassId::WaterAirCooler_FreezingThreat));
    alert(m_freezingThreat, cls(Rozodu::ClassId::WaterAirCooler_FreezingThreat),
          QStringLiteral("barEventsFreezingThreat"));
    // Only watched: no setter, so nothing written to it is sent.
    validBy(m_freezingThreat, cls(Rozodu::ClassId::WaterAirCooler_FreezingThreat));
    referenceFromBirth();
}

WaterAirCoolerObject::~WaterAirCoolerObject() = default;

void WaterAirCoolerObject::setController(IAlertController* controller)
{
    passController(controller);
}

} // namespace Vesk::Orvel::Logic::Entities

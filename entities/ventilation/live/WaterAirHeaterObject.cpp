#include "entities/ventilation/live/WaterAirHeaterObject.h"

namespace Vesk::Orvel::Logic::Entities {

WaterAirHeaterObject::WaterAirHeaterObject(const Zir::Enginery* record, Providers& providers,
                                           Synchronizer::INavoManager* manager)
    : GAirDevice(record, providers, manager)
{
    // The class ids are the heater's own; a record of another type (the registry builds none)
    // is still kept off class 0.
    const bool served = type() == Zir::EngineryType::WaterAirHeater;
    const auto cls = [served](Rozodu::ClassId::Enum own) { return served ? own : Rozodu::ClassId::Unknown; };
    function(m_status, cls(Rozodu::ClassId::WaterAirHeater_Status));
    function(m_freezingThreat, cls(Rozodu::ClassId::WaterAirHeater_FreezingThreat));
    alert(m_freezingThreat, cls(Rozodu::ClassId::WaterAirHeater_FreezingThreat),
          QStringLiteral("barEventsFreezingThreat"));
    // Only watched: no setter, so nothing written to it is sent.
    validBy(m_freezingThreat, cls(Rozodu::ClassId::WaterAirHeater_FreezingThreat));
    referenceFromBirth();
}

WaterAirHeaterObject::~WaterAirHeaterObject() = default;

void WaterAirHeaterObject::setController(IAlertController* controller)
{
    passController(controller);
}

} // namespace Vesk::Orvel::Logic::Entities

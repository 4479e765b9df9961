#include "entities/ventilation/live/CapillaryThermostatObject.h"

namespace Vesk::Orvel::Logic::Entities {

CapillaryThermostatObject::CapillaryThermostatObject(const Zir::Enginery* record, Providers& providers,
                                                     Synchronizer::INavoManager* manager)
    : GAirDevice(record, providers, manager)
{
    // The thermostat's one function has its own class id whatever the record's type; a record
    // of another type (the registry builds none) is still kept off class 0.
    const auto cls = type() == Zir::EngineryType::CapillaryThermostat ? Rozodu::ClassId::CapillaryThermostat_Triggered
                                                                       : Rozodu::ClassId::Unknown;
    function(m_triggeried, cls);
    validBy(m_triggeried, cls);
    referenceFromBirth();
}

CapillaryThermostatObject::~CapillaryThermostatObject() = default;

} // namespace Vesk::Orvel::Logic::Entities

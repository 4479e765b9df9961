#include "entities/ventilation/live/CapillaryThermostatObject.h"

#include "entities/ventilation/VentilationLayouts.h"

namespace Vesk::Orvel::Logic::Entities {

CapillaryThermostatObject::CapillaryThermostatObject(const Zir::Enginery* record, Providers& providers,
                                                     Synchronizer::INavoManager* manager)
    : GAirDevice(record, providers, manager)
{
    // The thermostat's one function has its own class id whatever the record's type; a record
    // of another type (the registry builds none) is still kept off class 0.
    using L = VentilationLayout::CapillaryThermostat;
    const auto cls = L::kind.of(type(), L::triggered);
    function(m_triggeried, cls);
    validBy(m_triggeried, cls);
    referenceFromBirth();
}

CapillaryThermostatObject::~CapillaryThermostatObject() = default;

} // namespace Vesk::Orvel::Logic::Entities

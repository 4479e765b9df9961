#include "entities/ventilation/live/DuctHumidifierObject.h"

#include "entities/ventilation/VentilationLayouts.h"

namespace Vesk::Orvel::Logic::Entities {

DuctHumidifierObject::DuctHumidifierObject(const Zir::Enginery* record, Providers& providers,
                                           Synchronizer::INavoManager* manager)
    : GAirDevice(record, providers, manager)
{
    // The humidifier's one function has its own class id; a record of another type (the
    // registry builds none) is still kept off class 0.
    using L = VentilationLayout::DuctHumidifier;
    const auto cls = L::kind.of(type(), L::on);
    function(m_on, cls);
    validBy(m_on, cls);
    commanded(m_on, [this](const QVariant& v) { AirScheme::sendFlag(*this, Rozodu::ClassId::Enum(m_on.clsId()), v); });
    referenceFromBirth();
}

DuctHumidifierObject::~DuctHumidifierObject() = default;

} // namespace Vesk::Orvel::Logic::Entities

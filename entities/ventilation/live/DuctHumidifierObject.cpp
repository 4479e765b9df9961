#include "entities/ventilation/live/DuctHumidifierObject.h"

namespace Vesk::Orvel::Logic::Entities {

DuctHumidifierObject::DuctHumidifierObject(const Zir::Enginery* record, Providers& providers,
                                           Synchronizer::INavoManager* manager)
    : GAirDevice(record, providers, manager)
{
    // The humidifier's one function has its own class id; a record of another type (the
    // registry builds none) is still kept off class 0.
    const auto cls =
        type() == Zir::EngineryType::DuctHumidifier ? Rozodu::ClassId::DuctHumidifier_On : Rozodu::ClassId::Unknown;
    function(m_on, cls);
    validBy(m_on, cls);
    commanded(m_on, [this](const QVariant& v) { AirScheme::sendFlag(*this, Rozodu::ClassId::Enum(m_on.clsId()), v); });
    referenceFromBirth();
}

DuctHumidifierObject::~DuctHumidifierObject() = default;

} // namespace Vesk::Orvel::Logic::Entities

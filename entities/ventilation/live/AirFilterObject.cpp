#include "entities/ventilation/live/AirFilterObject.h"

#include "entities/ventilation/VentilationLayouts.h"

namespace Vesk::Orvel::Logic::Entities {

AirFilterObject::AirFilterObject(const Zir::Enginery* record, Providers& providers,
                                 Synchronizer::INavoManager* manager)
    : GAirDevice(record, providers, manager)
{
    // Only the two filter kinds have a dirty function; any other type stays at Unknown.
    const auto cls = VentilationLayout::AirFilter::dirty.of(direction());
    function(m_dirty, cls);
    alert(m_dirty, cls, QStringLiteral("barEventsDirty"));
    validBy(m_dirty, cls);
    referenceFromBirth();
}

AirFilterObject::~AirFilterObject() = default;

void AirFilterObject::setController(IAlertController* controller)
{
    passController(controller);
}

int AirFilterObject::direction() const
{
    return VentilationLayout::AirFilter::kinds.kindOf(type());
}

} // namespace Vesk::Orvel::Logic::Entities

/*
 * Hands the record, the providers and the session manager to the tier template unchanged and
 * answers self() with one fixed class id, whatever the record holds.
 */
#include "entities/hardware/live/AnimeoObject.h"

#include "entities/hardware/HardwareLayouts.h"

namespace Vesk::Orvel::Logic::Entities {

AnimeoObject::AnimeoObject(const Zir::Manager* record, Providers& providers, Synchronizer::INavoManager* manager)
    : ManagerObjTemplate<Zir::AnimeoMgrAttributes, void>(record, providers, manager)
{
}

AnimeoObject::~AnimeoObject() = default;

Rozodu::ClassId::Enum AnimeoObject::self() const
{
    return HardwareLayout::AnimeoManager::family;
}

} // namespace Vesk::Orvel::Logic::Entities

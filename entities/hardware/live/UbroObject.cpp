/*
 * Builds the lighting controller's tier node by passing its arguments to the manager template, and
 * takes its class id from the hardware layout.
 */
#include "entities/hardware/live/UbroObject.h"

#include "entities/hardware/HardwareLayouts.h"

namespace Vesk::Orvel::Logic::Entities {

UbroObject::UbroObject(const Zir::Manager* record, Providers& providers, Synchronizer::INavoManager* manager)
    : ManagerObjTemplate<Zir::UbroMgrAttributes, void>(record, providers, manager)
{
}

UbroObject::~UbroObject() = default;

Rozodu::ClassId::Enum UbroObject::self() const
{
    return HardwareLayout::UbroManager::family;
}

} // namespace Vesk::Orvel::Logic::Entities

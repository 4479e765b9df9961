/*
 * Passes the provider record and the session manager straight to the tier template, and reports a
 * constant class id that does not depend on the record's content.
 */
#include "entities/hardware/live/AnimeoRemoteObject.h"

#include "entities/hardware/HardwareLayouts.h"

namespace Vesk::Orvel::Logic::Entities {

AnimeoRemoteObject::AnimeoRemoteObject(const Zir::Provider* record, Synchronizer::INavoManager* manager)
    : ProviderObjTemplate<Zir::AnimeoRemoteAttributes, void>(record, manager)
{
}

AnimeoRemoteObject::~AnimeoRemoteObject() = default;

Rozodu::ClassId::Enum AnimeoRemoteObject::self() const
{
    return HardwareLayout::AnimeoRemote::family;
}

} // namespace Vesk::Orvel::Logic::Entities

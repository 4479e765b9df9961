/*
 * Shows a shading remote's object id ahead of the provider base's rows, filling them once the base
 * has completed.
 */
#include "ui/inspector/hardware/AnimeoPvdCtrl.h"

#include "entities/hardware/live/AnimeoRemoteObject.h"

namespace Vesk::Orvel::Logic::HardwareControls {

void AnimeoPvdCtrl::componentComplete()
{
    ProviderCtrl::componentComplete();
    updateEntityInfo();
}

void AnimeoPvdCtrl::updateEntityInfo()
{
    // The cast gives null for a missing or different provider, and then only this row is dropped.
    if (const auto* remote = dynamic_cast<const Entities::AnimeoRemoteObject*>(provider()); remote && remote->attributes())
        addInfo("barInspectorAnimeoOidAddress", remote->attributes()->get_oid());
    ProviderCtrl::updateEntityInfo();
}

} // namespace Vesk::Orvel::Logic::HardwareControls

/*
 * Adds the shading gateway's address, login and poll rate as page rows, ahead of those the manager
 * base adds.
 */
#include "ui/inspector/hardware/AnimeoMgrCtrl.h"

#include "model/attributes/AnimeoMgrAttributes.h"

#include <QUrl>

namespace Vesk::Orvel::Logic::HardwareControls {

void AnimeoMgrCtrl::updateEntityInfo()
{
    // With no attributes of this type the three rows are left out, but the base still adds its
    // own.
    if (const auto* attributes = attributesAs<Zir::AnimeoMgrAttributes>()) {
        // A project may write the gateway's credentials into its address.
        addInfo("barInspectorAnimeoUrl", attributes->get_url().toString(QUrl::RemovePassword));
        addInfo("barInspectorAnimeoLogin", attributes->get_login());
        addInfo("barInspectorPollRate", attributes->get_pollRate());
    }
    ManagerCtrl::updateEntityInfo();
}

} // namespace Vesk::Orvel::Logic::HardwareControls

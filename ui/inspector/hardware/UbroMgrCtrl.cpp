/*
 * Lists the network manager's own attribute rows and then lets the base class do its part. The
 * password is not among the rows.
 */
#include "ui/inspector/hardware/UbroMgrCtrl.h"

#include "model/attributes/UbroMgrAttributes.h"

namespace Vesk::Orvel::Logic::HardwareControls {

void UbroMgrCtrl::updateEntityInfo()
{
    // Null when the entity carries attributes of another type; the rows are then left out.
    if (const auto* attributes = attributesAs<Zir::UbroMgrAttributes>()) {
        addInfo("barInspectorUbroLogin", attributes->get_login());
        addInfo("barInspectorUbroSsl", attributes->get_ssl());
        addInfo("barInspectorUbroUpLink", attributes->get_upLink());
        addInfo("barInspectorUbroDownLink", attributes->get_downLink());
        addInfo("barInspectorUbroLatitude", attributes->get_latitude());
        addInfo("barInspectorUbroLongitude", attributes->get_longitude());
        addInfo("barInspectorUbroAltitude", attributes->get_altitude());
        addInfo("barInspectorUbroEuiAddress", attributes->get_broadcast());
    }
    // Outside the condition, so the base runs without these attributes too.
    ManagerCtrl::updateEntityInfo();
}

} // namespace Vesk::Orvel::Logic::HardwareControls

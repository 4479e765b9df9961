#include "ui/inspector/dali/DaliPvdCtrl.h"

#include "entities/core/tiers/ProviderObject.h"
#include "packets/interfaces/live/lighting/JIOVLDaliDevice.h"

namespace Vesk::Orvel::Logic::HardwareControls {

void DaliPvdCtrl::showAssistantRow(const char* key, const QVariant& value)
{
    addInfo(key, value);
    emit infoChanged();
}

void DaliPvdCtrl::updateEntityInfo()
{
    if (const auto* device = dynamic_cast<const Rozodu::JIOVLDaliDevice*>(provider())) {
        const Rozodu::BusBinder binder = device->binder();
        switch (binder.binding()) {
        case Zir::BusBinding::Group:
            addInfo("barInspectorDaliGroup", int(binder.address()));
            break;
        case Zir::BusBinding::Broadcast:
            addInfo("barInspectorDaliBroadcast", QString());
            break;
        case Zir::BusBinding::Device:
            addInfo("barInspectorDaliAddress", int(binder.address()));
            break;
        default:
            break;
        }
    }
    ProviderCtrl::updateEntityInfo();
}

} // namespace Vesk::Orvel::Logic::HardwareControls

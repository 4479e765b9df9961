/*
 * Puts the device address above the rows that the provider base adds.
 */
#include "ui/inspector/hardware/UbroPvdCtrl.h"

#include "entities/core/tiers/ProviderObject.h"
#include "packets/interfaces/live/hardware/JIOVLUbroDevice.h"

namespace Vesk::Orvel::Logic::HardwareControls {

void UbroPvdCtrl::updateEntityInfo()
{
    // A provider without this interface, or none, gets no address row.
    if (const auto* device = dynamic_cast<const Rozodu::JIOVLUbroDevice*>(provider()))
        addInfo("barInspectorUbroEuiAddress", device->devEui());
    ProviderCtrl::updateEntityInfo();
}

} // namespace Vesk::Orvel::Logic::HardwareControls

/*
 * Tests the provider for three KNX interfaces and adds an address row for each one it has, ahead
 * of the base's rows. The tests are independent, not an else chain, so a provider with all three
 * shows state, control and stop together.
 */
#include "ui/inspector/hardware/KnxPvdCtrl.h"

#include "entities/core/tiers/ProviderObject.h"
#include "packets/interfaces/live/hardware/JIOVLKnxMotor.h"

namespace Vesk::Orvel::Logic::HardwareControls {

void KnxPvdCtrl::componentComplete()
{
    ProviderCtrl::componentComplete();
    updateEntityInfo();
}

void KnxPvdCtrl::updateEntityInfo()
{
    if (const auto* base = dynamic_cast<const Rozodu::JIOVLKnxBase*>(provider()))
        addInfo("barInspectorKnxStateAddress", base->state());
    if (const auto* control = dynamic_cast<const Rozodu::JIOVLKnxControl*>(provider()))
        addInfo("barInspectorKnxControlAddress", control->control());
    if (const auto* motor = dynamic_cast<const Rozodu::JIOVLKnxMotor*>(provider()))
        addInfo("barInspectorKnxStopAddress", motor->stop());
    ProviderCtrl::updateEntityInfo();
}

} // namespace Vesk::Orvel::Logic::HardwareControls

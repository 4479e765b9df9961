/*
 * Adds the topic and poll rate rows ahead of the base's, provided the attributes have the expected
 * class and the manager is of one of the two types tested.
 */
#include "ui/inspector/hardware/DefaultMqttMgrCtrl.h"

#include "entities/core/tiers/ManagerObject.h"
#include "model/attributes/DefaultMqttMgrAttributes.h"

namespace Vesk::Orvel::Logic::HardwareControls {

void DefaultMqttMgrCtrl::updateEntityInfo()
{
    const auto* attributes = attributesAs<Zir::DefaultMqttMgrAttributes>();
    // Unknown stands in for a missing manager; it matches neither accepted type.
    const Zir::ManagerType::Enum type = manager() ? manager()->record()->get_type() : Zir::ManagerType::Unknown;
    if (attributes && (type == Zir::ManagerType::Knx || type == Zir::ManagerType::KestraRelay)) {
        addInfo("barInspectorBusTopic", attributes->get_bus());
        addInfo("barInspectorPollRate", attributes->get_pollRate());
    }
    ManagerCtrl::updateEntityInfo();
}

} // namespace Vesk::Orvel::Logic::HardwareControls

/*
 * Adds five bus rows from the manager's Modbus attributes, then the base's. attributesAs() gives
 * null without a manager or for attributes of another class, and then the base's rows stand alone.
 */
#include "ui/inspector/hardware/ModbusMgrCtrl.h"

#include "app/json/JsonEnum.h"
#include "model/attributes/ModbusMgrAttributes.h"

namespace Vesk::Orvel::Logic::HardwareControls {

void ModbusMgrCtrl::updateEntityInfo()
{
    if (const auto* attributes = attributesAs<Zir::ModbusMgrAttributes>()) {
        addInfo("barInspectorBusTopic", attributes->get_bus());
        addInfo("barInspectorPollRate", attributes->get_pollRate());
        addInfo("barInspectorModbusDelayTime", attributes->get_delayTime());
        // The check goes in as text from enumToStr(), not as a number.
        addInfo("barInspectorModbusErrorCheck", enumToStr<Zir::ErrorCheck>(attributes->get_errorCheck()));
        addInfo("barInspectorModbusSingleRegisterPoll", attributes->get_singleRegisterPoll());
    }
    ManagerCtrl::updateEntityInfo();
}

} // namespace Vesk::Orvel::Logic::HardwareControls

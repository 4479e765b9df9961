#pragma once

#include "ui/inspector/hardware/ManagerCtrl.h"

namespace Vesk::Orvel::Logic::HardwareControls {

// The page of the bus managers that only name their topic and poll rate (KNX and the relay
// modules); another type shows the base's rows alone.
class DefaultMqttMgrCtrl : public ManagerInfoCtrl
{
    Q_OBJECT
public:
    using ManagerInfoCtrl::ManagerInfoCtrl;

protected slots:
    void updateEntityInfo() override;
};

} // namespace Vesk::Orvel::Logic::HardwareControls

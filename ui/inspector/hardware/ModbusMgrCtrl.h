#pragma once

#include "ui/inspector/hardware/ManagerCtrl.h"

namespace Vesk::Orvel::Logic::HardwareControls {

// The Modbus bus manager's page: its topic, poll rate, the delay between requests, the frame
// check and whether it polls one register at a time.
class ModbusMgrCtrl : public ManagerInfoCtrl
{
    Q_OBJECT
public:
    using ManagerInfoCtrl::ManagerInfoCtrl;

protected slots:
    void updateEntityInfo() override;
};

} // namespace Vesk::Orvel::Logic::HardwareControls

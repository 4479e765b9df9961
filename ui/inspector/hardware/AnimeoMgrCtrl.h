#pragma once

#include "ui/inspector/hardware/ManagerCtrl.h"

namespace Vesk::Orvel::Logic::HardwareControls {

// The shading gateway's page: its address, login and poll rate. Neither the login's password nor
// one written into the address shows.
class AnimeoMgrCtrl : public ManagerInfoCtrl
{
    Q_OBJECT
public:
    using ManagerInfoCtrl::ManagerInfoCtrl;

protected slots:
    void updateEntityInfo() override;
};

} // namespace Vesk::Orvel::Logic::HardwareControls

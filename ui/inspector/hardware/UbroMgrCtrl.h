#pragma once

#include "ui/inspector/hardware/ManagerCtrl.h"

namespace Vesk::Orvel::Logic::HardwareControls {

// The street-light network server's page: its account, links and the network's position. The
// account's password stays off the page.
class UbroMgrCtrl : public ManagerInfoCtrl
{
    Q_OBJECT
public:
    using ManagerInfoCtrl::ManagerInfoCtrl;

protected slots:
    void updateEntityInfo() override;
};

} // namespace Vesk::Orvel::Logic::HardwareControls

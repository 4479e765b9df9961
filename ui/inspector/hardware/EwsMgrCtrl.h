#pragma once

#include "ui/inspector/hardware/ManagerCtrl.h"

namespace Vesk::Orvel::Logic::HardwareControls {

// The mail manager's page: its poll rate, account login and domain, this computer's zone as the
// calendar server names it, the distribution group, and the group's members as the page's
// "distributionGroup" list, read once when the page completes. The account's password stays off
// the page.
class EwsMgrCtrl : public ManagerInfoCtrl
{
    Q_OBJECT
public:
    using ManagerInfoCtrl::ManagerInfoCtrl;

protected:
    void gather() override;

protected slots:
    void updateEntityInfo() override;
};

} // namespace Vesk::Orvel::Logic::HardwareControls

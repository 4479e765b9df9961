#pragma once

#include "ui/inspector/hardware/ManagerCtrl.h"

namespace Vesk::Orvel::Logic::HardwareControls {

// The page of every manager type without a page of its own: the manager's three rows.
class DefaultMgrCtrl : public ManagerInfoCtrl
{
    Q_OBJECT
public:
    using ManagerInfoCtrl::ManagerInfoCtrl;
};

} // namespace Vesk::Orvel::Logic::HardwareControls

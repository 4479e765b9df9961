#pragma once

#include "ui/inspector/base/EquipmentControl.h"

namespace Vesk::Orvel::Logic::HardwareControls {

// The page of every enginery type without a page of its own: its rows and its providers, nothing
// to edit or fetch.
class DefaultEqCtrl : public EquipmentControl
{
    Q_OBJECT
public:
    using EquipmentControl::EquipmentControl;

protected:
    void componentComplete() override;
};

} // namespace Vesk::Orvel::Logic::HardwareControls

#pragma once

#include "ui/inspector/base/ProviderCtrl.h"

namespace Vesk::Orvel::Logic::HardwareControls {

// A generic Modbus point: its device and enginery unit, and in `registers` its reader register,
// then its writer register, each where the project gives one.
class ModbusPvdCtrl : public ProviderCtrl
{
    Q_OBJECT
public:
    using ProviderCtrl::ProviderCtrl;

protected slots:
    void updateEntityInfo() override;

protected:
    void componentComplete() override;
};

} // namespace Vesk::Orvel::Logic::HardwareControls

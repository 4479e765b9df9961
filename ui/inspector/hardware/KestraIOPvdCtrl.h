#pragma once

#include "ui/inspector/base/ProviderCtrl.h"

namespace Vesk::Orvel::Logic::HardwareControls {

// A relay channel of the controller family's I/O modules, single or group: its channel number,
// and in `engineryUnits` a "Reader" and then a "Writer" record for each enginery unit it serves,
// each where the unit has one. The page's document makes the records, through its setUnits(), from
// the texts this control hands it at completion.
class KestraIOPvdCtrl : public ProviderCtrl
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

#pragma once

#include "ui/inspector/base/ProviderCtrl.h"

namespace Vesk::Orvel::Logic::HardwareControls {

// A KNX channel: the group addresses its aspects carry. The aspects form a chain, so a
// temperature sensor shows its state address, a dimmer or relay also its control address, a
// motor also its stop address.
class KnxPvdCtrl : public ProviderCtrl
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

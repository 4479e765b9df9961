#pragma once

#include "ui/inspector/base/ProviderCtrl.h"

namespace Vesk::Orvel::Logic::HardwareControls {

// The base of the street-light controller's provider pages: the device's EUI-64 address before
// the provider rows. Not a QML element itself.
class UbroPvdCtrl : public ProviderCtrl
{
public:
    using ProviderCtrl::ProviderCtrl;

protected:
    void updateEntityInfo() override;
};

} // namespace Vesk::Orvel::Logic::HardwareControls

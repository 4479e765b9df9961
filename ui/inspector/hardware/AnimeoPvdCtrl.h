#pragma once

#include "ui/inspector/base/ProviderCtrl.h"

namespace Vesk::Orvel::Logic::HardwareControls {

// A remote of a motorised-shading controller: its object id from the project.
class AnimeoPvdCtrl : public ProviderCtrl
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

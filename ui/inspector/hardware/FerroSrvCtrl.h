#pragma once

#include "ui/inspector/hardware/ServerCtrl.h"

namespace Vesk::Orvel::Logic::HardwareControls {

// The broker-side server's page: its three rows; it asks the server nothing.
class FerroSrvCtrl : public ServerCtrl
{
    Q_OBJECT
public:
    using ServerCtrl::ServerCtrl;

protected:
    void componentComplete() override;
};

} // namespace Vesk::Orvel::Logic::HardwareControls

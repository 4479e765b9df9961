/*
 * Fills the rows after the base's completion has looked the server up.
 */
#include "ui/inspector/hardware/FerroSrvCtrl.h"

namespace Vesk::Orvel::Logic::HardwareControls {

void FerroSrvCtrl::componentComplete()
{
    ServerCtrl::componentComplete();
    updateEntityInfo();
}

} // namespace Vesk::Orvel::Logic::HardwareControls

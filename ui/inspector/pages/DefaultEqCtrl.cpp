/*
 * Fills the rows once QML completes the page, after the base's completion.
 */
#include "ui/inspector/pages/DefaultEqCtrl.h"

namespace Vesk::Orvel::Logic::HardwareControls {

void DefaultEqCtrl::componentComplete()
{
    EquipmentControl::componentComplete();
    updateEntityInfo();
}

} // namespace Vesk::Orvel::Logic::HardwareControls

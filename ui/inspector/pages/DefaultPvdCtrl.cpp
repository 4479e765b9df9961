/*
 * Fills the provider rows once QML completes the page, after the base's completion.
 */
#include "ui/inspector/pages/DefaultPvdCtrl.h"

namespace Vesk::Orvel::Logic::HardwareControls {

void DefaultPvdCtrl::componentComplete()
{
    ProviderCtrl::componentComplete();
    updateEntityInfo();
}

} // namespace Vesk::Orvel::Logic::HardwareControls

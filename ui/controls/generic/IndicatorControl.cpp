/*
 * Accepts taps on a device that has nothing to switch and leaves only a debug line in the
 * controls' log category.
 */
#include "ui/controls/generic/IndicatorControl.h"

#include "entities/generic/live/IndicatorObject.h"
#include "ui/controls/ControlsLog.h"

namespace Vesk::Orvel::Engine::Controls {

IndicatorControl::IndicatorControl(Logic::Entities::IndicatorObject* entity)
    : BaseGenericsControlTemplate(entity)
{
}

IndicatorControl::~IndicatorControl() = default;

void IndicatorControl::OnClick(int)
{
    qCDebug(lcControls, "Generic/IndicatorControl is clicked");
}

} // namespace Vesk::Orvel::Engine::Controls

// The render thread's copy of a control is made from the control, so it is defined beside it: the
// render side sees only the copy, never the GUI thread's control.
#include "ui/scene/render/SGControl.h"

#include "ui/scene/controls/DadodControl.h"

namespace Vesk::Orvel::Engine::SG {

Control::Control(const DadodControl* control)
{
    if (!control)
        return;
    surfaces.reserve(control->surfaces().size());
    for (const DadodSurface& surface : control->surfaces())
        surfaces.emplace_back(surface);
    renderInds.assign(control->renderSurfaceInds().begin(), control->renderSurfaceInds().end());
    if (control->label().present) {
        label = control->label().position;
        billBoardId = control->billBoardId();
    }
    controlType = control->controlType();
}

} // namespace Vesk::Orvel::Engine::SG

#pragma once

#include "ui/scene/labels/LabelMakers.h"

namespace Vesk::Orvel::Engine::Controls {

// A row's maker for the scene's label seam: a label control of that class over the scene control.
template<class Label>
LabelControlMaker labelMakerOf()
{
    return [](DadodLabelsArea* area, DadodControl* control) -> DadodLabelControl* { return new Label(area, control); };
}

} // namespace Vesk::Orvel::Engine::Controls

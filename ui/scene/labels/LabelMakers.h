#pragma once

#include "model/ZirEnums.h"

#include <functional>

namespace Vesk::Orvel::Engine {

class DadodControl;
class DadodLabelControl;
class DadodLabelsArea;

// The label controls of the device families live in the layers above the scene; each registers,
// from the composition point and before any project loads, a maker for every device type whose
// label it serves. A maker builds the label control of its row over the scene control, with the
// labels area as parent. A type without a maker gets no label yet.
using LabelControlMaker = std::function<DadodLabelControl*(DadodLabelsArea* area, DadodControl* control)>;

// An empty maker drops the row. A type whose row names no label control is refused with a warning.
void setLabelControlMaker(Zir::EngineryType::Enum type, LabelControlMaker maker);

// Whether a maker is registered for the type.
bool hasLabelControlMaker(Zir::EngineryType::Enum type);

// The maker registered for the type; empty for none. A check that installs another maker for a
// while puts this one back after.
LabelControlMaker labelControlMaker(Zir::EngineryType::Enum type);

// The label control of the scene control's device type; null for a type without a row or maker.
DadodLabelControl* createLabelControl(Zir::EngineryType::Enum type, DadodLabelsArea* area, DadodControl* control);

} // namespace Vesk::Orvel::Engine

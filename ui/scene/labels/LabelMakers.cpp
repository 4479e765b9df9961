/*
 * Keeps one maker function per device type in a process-wide array and calls it when a label
 * control is wanted. Each public function first looks the type up in the label table, so a type
 * outside it, or one whose row names no label control, never reaches the array. Until a maker is
 * set for a type, creation for it returns null.
 */
#include "ui/scene/labels/LabelMakers.h"

#include <QtDebug>

#include <array>

#include "ui/scene/labels/LabelTable.h"
#include "ui/scene/surfaces/SceneLog.h"

namespace Vesk::Orvel::Engine {

namespace {

// Registered at composition, read on the GUI thread at each rebuild; no lock needed.
std::array<LabelControlMaker, kLabelRowCount>& labelMakers()
{
    static std::array<LabelControlMaker, kLabelRowCount> table;
    return table;
}

// Guards the index: -1 or 71 gives null, 70 the last row.
const LabelRow* labelRowOf(int type)
{
    if (type < 0 || type >= kLabelRowCount)
        return nullptr;
    return &labelTable()[size_t(type)];
}

} // namespace

void setLabelControlMaker(Zir::EngineryType::Enum type, LabelControlMaker maker)
{
    const LabelRow* row = labelRowOf(type);
    if (!row || !row->hasLabel()) {
        qCWarning(lcScene) << "no label control for device type" << int(type);
        return;
    }
    labelMakers()[size_t(type)] = std::move(maker);
}

bool hasLabelControlMaker(Zir::EngineryType::Enum type)
{
    const LabelRow* row = labelRowOf(type);
    return row && row->hasLabel() && bool(labelMakers()[size_t(type)]);
}

LabelControlMaker labelControlMaker(Zir::EngineryType::Enum type)
{
    return hasLabelControlMaker(type) ? labelMakers()[size_t(type)] : LabelControlMaker();
}

DadodLabelControl* createLabelControl(Zir::EngineryType::Enum type, DadodLabelsArea* area, DadodControl* control)
{
    if (!hasLabelControlMaker(type))
        return nullptr;
    return labelMakers()[size_t(type)](area, control);
}

} // namespace Vesk::Orvel::Engine

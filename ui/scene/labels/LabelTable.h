#pragma once

#include <array>

namespace Vesk::Orvel::Engine {

// Which label control serves each device type, for all 71 values of Zir::EngineryType; null for
// the types that never get a label.
struct LabelRow
{
    int type;
    const char* typeName;
    const char* labelControl;

    bool hasLabel() const { return labelControl != nullptr; }
};

inline constexpr int kLabelRowCount = 71;

const std::array<LabelRow, kLabelRowCount>& labelTable();

} // namespace Vesk::Orvel::Engine

#pragma once

namespace Vesk::Orvel::Engine {

// The kinds of label balloon, each bound to one compiled-in QML component.
enum class LabelType : int {
    TextLabel = 0,
    CoworkingResLabel = 1,
    ListLabel = 2,
    ParamsLabel = 3,
};

inline constexpr int kLabelTypeCount = 4;

} // namespace Vesk::Orvel::Engine

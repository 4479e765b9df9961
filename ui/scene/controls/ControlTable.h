#pragma once

#include <array>

namespace Vesk::Orvel::Engine {

// Which scene control serves each device type, and the entity class it takes, for all 71 values
// of Zir::EngineryType. A row without a control has null names: such devices are not drawn as
// devices. Shutters, curtains and blinds have two generations: the first pair serves legacy
// variables, the second items (the same choice by which the live registry builds their entities).
struct ControlRow
{
    int type;
    const char* typeName;
    const char* control;
    const char* entity;
    const char* itemsControl;
    const char* itemsEntity;

    bool hasControl() const { return control != nullptr; }
    bool twoGenerations() const { return itemsControl != nullptr; }
};

inline constexpr int kControlRowCount = 71;

const std::array<ControlRow, kControlRowCount>& controlTable();

} // namespace Vesk::Orvel::Engine

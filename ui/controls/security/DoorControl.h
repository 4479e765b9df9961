#pragma once

#include "ui/scene/controls/DadodControlTemplate.h"

#include <vector>

namespace Vesk::Orvel::Logic::Entities {
class DoorObject;
}

namespace Vesk::Orvel::Engine::Controls {

struct KindFill;

// Fills the tagged surfaces of the kinds a model has from a look, the first surface of each
// kind; kinds the model lacks are skipped.
void paintKinds(DadodControl& control, const std::vector<KindFill>& look);

// A door of access control: its passage (I, O) red while closed and green once passed, its
// frame (B) from its second state; a tap passes. The F fill is written with the others but F is
// not drawn. Validity is not shown: a door without live data keeps the colours of its flags.
class DoorControl : public DadodControlTemplate<Logic::Entities::DoorObject>
{
    Q_OBJECT
public:
    explicit DoorControl(Logic::Entities::DoorObject* door);
    ~DoorControl() override;

    void OnClick(int signature) override;
    void registerSurfaces() override;
    void repaint_Editor() override;
};

} // namespace Vesk::Orvel::Engine::Controls

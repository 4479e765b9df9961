#pragma once

#include "entities/shading/live/BlindObject.h"
#include "ui/controls/shading/MechControl.h"

namespace Vesk::Orvel::Engine::Controls {

// The scene control of a first-generation blind: the cross-shaped lever also turns its slats, and
// a tap stops both the motion and the slats.
class BlindControl : public MechControlTemplate<Logic::Entities::BlindObject>
{
    Q_OBJECT

public:
    static constexpr const char* kLever = "Classic/Common/Controls/ShutterCtrl2Dim";

    explicit BlindControl(Logic::Entities::BlindObject* entity);
    ~BlindControl() override;

protected:
    const char* leverDocument() const override { return kLever; }
    ShadingLooks::Kind kindColours(const Logic::Skin& skin) const override;
};

} // namespace Vesk::Orvel::Engine::Controls

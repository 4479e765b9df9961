#pragma once

#include "entities/shading/live/BlindObject_.h"
#include "ui/controls/shading/ShadingControl.h"

namespace Vesk::Orvel::Engine::Controls {

// The scene control of a second-generation blind: the cross-shaped lever also turns its slats, a
// tap stops both the motion and the slats, and the roll shows the level only as far as the slats
// stand turned.
class BlindControl_ : public ShadingControlTemplate<Logic::Entities::BlindObject_>
{
    Q_OBJECT

public:
    static constexpr const char* kLever = "Classic/Common/Controls/ShutterCtrl2Dim";

    explicit BlindControl_(Logic::Entities::BlindObject_* entity);
    ~BlindControl_() override;

protected:
    const char* leverDocument() const override { return kLever; }
    ShadingLooks::Kind kindColours(const Logic::Skin& skin) const override;
    float rollAlpha() const override;
};

} // namespace Vesk::Orvel::Engine::Controls

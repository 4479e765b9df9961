#pragma once

#include "entities/shading/live/ShutterObject_.h"
#include "ui/controls/shading/ShadingControl.h"

namespace Vesk::Orvel::Engine::Controls {

// The scene control of a second-generation shutter, with the one-axis lever.
class ShutterControl_ : public ShadingControlTemplate<Logic::Entities::ShutterObject_>
{
    Q_OBJECT

public:
    static constexpr const char* kLever = "Classic/Common/Controls/ShutterCtrl1Dim";

    explicit ShutterControl_(Logic::Entities::ShutterObject_* entity);
    ~ShutterControl_() override;

protected:
    const char* leverDocument() const override { return kLever; }
    ShadingLooks::Kind kindColours(const Logic::Skin& skin) const override;
};

} // namespace Vesk::Orvel::Engine::Controls

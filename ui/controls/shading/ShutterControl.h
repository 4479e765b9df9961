#pragma once

#include "entities/shading/live/ShutterObject.h"
#include "ui/controls/shading/MechControl.h"

namespace Vesk::Orvel::Engine::Controls {

// The scene control of a first-generation shutter, with the one-axis lever.
class ShutterControl : public MechControlTemplate<Logic::Entities::ShutterObject>
{
    Q_OBJECT

public:
    static constexpr const char* kLever = "Classic/Common/Controls/ShutterCtrl1Dim";

    explicit ShutterControl(Logic::Entities::ShutterObject* entity);
    ~ShutterControl() override;

protected:
    const char* leverDocument() const override { return kLever; }
    ShadingLooks::Kind kindColours(const Logic::Skin& skin) const override;
};

} // namespace Vesk::Orvel::Engine::Controls

#pragma once

#include "entities/shading/live/CurtainObject.h"
#include "ui/controls/shading/MechControl.h"

namespace Vesk::Orvel::Engine::Controls {

// The scene control of a first-generation curtain, with the one-axis lever.
class CurtainControl : public MechControlTemplate<Logic::Entities::CurtainObject>
{
    Q_OBJECT

public:
    static constexpr const char* kLever = "Classic/Common/Controls/ShutterCtrl1Dim";

    explicit CurtainControl(Logic::Entities::CurtainObject* entity);
    ~CurtainControl() override;

protected:
    const char* leverDocument() const override { return kLever; }
    ShadingLooks::Kind kindColours(const Logic::Skin& skin) const override;
};

} // namespace Vesk::Orvel::Engine::Controls

#pragma once

#include "entities/shading/live/CurtainObject_.h"
#include "ui/controls/shading/ShadingControl.h"

namespace Vesk::Orvel::Engine::Controls {

// The scene control of a second-generation curtain, with the one-axis lever.
class CurtainControl_ : public ShadingControlTemplate<Logic::Entities::CurtainObject_>
{
    Q_OBJECT

public:
    static constexpr const char* kLever = "Classic/Common/Controls/ShutterCtrl1Dim";

    explicit CurtainControl_(Logic::Entities::CurtainObject_* entity);
    ~CurtainControl_() override;

protected:
    const char* leverDocument() const override { return kLever; }
    ShadingLooks::Kind kindColours(const Logic::Skin& skin) const override;
};

} // namespace Vesk::Orvel::Engine::Controls

/*
 * Picks the second-generation curtain's colours from the skin's shading() set; the roll's opacity
 * stays with ShadingControlTemplate, which takes it from the position level alone.
 */
#include "ui/controls/shading/CurtainControl_.h"

#include "ui/shell/skin/Skin.h"

namespace Vesk::Orvel::Engine::Controls {

CurtainControl_::CurtainControl_(Logic::Entities::CurtainObject_* entity)
    : ShadingControlTemplate<Logic::Entities::CurtainObject_>(entity)
{
}

CurtainControl_::~CurtainControl_() = default;

ShadingLooks::Kind CurtainControl_::kindColours(const Logic::Skin& skin) const
{
    return {skin.shading().curtainFrame, skin.shading().curtainRoll};
}

} // namespace Vesk::Orvel::Engine::Controls

/*
 * Links climate controls to the scene and the skin: it takes their opacity from the bar state of
 * their group, collects the skin values for their looks and paints a finished look onto their
 * surface.
 */
#include "ui/controls/climate/BaseClimateControl.h"

#include "entities/core/tiers/EngineryObject.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/controls/SceneOwner.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinSettings.h"

namespace Vesk::Orvel::Engine::Controls {

BaseClimateControl::BaseClimateControl(Logic::Entities::EngineryObject* entity)
    : DadodControlTemplate(entity)
{
}

BaseClimateControl::~BaseClimateControl() = default;

void BaseClimateControl::subgChanged()
{
    float state = 0.0f;
    float layerOpacity = 0.0f;
    const SceneOwner* scene = SceneOwner::of(dadod());
    // layerLook writes through its arguments, so after a failure state is set back to 0, whatever
    // was left in it.
    if (!scene || !scene->layerLook(group(), state, layerOpacity))
        state = 0.0f;
    // The layer's own opacity is not applied: the bar state alone decides.
    setSubjOpacity(ClimateLooks::subjectOpacity(state));
}

ClimateLooks::ClimateKeys BaseClimateControl::keys() const
{
    ClimateLooks::ClimateKeys k;
    const Logic::Skin* skin = skinSettings();
    // Without a skin the keys keep their defaults.
    if (!skin)
        return k;
    k.main = skin->getColorByDuvovodaz(group());
    k.invalid = skin->lighting().lightInvalid;
    k.invisible = skin->lighting().switchingLightInvisible;
    k.thickness = skin->lighting().switchingLightBorderThickness;
    return k;
}

void BaseClimateControl::apply(const ClimateLooks::SurfaceLook& look)
{
    DadodSurface* painted = surface('S');
    if (!painted)
        return;
    painted->fillColor = look.fill;
    // The fill is written each time, but a look may leave out contour or width, and the surface
    // then keeps the edge it had.
    if (look.setsContour)
        painted->edgeColor = look.contour;
    if (look.setsWidth)
        painted->edgeThickness = look.width;
}

} // namespace Vesk::Orvel::Engine::Controls

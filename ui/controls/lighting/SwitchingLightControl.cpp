/*
 * Puts a switched light on the scene by joining the shared light control to this kind's skin keys,
 * provider types and bar. A repaint takes the blink time into paintLight() together with keys();
 * design and binding colours go through paintDesign() and paintZir() with the same keys. Only the
 * everyday look is worked out here, from the light's reported on state and whether the control is
 * pressed.
 */
#include "ui/controls/lighting/SwitchingLightControl.h"

#include "entities/lighting/live/SwitchingLightObject.h"
#include "model/ZirEnums.h"
#include "ui/controls/lighting/LightLooks.h"
#include "ui/scene/render/RenderGlobals.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinSettings.h"

namespace Vesk::Orvel::Engine::Controls {

using Logic::Entities::SwitchingLightObject;

namespace {

// Tells paintDesign() whether the light's first provider is one of the relay kinds; a type outside
// this list answers false.
bool switchedByDesign(int providerType)
{
    return providerType == Zir::ProviderType::DaliRelay || providerType == Zir::ProviderType::VintraRelay
           || providerType == Zir::ProviderType::KestraDaliRelay;
}

} // namespace

SwitchingLightControl::SwitchingLightControl(SwitchingLightObject* entity)
    : BaseLightControlTemplate<SwitchingLightObject>(entity)
{
}

SwitchingLightControl::~SwitchingLightControl() = default;

void SwitchingLightControl::registerSurfaces()
{
    registerSpot();
}

void SwitchingLightControl::OnPressed(int, const QPoint& point)
{
    // No slider: a hold that neither the inspector nor the area takes does nothing.
    pressTakenElsewhere(point);
}

void SwitchingLightControl::OnLongClick(int, const QPoint&)
{
    // In any other work state the hold ends here and opens no bar.
    if (workState() != WorkState::Normal)
        return;
    showFullBar();
}

void SwitchingLightControl::showFullBar()
{
    openFullBar(kBar);
}

void SwitchingLightControl::repaint_Editor()
{
    repaintAt(blinkTimer);
}

BaseLightControl::LightKeys SwitchingLightControl::keys()
{
    // Pointers to members, not colours: they name the skin fields without a skin at hand, which
    // lets keys() be static.
    return skinKeys(&LightingColours::switchingLightInvisible, &LightingColours::switchingLightBorder,
                    &LightingColours::switchingLightBorderThickness);
}

void SwitchingLightControl::repaintAt(qint64 t)
{
    paintLight(keys(), t);
}

void SwitchingLightControl::updateDefaultColors()
{
    DadodSurface* painted = surface('S');
    const Logic::Skin* skin = skinSettings();
    // Until the light has reported, it keeps the look it had.
    if (!painted || !skin || object()->on()->state() != StoreType::IsValid)
        return;
    const auto& colours = skin->lighting();
    // On and off differ in the fill alone; the edge below depends only on the press.
    painted->fillColor = object()->isOn() ? colours.switchingLightFill : colours.switchingLightInvisible;
    painted->edgeColor = pressed() ? colours.switchingLightBorderPressed : colours.switchingLightBorder;
    painted->edgeThickness =
        float(pressed() ? colours.switchingLightBorderThicknessPressed : colours.switchingLightBorderThickness);
}

void SwitchingLightControl::updateDesignColors()
{
    paintDesign(switchedByDesign(firstProviderType()), keys());
}

void SwitchingLightControl::setZirBoundColors()
{
    paintZir(true, keys());
}

void SwitchingLightControl::setZirUnboundColors()
{
    paintZir(false, keys());
}

} // namespace Vesk::Orvel::Engine::Controls

/*
 * Supplies what a dimmable light adds to the shared light control: its skin keys, its fill
 * strength and its gestures. A press, its moves and its release pass through the base's slider
 * helpers, and a long click opens the full bar. A repaint hands the keys and the blink time to
 * paintLight, with the two colour overrides supplying the looks for normal use and for DALI
 * configuration.
 */
#include "ui/controls/lighting/DimmingLightControl.h"

#include "entities/lighting/live/DimmingLightObject.h"
#include "model/ZirEnums.h"
#include "ui/controls/lighting/LightLooks.h"
#include "ui/scene/render/RenderGlobals.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinSettings.h"

namespace Vesk::Orvel::Engine::Controls {

using Logic::Entities::DimmingLightObject;

namespace {

bool dimmedByDesign(int providerType)
{
    return providerType == Zir::ProviderType::DaliDimmer || providerType == Zir::ProviderType::VintraDimmer
           || providerType == Zir::ProviderType::KestraDaliDimmer;
}

} // namespace

DimmingLightControl::DimmingLightControl(DimmingLightObject* entity)
    : BaseLightControlTemplate<DimmingLightObject>(entity)
{
}

DimmingLightControl::~DimmingLightControl() = default;

void DimmingLightControl::registerSurfaces()
{
    registerSpot();
}

void DimmingLightControl::OnPressed(int, const QPoint& point)
{
    // The base gets the press first and may act on it itself; a slider appears only when it has
    // not.
    if (!pressTakenElsewhere(point))
        showDimingSlider(point);
}

void DimmingLightControl::showDimingSlider(const QPoint& point)
{
    // The variant holds the pointer as the EngineryObject base type, so a reader must ask for that
    // type. Without valid data no slider is shown.
    if (valid())
        showSlider(point, QVariant::fromValue<Logic::Entities::EngineryObject*>(object()));
}

void DimmingLightControl::OnMoved(const QPoint& point)
{
    moveSlider(point);
}

void DimmingLightControl::OnReleased()
{
    // The base template calls getLevel and setLevel on the light, which is why this source
    // includes the whole entity class.
    releaseSliderTo(object());
}

void DimmingLightControl::OnLongClick(int, const QPoint&)
{
    if (workState() != WorkState::Normal)
        return;
    showFullBar();
}

void DimmingLightControl::showFullBar()
{
    openFullBar(kBar);
}

double DimmingLightControl::fillAlpha(bool on, int levelLimit)
{
    if (!on)
        return 0.0;
    // Level 1 gives 0.15, level 50 about 0.57 and level 100 gives 1.0. Starting at 0.15 keeps the
    // lowest level distinguishable from off, which has no fill.
    return 0.15 + 0.85 * double(levelLimit - 1) / 99.0;
}

void DimmingLightControl::repaint_Editor()
{
    repaintAt(blinkTimer);
}

BaseLightControl::LightKeys DimmingLightControl::keys()
{
    return skinKeys(&LightingColours::dimmingLightInvisible, &LightingColours::dimmingLightBorder,
                    &LightingColours::dimmingLightBorderThickness);
}

void DimmingLightControl::repaintAt(qint64 t)
{
    paintLight(keys(), t);
}

void DimmingLightControl::updateDefaultColors()
{
    DadodSurface* painted = surface('S');
    const Logic::Skin* skin = skinSettings();
    // Without a painted surface or a skin the previous colours stay as they are.
    if (!painted || !skin)
        return;
    const auto& colours = skin->lighting();
    const bool on = object()->on()->value().toBool();
    // The strength of the fill follows the level limit, while the press shows only in the border's
    // colour and width.
    painted->fillColor = LightLooks::withAlpha(colours.dimmingLightFill, fillAlpha(on, int(object()->getLevelLimit())));
    painted->edgeColor = pressed() ? colours.dimmingLightBorderPressed : colours.dimmingLightBorder;
    painted->edgeThickness =
        float(pressed() ? colours.dimmingLightBorderThicknessPressed : colours.dimmingLightBorderThickness);
}

void DimmingLightControl::updateDesignColors()
{
    // Only a first provider of one of the three dimmer types counts as this kind's own; a missing
    // provider gives -1 and does not match.
    paintDesign(dimmedByDesign(firstProviderType()), keys());
}

void DimmingLightControl::setZirBoundColors()
{
    paintZir(true, keys());
}

void DimmingLightControl::setZirUnboundColors()
{
    paintZir(false, keys());
}

} // namespace Vesk::Orvel::Engine::Controls

/*
 * Supplies the RGB-specific parts of a light's scene control and leaves gestures, blinking and
 * painting to the shared light base. A press goes to the dimming slider unless it is taken
 * elsewhere, moves and the release follow that slider, and a long click opens the colour bar.
 * Painting starts from a blink time and passes the skin keys to the base, while the normal look is
 * worked out here from the stored channels.
 */
#include "ui/controls/lighting/RgbLightControl.h"

#include <algorithm>

#include "app/values/QRGBBase.h"
#include "entities/lighting/live/RgbLightObject.h"
#include "model/ZirEnums.h"
#include "ui/controls/lighting/LightLooks.h"
#include "ui/scene/render/RenderGlobals.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinSettings.h"

namespace Vesk::Orvel::Engine::Controls {

using Logic::Entities::RgbLightObject;

RgbLightControl::RgbLightControl(RgbLightObject* entity)
    : BaseLightControlTemplate<RgbLightObject>(entity)
{
}

RgbLightControl::~RgbLightControl() = default;

void RgbLightControl::registerSurfaces()
{
    registerSpot();
}

void RgbLightControl::OnPressed(int, const QPoint& point)
{
    // A member of an area commanded as a group: the hold is the area's, as for the other lights.
    if (!pressTakenElsewhere(point))
        showDimingSlider(point);
}

void RgbLightControl::showDimingSlider(const QPoint& point)
{
    // Only a simple light has a level apart from its colour.
    if (valid() && object()->isSimple())
        showSlider(point, QVariant::fromValue<RgbLightObject*>(object()));
}

void RgbLightControl::OnMoved(const QPoint& point)
{
    moveSlider(point);
}

void RgbLightControl::OnReleased()
{
    releaseSliderTo(object());
}

void RgbLightControl::OnLongClick(int, const QPoint&)
{
    // In any other work state a long click does nothing here, so the colour bar cannot open from
    // it.
    if (workState() != WorkState::Normal)
        return;
    showFullBar();
}

void RgbLightControl::showFullBar()
{
    openFullBar(kBar);
}

double RgbLightControl::fillAlpha(bool on, int r, int g, int b)
{
    if (!on)
        return 0.0;
    // Dividing as double keeps the fraction. Channels 2000, 7500 and 500 give 7500 / 10000 = 0.75;
    // a light that is on with all channels at 0 gives 0, the same as one that is off.
    return double(std::max({r, g, b})) / 10000.0;
}

void RgbLightControl::repaint_Editor()
{
    repaintAt(blinkTimer);
}

BaseLightControl::LightKeys RgbLightControl::keys()
{
    return skinKeys(&LightingColours::rgbLightInvisible, &LightingColours::rgbLightBorder,
                    &LightingColours::rgbLightBorderThickness);
}

void RgbLightControl::repaintAt(qint64 t)
{
    paintLight(keys(), t);
}

void RgbLightControl::updateDefaultColors()
{
    DadodSurface* painted = surface('S');
    const Logic::Skin* skin = skinSettings();
    // Leaves the surface with its previous colours when there is nothing to paint on, no skin or
    // no valid entity.
    if (!painted || !skin || !valid())
        return;
    const auto& colours = skin->lighting();
    const QRGBBase& stored = object()->storedColour();
    // Only the hue source changes with monopoly(); the alpha below comes from the stored channels
    // in both cases.
    const QColor base = monopoly() ? object()->getColor() : colours.rgbLightFill;
    painted->edgeColor = pressed() ? colours.rgbLightBorderPressed : colours.rgbLightBorder;
    painted->edgeThickness = float(pressed() ? colours.rgbLightBorderThicknessPressed : colours.rgbLightBorderThickness);
    painted->fillColor = LightLooks::withAlpha(base, fillAlpha(object()->isOn(), stored.r(), stored.g(), stored.b()));
}

void RgbLightControl::updateDesignColors()
{
    paintDesign(firstProviderType() == Zir::ProviderType::DaliRgbwaf, keys());
}

void RgbLightControl::setZirBoundColors()
{
    paintZir(true, keys());
}

void RgbLightControl::setZirUnboundColors()
{
    paintZir(false, keys());
}

} // namespace Vesk::Orvel::Engine::Controls

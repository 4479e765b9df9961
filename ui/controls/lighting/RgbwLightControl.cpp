/*
 * Adds a white channel to what the RGB light's control does, with the same split between this
 * class and the shared light base. White acts twice on the normal look: it counts as a fourth
 * channel for the spot's alpha, and it lightens or darkens the fill colour. The two uses read
 * different values on different scales, so they must not be swapped.
 */
#include "ui/controls/lighting/RgbwLightControl.h"

#include <algorithm>

#include "app/values/QRGBBase.h"
#include "entities/lighting/live/RgbwLightObject.h"
#include "model/ZirEnums.h"
#include "ui/controls/lighting/LightLooks.h"
#include "ui/scene/render/RenderGlobals.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinSettings.h"

namespace Vesk::Orvel::Engine::Controls {

using Logic::Entities::RgbwLightObject;

RgbwLightControl::RgbwLightControl(RgbwLightObject* entity)
    : BaseLightControlTemplate<RgbwLightObject>(entity)
{
}

RgbwLightControl::~RgbwLightControl() = default;

void RgbwLightControl::registerSurfaces()
{
    registerSpot();
}

void RgbwLightControl::OnPressed(int, const QPoint& point)
{
    // A member of an area commanded as a group: the hold is the area's, as for the other lights.
    if (!pressTakenElsewhere(point))
        showDimingSlider(point);
}

void RgbwLightControl::showDimingSlider(const QPoint& point)
{
    // Only a simple light has a level apart from its colour.
    if (valid() && object()->isSimple())
        showSlider(point, QVariant::fromValue<RgbwLightObject*>(object()));
}

void RgbwLightControl::OnMoved(const QPoint& point)
{
    moveSlider(point);
}

void RgbwLightControl::OnReleased()
{
    releaseSliderTo(object());
}

void RgbwLightControl::OnLongClick(int, const QPoint&)
{
    if (workState() != WorkState::Normal)
        return;
    showFullBar();
}

void RgbwLightControl::showFullBar()
{
    openFullBar(kBar);
}

double RgbwLightControl::fillAlpha(bool on, int r, int g, int b, int w)
{
    if (!on)
        return 0.0;
    // White counts like a colour channel, so a light with r, g and b at 0 and w at 5000 still
    // shows, at 0.5.
    return double(std::max({r, g, b, w})) / 10000.0;
}

// A percentage for QColor::lighter(), where 100 changes nothing, more lightens and less darkens.
// White 0 gives 50, which halves the brightness; 128 gives 50.2 + 50, cut to 100; 255 gives 150.
int RgbwLightControl::whiteFactor(int white)
{
    return int(std::trunc(double(white) / 2.55 + 50.0));
}

void RgbwLightControl::repaint_Editor()
{
    repaintAt(blinkTimer);
}

BaseLightControl::LightKeys RgbwLightControl::keys()
{
    // These are the RGB light's skin entries, so a change to them alters both kinds of light.
    return skinKeys(&LightingColours::rgbLightInvisible, &LightingColours::rgbLightBorder,
                    &LightingColours::rgbLightBorderThickness);
}

void RgbwLightControl::repaintAt(qint64 t)
{
    paintLight(keys(), t);
}

void RgbwLightControl::updateDefaultColors()
{
    DadodSurface* painted = surface('S');
    const Logic::Skin* skin = skinSettings();
    if (!painted || !skin || !valid())
        return;
    const auto& colours = skin->lighting();
    const QRGBWhite& stored = object()->storedColour();
    // Uses the stored white, in ten-thousandths like the other channels, whereas whiteFactor()
    // below takes getWhite(), whose neutral point is 128.
    const double alpha = fillAlpha(object()->isOn(), stored.r(), stored.g(), stored.b(), stored.w());
    // The white lightens the colour (or, below half, darkens it); the alpha stays the channels'.
    QColor fill = LightLooks::withAlpha(monopoly() ? object()->getColor() : colours.rgbLightFill, alpha)
                      .lighter(whiteFactor(object()->getWhite()));
    // Set again after lighter(), so that the final alpha is fillAlpha()'s whatever the colour
    // conversion does. A colour already at full brightness cannot get brighter, so a factor above
    // 100 takes saturation from it and moves it towards white.
    fill = LightLooks::withAlpha(fill, alpha);
    painted->edgeColor = pressed() ? colours.rgbLightBorderPressed : colours.rgbLightBorder;
    painted->edgeThickness = float(pressed() ? colours.rgbLightBorderThicknessPressed : colours.rgbLightBorderThickness);
    painted->fillColor = fill;
}

void RgbwLightControl::updateDesignColors()
{
    paintDesign(firstProviderType() == Zir::ProviderType::DaliRgbwaf, keys());
}

void RgbwLightControl::setZirBoundColors()
{
    paintZir(true, keys());
}

void RgbwLightControl::setZirUnboundColors()
{
    paintZir(false, keys());
}

} // namespace Vesk::Orvel::Engine::Controls

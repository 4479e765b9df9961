/*
 * Paints a tunable-white light from its reported temperature and level, and turns presses into a
 * dimming slider or a full bar. The normal look has two independent parts, joined in
 * updateDefaultColors(): temperatureColor() can give the hue and fillAlpha() gives the opacity. A
 * press that nothing else takes opens the slider, moves and the release are passed on to it, and a
 * long click opens the bar. Repaints go through paintLight() with this kind's keys.
 */
#include "ui/controls/lighting/TunableWhiteLightControl.h"

#include <algorithm>
#include <cmath>

#include "app/settings/CoreOptions.h"
#include "app/values/StoreType.h"
#include "entities/core/project/Aspect.h"
#include "entities/lighting/live/TunableWhiteLightObject.h"
#include "model/ZirEnums.h"
#include "ui/controls/lighting/LightLooks.h"
#include "ui/scene/render/RenderGlobals.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinSettings.h"

namespace Vesk::Orvel::Engine::Controls {

using Logic::Entities::TunableWhiteLightObject;

namespace {

bool tunedByDesign(int providerType)
{
    return providerType == Zir::ProviderType::DaliTunableWhite
           || providerType == Zir::ProviderType::KestraDaliTunableWhite;
}

// The fixed points temperatureColor() blends between; they are the same for every light, whatever
// its limits in kelvin.
const QColor kCoolEnd(0, 161, 254);
const QColor kMiddle(255, 255, 255);
const QColor kWarmEnd(253, 190, 0);

} // namespace

TunableWhiteLightControl::TunableWhiteLightControl(TunableWhiteLightObject* entity)
    : BaseLightControlTemplate<TunableWhiteLightObject>(entity)
{
}

TunableWhiteLightControl::~TunableWhiteLightControl() = default;

void TunableWhiteLightControl::registerSurfaces()
{
    registerSpot();
}

void TunableWhiteLightControl::OnPressed(int, const QPoint& point)
{
    // The slider is the fallback: it opens only if the shared press handling has not claimed the
    // press.
    if (!pressTakenElsewhere(point))
        showDimingSlider(point);
}

void TunableWhiteLightControl::showDimingSlider(const QPoint& point)
{
    if (valid())
        showSlider(point, QVariant::fromValue<TunableWhiteLightObject*>(object()));
}

void TunableWhiteLightControl::OnMoved(const QPoint& point)
{
    moveSlider(point);
}

void TunableWhiteLightControl::OnReleased()
{
    releaseSliderTo(object());
}

void TunableWhiteLightControl::OnLongClick(int, const QPoint&)
{
    if (workState() != WorkState::Normal)
        return;
    showFullBar();
}

void TunableWhiteLightControl::showFullBar()
{
    openFullBar(kBar);
}

QColor TunableWhiteLightControl::rgbColor(uint kelvin) const
{
    return temperatureColor(object()->coolestColor(), object()->warmestColor(), kelvin);
}

QColor TunableWhiteLightControl::temperatureColor(uint coolest, uint warmest, uint kelvin)
{
    // Signed differences: a temperature past either limit would otherwise wrap to a huge ratio.
    const double span = double(qint64(coolest) - qint64(warmest));
    // With 6500 coolest and 2700 warmest, 5550 K gives 950 / 3800 = 0.25, halfway from the cool
    // end to white, and 4600 K gives 0.5, pure white. Equal limits take 0.5 directly, since a zero
    // span cannot be divided by.
    const double x = span == 0.0 ? 0.5 : std::clamp(double(qint64(coolest) - qint64(kelvin)) / span, 0.0, 1.0);
    if (x < 0.5)
        return lerpColor(kCoolEnd, kMiddle, 2.0 * x);
    // Each half of the range is stretched to a full blend: 0.75 becomes 0.5 here and 1.0 stays
    // 1.0, the warm end. Both branches meet at white, so the colour does not jump at 0.5.
    return lerpColor(kMiddle, kWarmEnd, 2.0 * x - 1.0);
}

double TunableWhiteLightControl::fillAlpha(bool on, uint levelLimit, ProjectSrc::Enum source)
{
    if (!on)
        return 0.0;
    // The demo level is a plain percentage: 50 gives 0.5, and a light that is on at level 0 is
    // fully transparent.
    if (source == ProjectSrc::Demo)
        return double(levelLimit) / 100.0;
    // The logarithmic DALI arc power of the level, unrounded, over the full scale of 254.
    const double decades = levelLimit == 0 ? 0.0 : std::log10(double(levelLimit));
    // Level 100 has 2 decades and gives exactly 1.0, level 10 about 0.67 and level 1 about 0.34.
    // Level 0 counts as level 1, because it has no logarithm, so it too gives 0.34.
    return ((decades + 1.0) * 253.0 / 3.0 + 1.0) / 254.0;
}

void TunableWhiteLightControl::repaint_Editor()
{
    repaintAt(blinkTimer);
}

BaseLightControl::LightKeys TunableWhiteLightControl::keys()
{
    return skinKeys(&LightingColours::twLightInvisible, &LightingColours::twLightBorder,
                    &LightingColours::twLightBorderThickness);
}

void TunableWhiteLightControl::repaintAt(qint64 t)
{
    // Painting comes first, so directly connected receivers of the signals run after it. The
    // signals go out on every repaint, even when no value has changed.
    paintLight(keys(), t);
    emit isOnChanged();
    emit levelChanged();
    emit colorChanged();
}

void TunableWhiteLightControl::updateDefaultColors()
{
    DadodSurface* painted = surface('S');
    const Logic::Skin* skin = skinSettings();
    TunableWhiteLightObject* light = object();
    // Until the light has reported both, it keeps the look it had.
    if (!painted || !skin || light->on()->state() != StoreType::IsValid
        || light->temperature()->state() != StoreType::IsValid)
        return;
    const auto& colours = skin->lighting();
    const bool fullPage = monopoly();
    const QColor fill = fullPage ? rgbColor(light->temperature()->value().toUInt()) : colours.dimmingLightBorder;
    const double alpha =
        fillAlpha(light->on()->value().toBool(), light->getLevelLimit(), GetCoreOptions()->projectSrc());
    painted->fillColor = LightLooks::withAlpha(fill, alpha);
    if (pressed()) {
        painted->edgeColor = fullPage ? colours.twLightBorderPressed : colours.dimmingLightBorderPressed;
        painted->edgeThickness = float(colours.dimmingLightBorderThicknessPressed);
    } else {
        painted->edgeColor = fullPage ? colours.twLightBorder : colours.dimmingLightBorder;
        painted->edgeThickness = float(colours.dimmingLightBorderThickness);
    }
}

void TunableWhiteLightControl::updateDesignColors()
{
    paintDesign(tunedByDesign(firstProviderType()), keys());
}

void TunableWhiteLightControl::setZirBoundColors()
{
    paintZir(true, keys());
}

void TunableWhiteLightControl::setZirUnboundColors()
{
    paintZir(false, keys());
}

} // namespace Vesk::Orvel::Engine::Controls

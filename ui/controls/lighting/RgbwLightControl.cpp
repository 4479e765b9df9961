#include "ui/controls/lighting/RgbwLightControl.h"

#include <QDebug>
#include <QQuickItem>

#include <algorithm>
#include <cmath>

#include "app/settings/CoreOptions.h"
#include "app/values/QRGBBase.h"
#include "entities/lighting/live/RgbwLightObject.h"
#include "model/ZirEnums.h"
#include "ui/controls/lighting/LightLooks.h"
#include "ui/controls/lighting/LightingAreaControl.h"
#include "ui/scene/render/RenderGlobals.h"
#include "ui/shell/root/DuvovodazState.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinSettings.h"

namespace Vesk::Orvel::Engine::Controls {

using Logic::Entities::RgbwLightObject;

RgbwLightControl::RgbwLightControl(RgbwLightObject* entity)
    : BaseLightControlTemplate<RgbwLightObject>(entity)
{
}

RgbwLightControl::~RgbwLightControl()
{
    releaseSlider();
}

void RgbwLightControl::registerSurfaces()
{
    clearRenderSurfaces();
    clearClickSurfaces();
    addRenderSurface('S');
    addClickSurface('C');
    addClickSurface('S');
    // The spot shows its colour unshaded.
    if (DadodSurface* painted = surface('S'))
        painted->useLight = false;
}

void RgbwLightControl::OnPressed(int, const QPoint& point)
{
    if (workState() != WorkState::Normal) {
        openInspector();
        return;
    }
    if (!GetCoreOptions()->interfaceV5() || isSingleAction() || laId() == kNoArea) {
        showDimingSlider(point);
        return;
    }
    // A member of an area commanded as a group: the hold is the area's, as for the other lights.
    if (LightingAreaControl* area = areaControl())
        area->OnLongClick(0, point);
}

void RgbwLightControl::showDimingSlider(const QPoint& point)
{
    // Only a simple light has a level apart from its colour.
    if (!valid() || !object()->isSimple())
        return;
    RootUIControl* root = getRootUI();
    if (!root)
        return;
    releaseSlider();
    QVariantMap properties;
    properties.insert(QStringLiteral("dimmer"), QVariant::fromValue<RgbwLightObject*>(object()));
    properties.insert(QStringLiteral("cursor"), point);
    QQuickItem* slider = root->createItem(QLatin1String(kSlider), properties);
    if (!slider)
        return;
    setPopup(slider);
    slider->setVisible(true);
}

void RgbwLightControl::OnMoved(const QPoint& point)
{
    if (QQuickItem* slider = popup())
        slider->setProperty("cursor", slider->mapFromScene(QPointF(point)));
}

void RgbwLightControl::OnReleased()
{
    QQuickItem* slider = popup();
    if (!slider)
        return;
    const QVariant shown = slider->property("curVal");
    bool number = false;
    const double value = shown.toDouble(&number);
    if (!number || !std::isfinite(value) || value < 0.0) {
        qWarning().noquote() << QStringLiteral("dimming slider of %1: no level to send:").arg(devId()) << shown;
    } else {
        const uint level = uint(std::lround(value));
        if (level != object()->getLevel())
            object()->setLevel(level, isSingleAction());
    }
    releaseSlider();
}

void RgbwLightControl::OnLongClick(int, const QPoint&)
{
    if (workState() != WorkState::Normal)
        return;
    showFullBar();
}

void RgbwLightControl::releaseSlider()
{
    QQuickItem* slider = popup();
    if (!slider)
        return;
    if (RootUIControl* root = getRootUI()) {
        root->releaseItem(&slider);
    } else {
        slider->setParentItem(nullptr);
        slider->deleteLater();
    }
    setPopup(nullptr);
}

void RgbwLightControl::showFullBar()
{
    if (!valid())
        return;
    if (QQuickItem* slider = popup()) {
        // A slider the user has moved belongs to the release, which sends its level.
        if (slider->property("changed").toBool())
            return;
        releaseSlider();
    }
    openFullBar(kBar);
}

double RgbwLightControl::fillAlpha(bool on, int r, int g, int b, int w)
{
    if (!on)
        return 0.0;
    return double(std::max({r, g, b, w})) / 10000.0;
}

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
    const Logic::Skin* skin = skinSettings();
    if (!skin)
        return {};
    const auto& colours = skin->lighting();
    return {colours.rgbLightInvisible, colours.rgbLightBorder, colours.rgbLightBorderThickness};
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
    const DuvovodazState* state = currentDuvovodazState();
    const bool monopoly = state && state->state() == DuvovodazState::MONOPOLY;
    const QRGBWhite& stored = object()->storedColour();
    const double alpha = fillAlpha(object()->isOn(), stored.r(), stored.g(), stored.b(), stored.w());
    // The white lightens the colour (or, below half, darkens it); the alpha stays the channels'.
    QColor fill = LightLooks::withAlpha(monopoly ? object()->getColor() : colours.rgbLightFill, alpha)
                      .lighter(whiteFactor(object()->getWhite()));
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

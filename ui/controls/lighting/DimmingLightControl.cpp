#include "ui/controls/lighting/DimmingLightControl.h"

#include <QDebug>
#include <QQuickItem>

#include <cmath>

#include "app/settings/CoreOptions.h"
#include "entities/lighting/live/DimmingLightObject.h"
#include "model/ZirEnums.h"
#include "ui/controls/lighting/LightLooks.h"
#include "ui/controls/lighting/LightingAreaControl.h"
#include "ui/scene/render/RenderGlobals.h"
#include "ui/shell/root/RootUIControl.h"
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

DimmingLightControl::~DimmingLightControl()
{
    releaseSlider();
}

void DimmingLightControl::registerSurfaces()
{
    clearRenderSurfaces();
    clearClickSurfaces();
    addRenderSurface('S');
    addClickSurface('C');
    addClickSurface('S');
    // The painted surface shows its colours unshaded.
    if (DadodSurface* painted = surface('S'))
        painted->useLight = false;
}

void DimmingLightControl::OnPressed(int, const QPoint& point)
{
    if (workState() != WorkState::Normal) {
        openInspector();
        return;
    }
    if (!GetCoreOptions()->interfaceV5() || isSingleAction() || laId() == kNoArea) {
        showDimingSlider(point);
        return;
    }
    if (LightingAreaControl* area = areaControl())
        area->OnLongClick(0, point);
}

void DimmingLightControl::showDimingSlider(const QPoint& point)
{
    if (!valid())
        return;
    RootUIControl* root = getRootUI();
    if (!root)
        return;
    releaseSlider();
    QVariantMap properties;
    properties.insert(QStringLiteral("dimmer"), QVariant::fromValue<Logic::Entities::EngineryObject*>(object()));
    properties.insert(QStringLiteral("cursor"), point);
    QQuickItem* slider = root->createItem(QLatin1String(kSlider), properties);
    if (!slider)
        return;
    setPopup(slider);
    slider->setVisible(true);
}

void DimmingLightControl::OnMoved(const QPoint& point)
{
    if (QQuickItem* slider = popup())
        slider->setProperty("cursor", slider->mapFromScene(QPointF(point)));
}

void DimmingLightControl::OnReleased()
{
    QQuickItem* slider = popup();
    if (!slider)
        return;
    const QVariant shown = slider->property("curVal");
    bool number = false;
    const double value = shown.toDouble(&number);
    if (!number || !std::isfinite(value) || value < 0.0) {
        // Nothing the light could take: no level is made up for it.
        qWarning().noquote() << QStringLiteral("dimming slider of %1: no level to send:").arg(devId()) << shown;
    } else {
        const uint level = uint(std::lround(value));
        if (level != object()->getLevel())
            object()->setLevel(level, isSingleAction());
    }
    releaseSlider();
}

void DimmingLightControl::OnLongClick(int, const QPoint&)
{
    if (workState() != WorkState::Normal)
        return;
    showFullBar();
}

void DimmingLightControl::releaseSlider()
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

void DimmingLightControl::showFullBar()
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

double DimmingLightControl::fillAlpha(bool on, int levelLimit)
{
    if (!on)
        return 0.0;
    return 0.15 + 0.85 * double(levelLimit - 1) / 99.0;
}

void DimmingLightControl::repaint_Editor()
{
    repaintAt(blinkTimer);
}

BaseLightControl::LightKeys DimmingLightControl::keys()
{
    const Logic::Skin* skin = skinSettings();
    if (!skin)
        return {};
    const auto& colours = skin->lighting();
    return {colours.dimmingLightInvisible, colours.dimmingLightBorder, colours.dimmingLightBorderThickness};
}

void DimmingLightControl::repaintAt(qint64 t)
{
    paintLight(keys(), t);
}

void DimmingLightControl::updateDefaultColors()
{
    DadodSurface* painted = surface('S');
    const Logic::Skin* skin = skinSettings();
    if (!painted || !skin)
        return;
    const auto& colours = skin->lighting();
    const bool on = object()->on()->value().toBool();
    painted->fillColor = LightLooks::withAlpha(colours.dimmingLightFill, fillAlpha(on, int(object()->getLevelLimit())));
    painted->edgeColor = pressed() ? colours.dimmingLightBorderPressed : colours.dimmingLightBorder;
    painted->edgeThickness =
        float(pressed() ? colours.dimmingLightBorderThicknessPressed : colours.dimmingLightBorderThickness);
}

void DimmingLightControl::updateDesignColors()
{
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

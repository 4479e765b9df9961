#include "ui/controls/lighting/DynamicLightControl.h"

#include <QVariantMap>

#include "entities/lighting/live/DynamicLightObject.h"
#include "model/ZirEnums.h"
#include "ui/controls/lighting/LightLooks.h"
#include "ui/scene/render/RenderGlobals.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinSettings.h"

namespace Vesk::Orvel::Engine::Controls {

using Logic::Entities::DynamicLightObject;

namespace {

// The DALI types whose dynamic lights the configuration recolours. A plain DALI dimmer is not
// one of them: such a light keeps its look.
bool playedByDesign(int providerType)
{
    return providerType == Zir::ProviderType::VintraDimmer || providerType == Zir::ProviderType::KestraDaliDimmer;
}

} // namespace

DynamicLightControl::DynamicLightControl(DynamicLightObject* entity)
    : BaseLightControlTemplate<DynamicLightObject>(entity)
{
}

DynamicLightControl::~DynamicLightControl() = default;

void DynamicLightControl::registerSurfaces()
{
    registerSpot();
}

void DynamicLightControl::OnPressed(int, const QPoint&)
{
    if (workState() != WorkState::Normal) {
        openInspector();
        return;
    }
    // The scenes bar opens for an invalid light too: it shows no scenario until the index is
    // known. It takes the scene as it is, neither highlighting nor moving the camera.
    QVariantMap properties;
    properties.insert(QStringLiteral("object"), QVariant::fromValue<Logic::Entities::EngineryObject*>(object()));
    properties.insert(QStringLiteral("control"), QVariant::fromValue<DynamicLightControl*>(this));
    openPlainBar(kBar, properties);
}

double DynamicLightControl::fillAlpha(bool on)
{
    return on ? double(0.99f) : 0.0;
}

void DynamicLightControl::repaint_Editor()
{
    repaintAt(blinkTimer);
}

BaseLightControl::LightKeys DynamicLightControl::keys()
{
    return skinKeys(&LightingColours::dynamicLightInvisible, &LightingColours::dynamicLightBorder,
                    &LightingColours::dynamicLightBorderThickness);
}

BaseLightControl::LightKeys DynamicLightControl::designKeys()
{
    return skinKeys(&LightingColours::dimmingLightInvisible, &LightingColours::dimmingLightBorder,
                    &LightingColours::dimmingLightBorderThickness);
}

void DynamicLightControl::repaintAt(qint64 t)
{
    paintLight(keys(), t);
}

void DynamicLightControl::updateDefaultColors()
{
    DadodSurface* painted = surface('S');
    const Logic::Skin* skin = skinSettings();
    if (!painted || !skin)
        return;
    const auto& colours = skin->lighting();
    // The stored values as they stand: a scenario is shown before the device has confirmed it.
    const Logic::Entities::DynamicLightScenario* scenario = object()->findScene(object()->getIndex());
    // No such scenario: an unset colour, which the scene draws black.
    const QColor colour = scenario ? scenario->color() : QColor();
    painted->fillColor = LightLooks::withAlpha(colour, fillAlpha(object()->on()->value().toBool()));
    painted->edgeColor = pressed() ? colours.dynamicLightBorderPressed : colours.dynamicLightBorder;
    painted->edgeThickness =
        float(pressed() ? colours.dynamicLightBorderThicknessPressed : colours.dynamicLightBorderThickness);
}

void DynamicLightControl::updateDesignColors()
{
    paintDesign(playedByDesign(firstProviderType()), designKeys());
}

} // namespace Vesk::Orvel::Engine::Controls

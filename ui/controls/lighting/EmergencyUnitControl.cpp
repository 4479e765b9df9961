/*
 * Paints an emergency unit's spot by its stored battery charge and opens a bar on a tap. The
 * normal look comes from updateDefaultColors, while repaintAt and updateDesignColors hand the work
 * to the base class with one shared set of skin keys.
 */
#include "ui/controls/lighting/EmergencyUnitControl.h"

#include "entities/lighting/live/EmergencyUnitObject.h"
#include "model/ZirEnums.h"
#include "ui/scene/render/RenderGlobals.h"
#include "ui/scene/surfaces/DadodSurface.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinSettings.h"

#include <QVariantMap>

namespace Vesk::Orvel::Engine::Controls {

using Logic::Entities::EmergencyUnitObject;

EmergencyUnitControl::EmergencyUnitControl(EmergencyUnitObject* unit)
    : BaseLightControlTemplate<EmergencyUnitObject>(unit)
{
}

EmergencyUnitControl::~EmergencyUnitControl() = default;

void EmergencyUnitControl::registerSurfaces()
{
    registerSpot();
}

void EmergencyUnitControl::OnClick(int)
{
    openPlainBar(kBar, {{QStringLiteral("object"), QVariant::fromValue<QObject*>(entity())}});
}

void EmergencyUnitControl::repaint_Editor()
{
    repaintAt(blinkTimer);
}

// The unit has skin colours of its own only for the normal look; here it borrows the switching
// lights' keys, so changing those in the skin changes this control too.
BaseLightControl::LightKeys EmergencyUnitControl::keys()
{
    return skinKeys(&LightingColours::switchingLightInvisible, &LightingColours::switchingLightBorder,
                    &LightingColours::switchingLightBorderThickness);
}

void EmergencyUnitControl::repaintAt(qint64 t)
{
    paintLight(keys(), t);
}

void EmergencyUnitControl::updateDefaultColors()
{
    DadodSurface* painted = surface('S');
    const Logic::Skin* skin = skinSettings();
    if (!painted || !skin)
        return;
    const auto& colours = skin->lighting();
    // The stored charge whatever its state: a unit that has not reported shows what it holds.
    const quint16 charge = object()->chargeLevel()->stored().value();
    // The undefined value must be tested first: 65535 would otherwise fall through to the last
    // branch and show as a high charge. The limits are inclusive, so 999 is low, 1000 normal and
    // 2000 high.
    if (charge == kChargeUndefined)
        painted->fillColor = colours.emergencyUnitChargeLevelUndefined;
    else if (charge <= 999)
        painted->fillColor = colours.emergencyUnitChargeLevelLow;
    else if (charge <= 1999)
        painted->fillColor = colours.emergencyUnitChargeLevelNormal;
    else
        painted->fillColor = colours.emergencyUnitChargeLevelHi;
    painted->edgeColor = colours.emergencyUnitBorder;
    // Kept by the design and blink looks too: only the normal look sets it.
    painted->lineWidth = kBorderLineFactor;
}

void EmergencyUnitControl::updateDesignColors()
{
    paintDesign(firstProviderType() == Zir::ProviderType::DaliEmergency, keys());
}

} // namespace Vesk::Orvel::Engine::Controls

#include "ui/controls/lighting/LightSensorControl.h"

#include "entities/lighting/live/LightSensorObject.h"
#include "ui/scene/render/RenderGlobals.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinSettings.h"

namespace Vesk::Orvel::Engine::Controls {

LightSensorControl::LightSensorControl(Logic::Entities::LightSensorObject* sensor)
    : BaseSensorControlTemplate(sensor)
{
}

LightSensorControl::~LightSensorControl() = default;

void LightSensorControl::registerSurfaces()
{
    registerSensorSurfaces();
}

void LightSensorControl::Awake()
{
    wakeSensor(object() ? object()->on() : nullptr);
}

void LightSensorControl::Sleep()
{
    sleepSensor();
}

void LightSensorControl::OnPressed(int, const QPoint&)
{
    pressSensor();
}

void LightSensorControl::isOnChanged()
{
    followOn(object() ? object()->on() : nullptr);
}

void LightSensorControl::repaint_Editor()
{
    repaintAt(blinkTimer);
}

void LightSensorControl::repaintAt(qint64 t)
{
    const Logic::Skin* skin = skinSettings();
    if (!skin) {
        BaseSensorControl::repaint_Editor();
        return;
    }
    const auto& group = skin->lighting();
    SensorLook look;
    look.fill0 = group.lightSensorFill0;
    look.fill1 = group.lightSensorFill1;
    look.invisible = group.switchingLightInvisible;
    look.invalid = group.lightInvalid;
    look.thickness = group.lightSensorBorderThickness;
    look.thicknessPressed = group.lightSensorBorderThicknessPressed;
    paintSensor(look, isEnabled(object() ? object()->on() : nullptr), t, (t + 750));
}

} // namespace Vesk::Orvel::Engine::Controls

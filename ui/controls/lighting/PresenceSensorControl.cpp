#include "ui/controls/lighting/PresenceSensorControl.h"

#include "entities/lighting/live/PresenceSensorObject.h"
#include "ui/scene/render/RenderGlobals.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinSettings.h"

namespace Vesk::Orvel::Engine::Controls {

PresenceSensorControl::PresenceSensorControl(Logic::Entities::PresenceSensorObject* sensor)
    : BaseSensorControlTemplate(sensor)
{
}

PresenceSensorControl::~PresenceSensorControl() = default;

void PresenceSensorControl::registerSurfaces()
{
    registerSensorSurfaces();
}

void PresenceSensorControl::Awake()
{
    wakeSensor(object() ? object()->on() : nullptr);
}

void PresenceSensorControl::Sleep()
{
    sleepSensor();
}

void PresenceSensorControl::OnPressed(int, const QPoint&)
{
    pressSensor();
}

void PresenceSensorControl::isOnChanged()
{
    followOn(object() ? object()->on() : nullptr);
}

void PresenceSensorControl::repaint_Editor()
{
    repaintAt(blinkTimer);
}

void PresenceSensorControl::repaintAt(qint64 t)
{
    const Logic::Skin* skin = skinSettings();
    if (!skin) {
        BaseSensorControl::repaint_Editor();
        return;
    }
    const auto& group = skin->lighting();
    SensorLook look;
    look.fill0 = group.presenceSensorFill0;
    look.fill1 = group.presenceSensorFill1;
    look.invisible = group.switchingLightInvisible;
    look.invalid = group.lightInvalid;
    look.thickness = group.presenceSensorBorderThickness;
    look.thicknessPressed = group.presenceSensorBorderThicknessPressed;
    paintSensor(look, isEnabled(object() ? object()->on() : nullptr), t, t);
}

} // namespace Vesk::Orvel::Engine::Controls

/*
 * Connects an alarm channel to an animated scene surface. While awake, a sensor listens to its
 * triggered channel and turns each update into the animated flag; repaints pass the blink clock to
 * the subclass's repaintAt. The subclass chooses a SafetyPaint, and applyPaint writes it to the
 * surface, billboard and opacity.
 */
#include "ui/controls/security/SafetySensorControl.h"

#include "app/channels/IStoredChannelProp.h"
#include "entities/core/tiers/EngineryObject.h"
#include "packets/interfaces/live/security/JIOVLAlertSensor.h"
#include "ui/controls/security/SecurityLooks.h"
#include "ui/scene/render/RenderGlobals.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinSettings.h"

namespace Vesk::Orvel::Engine::Controls {

SafetySensorControl::SafetySensorControl(Logic::Entities::EngineryObject* entity, int billboard)
    : DadodControlTemplate(entity)
{
    setBillBoardId(billboard);
}

SafetySensorControl::~SafetySensorControl() = default;

IStoredChannelProp* SafetySensorControl::triggered() const
{
    // Casts across to the sensor interface at run time; a null or unrelated entity gives null.
    auto* sensor = dynamic_cast<Rozodu::JIOVLAlertSensor*>(entity());
    return sensor ? sensor->triggeried() : nullptr;
}

void SafetySensorControl::onTriggeredChanged()
{
    const IStoredChannelProp* channel = triggered();
    // A value that is not valid counts as not triggered, even if it still reads true.
    setAnimated(channel && channel->state() == StoreType::IsValid && channel->value().toBool());
}

void SafetySensorControl::Awake()
{
    DadodControl::Awake();
    // Disconnecting first keeps a second Awake without a Sleep from doubling the updates.
    disconnect(m_triggered);
    if (IStoredChannelProp* channel = triggered())
        m_triggered = connect(channel, &IStoredChannelProp::updated, this, &SafetySensorControl::onTriggeredChanged);
    // Changes missed while disconnected sent no signal here, so the current value is read once.
    onTriggeredChanged();
}

void SafetySensorControl::Sleep()
{
    disconnect(m_triggered);
    DadodControl::Sleep();
}

void SafetySensorControl::registerSurfaces()
{
    addRenderSurface('Z');
    addClickSurface('Z');
}

void SafetySensorControl::repaint_Editor()
{
    repaintAt(blinkTimer);
}

void SafetySensorControl::applyPaint(const SafetyPaint& paint)
{
    DadodSurface* s = surface('Z');
    if (!s)
        return;
    // An unset optional means leave as is: that colour stays from the previous paint, while the
    // opacity is written each time.
    if (paint.fill)
        s->fillColor = *paint.fill;
    if (paint.contour)
        s->edgeColor = *paint.contour;
    if (paint.outline)
        outlineTo(*paint.outline);
    if (paint.billboard)
        setBillBoardColor(*paint.billboard);
    setOpacity(float(paint.opacity));
}

void SafetySensorControl::outlineTo(const QColor&)
{
}

void SafetySensorControl::paintAlarmSensor(QColor Logic::AlarmDuvovodazColors::*fill, qint64 phase, qint64 t)
{
    const Logic::Skin* skin = skinSettings();
    if (!skin || !surface('Z'))
        return;
    const AlarmSensorLook look{skin->lighting().lightInvalid, skin->alarm().*fill};
    applyPaint(alarmSensorPaint(look, valid(), animated(), t, phase));
}

} // namespace Vesk::Orvel::Engine::Controls

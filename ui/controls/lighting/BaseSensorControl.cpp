/*
 * Turns a lighting sensor's state into colours and waves on its surfaces, and its taps into
 * switching of the sensor or its whole area. Waking ties the on channel to the animated flag,
 * which each update of the channel sets again. A repaint goes from the kind's skin keys through a
 * look to one computed paint, copied to the drawn surfaces, and ends with the page opacity. The
 * full-screen flag feeds both the reach of a tap and that opacity.
 */
#include "ui/controls/lighting/BaseSensorControl.h"

#include "app/OrvelApp.h"
#include "app/channels/IStoredChannelProp.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/dali/ZirConfigurator.h"
#include "entities/core/project/Aspect.h"
#include "entities/core/tiers/EngineryObject.h"
#include "entities/lighting/live/ISensorObject.h"
#include "entities/lighting/live/LightingAreaObject.h"
#include "ui/controls/lighting/LightingAreaControl.h"
#include "ui/scene/Dadod.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/root/DuvovodazState.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinSettings.h"

namespace Vesk::Orvel::Engine::Controls {

namespace {

constexpr qint64 kCycle = 1500;

} // namespace

QColor sensorFlash(const QColor& fill0, const QColor& fill1, qint64 phase)
{
    return ColourWave::flash(fill0, fill1, kCycle).at(phase);
}

SensorPaint sensorPaint(const SensorLook& look, bool valid, bool on, bool pressed, qint64 t, qint64 phase)
{
    SensorPaint paint;
    // Missing data outranks the on and pressed states. The width is left unset and the fill gets
    // no wave, so just the border moves.
    if (!valid) {
        paint.fill = look.invisible;
        paint.borderWave = ColourWave::fadeIn(look.invalid, kCycle);
        paint.border = paint.borderWave.at(t);
        return paint;
    }
    paint.setsThickness = true;
    paint.thickness = pressed ? look.thicknessPressed : look.thickness;
    if (on) {
        // The flash's own phase runs that far ahead of the clock.
        paint.fillWave = ColourWave::flash(look.fill0, look.fill1, kCycle, phase - t);
        paint.borderWave = paint.fillWave;
        paint.fill = paint.fillWave.at(t);
        paint.border = paint.fill;
    } else {
        paint.fill = look.invisible;
        paint.border = look.fill0;
    }
    return paint;
}

BaseSensorControl::BaseSensorControl(Logic::Entities::EngineryObject* entity)
    : DadodControlTemplate(entity)
{
}

BaseSensorControl::~BaseSensorControl() = default;

void BaseSensorControl::setFullScreen(bool on)
{
    if (m_fullScreen == on)
        return;
    // Set before the signal, because slots that repaint read the flag through isPageActive.
    m_fullScreen = on;
    emit fullScreenModeChanged();
}

bool BaseSensorControl::isSingleAction() const
{
    // The full-screen flag decides first; after that a missing bar state counts as group action,
    // not single.
    if (m_fullScreen)
        return true;
    const DuvovodazState* state = currentDuvovodazState();
    return state && state->state() == DuvovodazState::MONOPOLY;
}

bool BaseSensorControl::isPageActive() const
{
    // The lighting bar decides, whatever the sensor's own group: its pages 0 and 1 are the
    // sensors' pages.
    const RootUIControl* root = getRootUI();
    const DuvovodazState* lighting =
        root && !root->subgStates().empty() ? root->subgStates()[size_t(Zir::DuvovodazType::Lighting)] : nullptr;
    const bool monopoly = lighting && lighting->state() == DuvovodazState::MONOPOLY;
    if (!monopoly && !m_fullScreen)
        return true;
    // Without a lighting bar state the page counts as 0, so a sensor in a full-screen area is
    // still drawn; on page 3, for example, it is hidden.
    const int layer = lighting ? lighting->layer() : 0;
    return layer == 0 || layer == 1;
}

void BaseSensorControl::switchOnOff()
{
    // The scene entity is typed as an engine object, so the sensor interface has to be found by a
    // run-time cast.
    auto* sensor = dynamic_cast<Logic::Entities::ISensorObject*>(object());
    if (!sensor)
        return;
    if (sensor->isOn())
        sensor->sensorOff();
    else
        sensor->sensorOn();
}

void BaseSensorControl::OnClick(int)
{
    switch (workState()) {
    case WorkState::Normal: {
        const System::CoreOptions* options = GetCoreOptions();
        // The tap toggles the area's on channel when the sensor acts as part of an area. Testing
        // kNoArea here keeps the id from being looked up as -1. If no area control with an entity
        // is found, the tap falls through to the sensor alone.
        if (options && options->interfaceV5() && !isSingleAction() && m_laId != kNoArea) {
            const Dadod* scene = dadod();
            auto* area = scene ? qobject_cast<LightingAreaControl*>(scene->findControl(int(m_laId))) : nullptr;
            if (area && area->object()) {
                IStoredChannelProp* on = area->object()->on();
                on->setValue(!on->value().toBool());
                return;
            }
        }
        switchOnOff();
        return;
    }
    case WorkState::OwnManager:
        // The configurator acts only on a first provider with a DALI lighting aspect.
        if (Logic::ZirConfigurator* cfg = Logic::ZirConfigurator::m_current)
            cfg->switchDaliLightGroup(0, entity());
        return;
    case WorkState::OtherManager:
        return;
    }
}

void BaseSensorControl::Awake()
{
    DadodControl::Awake();
    // Dropping the old connection first keeps a second Awake, with no Sleep between, from
    // connecting twice. The connection is needed because the page opacity depends on the
    // full-screen flag.
    disconnect(m_fullScreenConnection);
    m_fullScreenConnection = connect(this, &BaseSensorControl::fullScreenModeChanged, this, &DadodControl::setChanged);
}

void BaseSensorControl::Sleep()
{
    disconnect(m_fullScreenConnection);
    DadodControl::Sleep();
}

void BaseSensorControl::repaint_Editor()
{
    setOpacity(isPageActive() ? 1.0f : 0.0f);
}

void BaseSensorControl::registerSensorSurfaces()
{
    addRenderSurface('S');
    addClickSurface('S');
    // The sensor's mark keeps its flat colour whatever the scene's light.
    if (DadodSurface* mark = surface('S'))
        mark->useLight = false;
}

void BaseSensorControl::wakeSensor(IStoredChannelProp* on)
{
    // The qualified call avoids virtual dispatch: a kind's Awake override calls wakeSensor, so a
    // plain call would recurse without end. sleepSensor does the same for Sleep.
    BaseSensorControl::Awake();
    disconnect(m_onConnection);
    if (on)
        m_onConnection = connect(on, &IStoredChannelProp::updated, this, [this, on] { followOn(on); });
    // The signal reports later updates only, so the present value is applied here. A null channel
    // reads as off and ends the animation.
    followOn(on);
}

void BaseSensorControl::sleepSensor()
{
    BaseSensorControl::Sleep();
    disconnect(m_onConnection);
}

void BaseSensorControl::pressSensor() const
{
    // In normal work a hold does nothing unless the sensor's area is full screen.
    if (workState() != WorkState::Normal || fullScreen())
        openInspector();
}

bool BaseSensorControl::isEnabled(const IStoredChannelProp* on)
{
    return on && on->state() == StoreType::IsValid && on->value().toBool();
}

void BaseSensorControl::openInspector() const
{
    // When the engine host is not a VeskView, or there is none, the request is dropped.
    if (auto* host = qobject_cast<VeskView*>(GetEngine()))
        host->openInspectorBar(devId());
}

void BaseSensorControl::paintSensor(const SensorLook& look, bool on, qint64 t, qint64 phase)
{
    const SensorPaint paint = sensorPaint(look, valid(), on, pressed(), t, phase);
    for (int n : renderSurfaceInds()) {
        DadodSurface& s = surfaces()[size_t(n)];
        s.fillColor = paint.fill;
        s.edgeColor = paint.border;
        // Both waves are replaced on every paint, also when the sensor is off, so that an earlier
        // flash does not stay on the surface.
        s.fillWave = paint.fillWave;
        s.edgeWave = paint.borderWave;
        if (paint.setsThickness)
            s.edgeThickness = float(paint.thickness);
    }
    // Qualified for the same reason as in wakeSensor: the kinds' repaint override leads back here
    // through paintKind.
    BaseSensorControl::repaint_Editor();
}

void BaseSensorControl::paintKind(const SensorKeys& keys, bool on, qint64 t)
{
    const Logic::Skin* skin = skinSettings();
    if (!skin) {
        BaseSensorControl::repaint_Editor();
        return;
    }
    const Logic::LightingDuvovodazColors& group = skin->lighting();
    SensorLook look;
    look.fill0 = group.*keys.fill0;
    look.fill1 = group.*keys.fill1;
    look.invisible = group.switchingLightInvisible;
    look.invalid = group.lightInvalid;
    look.thickness = group.*keys.thickness;
    look.thicknessPressed = group.*keys.thicknessPressed;
    // With t at 4000 and a kind's phase of 750, for example, the flash stands at 4750, which is
    // 250 ms into its 1500 ms cycle and on the way down. sensorPaint subtracts t again, so the
    // wave keeps a lead of 750 at later times.
    paintSensor(look, on, t, t + keys.phase);
}

} // namespace Vesk::Orvel::Engine::Controls

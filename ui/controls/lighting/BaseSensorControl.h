#pragma once

#include <QColor>
#include <QMetaObject>
#include <QtGlobal>

#include "ui/scene/controls/DadodControlTemplate.h"
#include "ui/scene/surfaces/ColourWave.h"

namespace Vesk::Orvel {
class IStoredChannelProp;
}

namespace Vesk::Orvel::Logic {
class LightingDuvovodazColors;
}

namespace Vesk::Orvel::Logic::Entities {
class EngineryObject;
}

namespace Vesk::Orvel::Engine::Controls {

// What one kind of lighting sensor takes from the skin's lighting group.
struct SensorLook
{
    QColor fill0;       // the resting colour, and the border of a sensor that is off
    QColor fill1;       // the peak of the flash
    QColor invisible;   // the fill of a sensor that is off or has no valid data
    QColor invalid;     // the border of a sensor without valid data, blinking
    qreal thickness = 1.0;
    qreal thicknessPressed = 1.0;
};

// What tells one kind of lighting sensor from the other in its drawing: its own keys of the
// skin's lighting group (the invisible fill and the invalid border the kinds share) and where
// its flash falls in the blink cycle, in milliseconds after the clock.
struct SensorKeys
{
    QColor Logic::LightingDuvovodazColors::*fill0;
    QColor Logic::LightingDuvovodazColors::*fill1;
    qreal Logic::LightingDuvovodazColors::*thickness;
    qreal Logic::LightingDuvovodazColors::*thicknessPressed;
    qint64 phase;
};

// How a sensor's drawn surfaces look at one moment.
struct SensorPaint
{
    QColor fill;
    QColor border;
    // How they move on with the scene's clock after that moment.
    ColourWave fillWave;
    ColourWave borderWave;
    // An invalid sensor keeps the width its surfaces had.
    bool setsThickness = false;
    qreal thickness = 0.0;
};

// An enabled sensor flashes once per 1500 ms cycle: up from fill0 to fill1 over its first
// 100 ms, held for 100 ms, back down over the next 100 ms, resting for the rest. `phase` is the
// position in the cycle, in milliseconds.
QColor sensorFlash(const QColor& fill0, const QColor& fill1, qint64 phase);

// The sensor's look. `t` is the scene's blink clock (the invalid border blinks on it);
// `phase` the sensor's own flash phase, which differs per kind so that neighbouring sensors of
// the two kinds do not flash together.
SensorPaint sensorPaint(const SensorLook& look, bool valid, bool on, bool pressed, qint64 t, qint64 phase);

// The scene control base of the lighting sensors. Like a light, a sensor acts alone on the
// full-page lighting bar or inside an area shown full screen, and as part of its group (in
// interface version 5: its lighting area) otherwise; it is drawn on the sensor pages (0 and 1)
// of the full-page bar only. Unlike the light base it does not follow the work state: a sensor
// shows the same whether or not a DALI manager is being configured.
class BaseSensorControl : public DadodControlTemplate<Logic::Entities::EngineryObject>
{
    Q_OBJECT
public:
    static constexpr uint kNoArea = 0xffffffffu;

    explicit BaseSensorControl(Logic::Entities::EngineryObject* entity);
    ~BaseSensorControl() override;

    bool fullScreen() const { return m_fullScreen; }
    void setFullScreen(bool on);
    // The device id of the lighting area this sensor serves; kNoArea (read as -1) for none.
    uint laId() const { return m_laId; }
    void setLAId(uint id) { m_laId = id; }

    bool isSingleAction() const;
    bool isPageActive() const;
    // Sensors are commanded without a single-action flag: they have no group behaviour of their
    // own. An entity that is no sensor is left alone.
    void switchOnOff();

    void OnClick(int signature) override;
    void Awake() override;
    void Sleep() override;

public slots:
    // The page opacity; the sensor kinds set their colours first.
    void repaint_Editor() override;

signals:
    void fullScreenModeChanged();

protected:
    // What the two sensor kinds share, each over its own on channel.
    // The painted and clicked surfaces "S", the first drawn without the scene's light.
    void registerSensorSurfaces();
    // The base's wake-up, then every update of `on` and once now: `followOn`.
    void wakeSensor(IStoredChannelProp* on);
    void sleepSensor();
    // The animated flag exactly while `on` shows the sensor in operation.
    void followOn(const IStoredChannelProp* on) { setAnimated(isEnabled(on)); }
    // The hold: the entity inspector during DALI configuration or with the area full screen.
    void pressSensor() const;
    // Whether a sensor's on channel shows it in operation: a value not yet valid reads off.
    static bool isEnabled(const IStoredChannelProp* on);
    // The entity inspector for this device, through the program's engine host.
    void openInspector() const;
    // Paints every drawn surface in the look, then sets the page opacity.
    void paintSensor(const SensorLook& look, bool on, qint64 t, qint64 phase);
    // The kind's look from the current skin, painted at the blink clock's time t; without a
    // skin only the page opacity.
    void paintKind(const SensorKeys& keys, bool on, qint64 t);

private:
    bool m_fullScreen = false;
    uint m_laId = kNoArea;
    QMetaObject::Connection m_fullScreenConnection;
    QMetaObject::Connection m_onConnection;
};

} // namespace Vesk::Orvel::Engine::Controls

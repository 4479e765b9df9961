#pragma once

#include <QMetaObject>
#include <QtGlobal>

#include "ui/scene/controls/DadodControlTemplate.h"

namespace Vesk::Orvel {
class IStoredChannelProp;
}

namespace Vesk::Orvel::Logic {
class AlarmDuvovodazColors;
}

namespace Vesk::Orvel::Logic::Entities {
class EngineryObject;
}

namespace Vesk::Orvel::Engine::Controls {

struct SafetyPaint;

// The scene control base of the security subsystem's fire, intruder and leakage sensors: drawn
// and tapped on their 'Z' surfaces, the first of which carries the picture, animated exactly
// while the sensor reports itself triggered, so the scene keeps repainting it while it pulses.
// The kinds paint at a frame clock time they are given; the scene's repaint passes its own.
class SafetySensorControl : public DadodControlTemplate<Logic::Entities::EngineryObject>
{
    Q_OBJECT
public:
    // billboard: the scene glyph the kind shows at its label position.
    SafetySensorControl(Logic::Entities::EngineryObject* entity, int billboard);
    ~SafetySensorControl() override;

    // The sensor's triggered channel; null for an entity that is no alarm sensor.
    IStoredChannelProp* triggered() const;

    void Awake() override;
    void Sleep() override;
    void registerSurfaces() override;

    // The picture at frame clock time t, in milliseconds.
    virtual void repaintAt(qint64 t) = 0;

public slots:
    // A sensor that was triggered while it slept pulses at once.
    void onTriggeredChanged();
    void repaint_Editor() override;

protected:
    // Writes the picture into the first 'Z' surface (the outline through outlineTo), the
    // billboard and the opacity; nothing without such a surface.
    void applyPaint(const SafetyPaint& paint);
    // Where an outline goes: the base has none to place.
    virtual void outlineTo(const QColor& outline);
    // The fire and leakage sensors' picture in the skin's fill of the kind, pulsing `phase`
    // milliseconds after the frame clock.
    void paintAlarmSensor(QColor Logic::AlarmDuvovodazColors::*fill, qint64 phase, qint64 t);

private:
    QMetaObject::Connection m_triggered;
};

} // namespace Vesk::Orvel::Engine::Controls

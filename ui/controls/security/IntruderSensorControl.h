#pragma once

#include <QPointer>
#include <QString>

#include "ui/controls/security/SafetySensorControl.h"

namespace Vesk::Orvel::Logic::Entities {
class IntruderSensorObject;
}

namespace Vesk::Orvel::Engine {
class ModalBar;
}

namespace Vesk::Orvel::Engine::Controls {

// An intruder sensor's control. Besides the alarm it shows whether the sensor is armed, and it
// arms or disarms it behind the PIN pad: a tap opens the pad, which asks checkPin() about every
// four digits. The sensor takes taps only while the security bar is full page, so the pad never
// opens by a stray touch on the overview. A pad still open when the control goes goes with it.
class IntruderSensorControl : public SafetySensorControl
{
    Q_OBJECT
public:
    explicit IntruderSensorControl(Logic::Entities::IntruderSensorObject* sensor);
    ~IntruderSensorControl() override;

    Logic::Entities::IntruderSensorObject* object() const;
    // The pad this control opened and that is still there; null otherwise.
    ModalBar* pad() const;

    void subgChanged() override;
    void OnClick(int signature) override;
    void registerSurfaces() override;
    void repaintAt(qint64 t) override;

    // The 'Z' surfaces pickable exactly while the security bar is full page; they are drawn
    // either way.
    void caclEnabled();
    // The outline of a sensor at rest onto the first 'Z' surface: its contour when it has contour
    // lines (and the fill invisible), else its fill.
    void updateContourColor(const QColor& color);

public slots:
    // True when the text is the loaded project's PIN; then the sensor's guard is toggled: a
    // sensor known to be armed is disarmed, any other is armed. Without a loaded project, or
    // with another PIN, false and nothing is sent. Attempts are not limited.
    bool checkPin(const QString& pin);

protected:
    void outlineTo(const QColor& outline) override;

private:
    bool monopoly() const;

    QPointer<ModalBar> m_pad;
};

} // namespace Vesk::Orvel::Engine::Controls

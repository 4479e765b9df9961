#pragma once

#include <QPoint>

#include "ui/controls/lighting/BaseSensorControlTemplate.h"

namespace Vesk::Orvel::Logic::Entities {
class PresenceSensorObject;
}

namespace Vesk::Orvel::Engine::Controls {

// A presence sensor's control: it flashes at the start of the blink cycle, half a cycle before the light sensors. An enabled sensor is
// animated, so the scene keeps drawing it while it flashes; a hold opens the entity inspector
// during DALI configuration or while the sensor's area is shown full screen.
class PresenceSensorControl : public BaseSensorControlTemplate<Logic::Entities::PresenceSensorObject>
{
    Q_OBJECT
public:
    explicit PresenceSensorControl(Logic::Entities::PresenceSensorObject* sensor);
    ~PresenceSensorControl() override;

    void registerSurfaces() override;
    void Awake() override;
    void Sleep() override;

    // The colours at the blink clock's time t, in milliseconds; the repaint passes the scene's.
    void repaintAt(qint64 t);

public slots:
    void OnPressed(int signature, const QPoint& point) override;

private slots:
    void repaint_Editor() override;
    void isOnChanged();
};

} // namespace Vesk::Orvel::Engine::Controls

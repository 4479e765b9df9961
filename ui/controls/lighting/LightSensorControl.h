#pragma once

#include <QPoint>

#include "ui/controls/lighting/BaseSensorControlTemplate.h"

namespace Vesk::Orvel::Logic::Entities {
class LightSensorObject;
}

namespace Vesk::Orvel::Engine::Controls {

// A light sensor's control: it flashes half a cycle after the presence sensors, so that the two kinds side by side take turns. An enabled sensor is
// animated, so the scene keeps drawing it while it flashes; a hold opens the entity inspector
// during DALI configuration or while the sensor's area is shown full screen.
class LightSensorControl : public BaseSensorControlTemplate<Logic::Entities::LightSensorObject>
{
    Q_OBJECT
public:
    explicit LightSensorControl(Logic::Entities::LightSensorObject* sensor);
    ~LightSensorControl() override;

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

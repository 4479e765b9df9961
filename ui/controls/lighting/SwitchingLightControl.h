#pragma once

#include <QPoint>
#include <QtGlobal>

#include "ui/controls/lighting/BaseLightControl.h"

namespace Vesk::Orvel::Logic::Entities {
class SwitchingLightObject;
}

namespace Vesk::Orvel::Engine::Controls {

// The scene control of a switched light. A tap switches it; a 2 s hold opens the switching-light
// bar, with the camera on the light and the light alone highlighted until the bar closes. In the
// interface-version-5 group situation a 300 ms hold goes to the light's lighting area. While
// DALI is being configured it shows whether the light is bound to the configurator's choice, and
// a hold opens the entity inspector.
class SwitchingLightControl : public BaseLightControlTemplate<Logic::Entities::SwitchingLightObject>
{
    Q_OBJECT

public:
    static constexpr const char* kBar = "Classic/Duvovodaz/Lighting/ModalBars/SwitchingLightModalBar";

    explicit SwitchingLightControl(Logic::Entities::SwitchingLightObject* entity);
    ~SwitchingLightControl() override;

    void registerSurfaces() override;
    void OnPressed(int signature, const QPoint& point) override;
    void OnLongClick(int signature, const QPoint& point) override;
    void showFullBar();

    // The colours of the painted surface at blink time t (ms), then the page opacity.
    void repaintAt(qint64 t);
    void updateDefaultColors() override;
    void updateDesignColors() override;
    void setZirBoundColors();
    void setZirUnboundColors();

private slots:
    void repaint_Editor() override;

private:
    // This kind's skin keys for the colour rules it shares with the other lights.
    static LightKeys keys();
};

} // namespace Vesk::Orvel::Engine::Controls

#pragma once

#include <QPoint>
#include <QtGlobal>

#include "ui/controls/lighting/BaseLightControl.h"

namespace Vesk::Orvel::Logic::Entities {
class DimmingLightObject;
}

namespace Vesk::Orvel::Engine::Controls {

// The scene control of a dimmable light. A tap switches it; a 300 ms hold puts a small dimming
// slider under the finger, which the drag moves and the release sends; a 2 s hold that has not
// moved the slider opens the dimmer bar, with the camera on the light and the light alone
// highlighted until the bar closes. While DALI is being configured it shows whether the light
// is bound to the configurator's choice, and a hold opens the entity inspector.
class DimmingLightControl : public BaseLightControlTemplate<Logic::Entities::DimmingLightObject>
{
    Q_OBJECT

public:
    static constexpr const char* kBar = "Classic/Duvovodaz/Lighting/ModalBars/Dimmers/DimmerModalBar";

    explicit DimmingLightControl(Logic::Entities::DimmingLightObject* entity);
    ~DimmingLightControl() override;

    void registerSurfaces() override;
    void OnPressed(int signature, const QPoint& point) override;
    void OnMoved(const QPoint& point) override;
    void OnReleased() override;
    void OnLongClick(int signature, const QPoint& point) override;

    void showDimingSlider(const QPoint& point);
    void showFullBar();

    // The colours of the painted surface at blink time t (ms), then the page opacity.
    void repaintAt(qint64 t);
    void updateDefaultColors() override;
    void updateDesignColors() override;
    void setZirBoundColors();
    void setZirUnboundColors();

    // The fill's alpha in normal use: none while off, 0.15 at level 1 up to 1.0 at 100.
    static double fillAlpha(bool on, int levelLimit);

private slots:
    void repaint_Editor() override;

private:
    // This kind's skin keys for the colour rules it shares with the other lights.
    static LightKeys keys();
};

} // namespace Vesk::Orvel::Engine::Controls

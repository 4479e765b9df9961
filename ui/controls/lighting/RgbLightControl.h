#pragma once

#include <QColor>
#include <QPoint>
#include <QtGlobal>

#include "ui/controls/lighting/BaseLightControl.h"

namespace Vesk::Orvel::Logic::Entities {
class RgbLightObject;
}

namespace Vesk::Orvel::Engine::Controls {

// The scene control of an RGB light. Its spot shows how bright the light's brightest channel
// is, in the skin's colour, or in the light's own colour while the lighting bar is full page.
// A tap switches it; on a light whose level is set apart from its colour (a simple one) a
// 300 ms hold dims it with the small dimming slider; a 2 s hold that has not moved the slider
// opens the colour bar. While DALI is being configured it shows whether an RGBWAF light is
// bound to the configurator's choice, and a hold opens the entity inspector.
class RgbLightControl : public BaseLightControlTemplate<Logic::Entities::RgbLightObject>
{
    Q_OBJECT

public:
    static constexpr const char* kBar = "Classic/Duvovodaz/Lighting/ModalBars/Dimmers/RgbDimmerModalBar";

    explicit RgbLightControl(Logic::Entities::RgbLightObject* entity);
    ~RgbLightControl() override;

    void OnLongClick(int signature, const QPoint& point) override;
    void OnMoved(const QPoint& point) override;
    void OnPressed(int signature, const QPoint& point) override;
    void OnReleased() override;
    void registerSurfaces() override;

    void showDimingSlider(const QPoint& point);
    void showFullBar();

    // The colours of the painted surface at blink time t (ms), then the page opacity.
    void repaintAt(qint64 t);
    void updateDefaultColors() override;
    void updateDesignColors() override;
    void setZirBoundColors();
    void setZirUnboundColors();

    // The spot's alpha in normal use: the brightest of the channels (0..10000 each) while on,
    // whatever the level; none while off.
    static double fillAlpha(bool on, int r, int g, int b);

private slots:
    void repaint_Editor() override;

private:
    static LightKeys keys();
};

} // namespace Vesk::Orvel::Engine::Controls

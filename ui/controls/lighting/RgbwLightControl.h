#pragma once

#include <QColor>
#include <QPoint>
#include <QtGlobal>

#include "ui/controls/lighting/BaseLightControl.h"

namespace Vesk::Orvel::Logic::Entities {
class RgbwLightObject;
}

namespace Vesk::Orvel::Engine::Controls {

// The scene control of an RGB light with a white channel: the RGB light's control, with the
// white counted in the spot's opacity and lightening or darkening its colour, and a colour bar
// with a white slider. The skin has no keys of its own for it: it wears the RGB light's.
class RgbwLightControl : public BaseLightControlTemplate<Logic::Entities::RgbwLightObject>
{
    Q_OBJECT

public:
    static constexpr const char* kBar = "Classic/Duvovodaz/Lighting/ModalBars/Dimmers/RgbwDimmerModalBar";

    explicit RgbwLightControl(Logic::Entities::RgbwLightObject* entity);
    ~RgbwLightControl() override;

    void OnLongClick(int signature, const QPoint& point) override;
    void OnMoved(const QPoint& point) override;
    void OnPressed(int signature, const QPoint& point) override;
    void OnReleased() override;
    void registerSurfaces() override;

    void showDimingSlider(const QPoint& point);
    void showFullBar();

    void repaintAt(qint64 t);
    void updateDefaultColors() override;
    void updateDesignColors() override;
    void setZirBoundColors();
    void setZirUnboundColors();

    // The brightest of the four channels (0..10000 each) while on; none while off.
    static double fillAlpha(bool on, int r, int g, int b, int w);
    // How much the white (0..255) lightens the spot, as a QColor::lighter factor: 50 (half the
    // value) without white, 100 (unchanged) at 128, 150 at full white.
    static int whiteFactor(int white);

private slots:
    void repaint_Editor() override;

private:
    static LightKeys keys();
};

} // namespace Vesk::Orvel::Engine::Controls

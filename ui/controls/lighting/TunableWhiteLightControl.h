#pragma once

#include <QColor>
#include <QPoint>
#include <QtGlobal>

#include "app/settings/CoreEnums.h"
#include "ui/controls/lighting/BaseLightControl.h"

namespace Vesk::Orvel::Logic::Entities {
class TunableWhiteLightObject;
}

namespace Vesk::Orvel::Engine::Controls {

// The scene control of a tunable-white light. Its gestures are the dimmable light's: a tap
// switches it, a 300 ms hold puts the dimming slider under the finger, a 2 s hold that has not
// moved the slider opens the tunable-white bar, where level and colour temperature are set. The
// spot shows the colour temperature while the lighting bar is full page and the skin's dimming
// colour otherwise, as opaque as the light is bright.
class TunableWhiteLightControl : public BaseLightControlTemplate<Logic::Entities::TunableWhiteLightObject>
{
    Q_OBJECT

public:
    static constexpr const char* kBar = "Classic/Duvovodaz/Lighting/ModalBars/Dimmers/TWDimmerModalBar";

    explicit TunableWhiteLightControl(Logic::Entities::TunableWhiteLightObject* entity);
    ~TunableWhiteLightControl() override;

    void registerSurfaces() override;
    void OnPressed(int signature, const QPoint& point) override;
    void OnMoved(const QPoint& point) override;
    void OnReleased() override;
    void OnLongClick(int signature, const QPoint& point) override;

    void showDimingSlider(const QPoint& point);
    void showFullBar();

    // The display colour of a colour temperature of this light (kelvin).
    Q_INVOKABLE QColor rgbColor(uint kelvin) const;
    // The same between the given coolest and warmest temperatures: the cool end at the coolest,
    // white halfway, the warm end at the warmest. A temperature beyond either limit shows that
    // limit's end; equal limits show white.
    static QColor temperatureColor(uint coolest, uint warmest, uint kelvin);

    // The colours of the painted surface at blink time t (ms), the page opacity, then the
    // three change signals.
    void repaintAt(qint64 t);
    void updateDefaultColors() override;
    void updateDesignColors() override;
    void setZirBoundColors();
    void setZirUnboundColors();

    // The fill's alpha in normal use: none while off; the level in percent from the demo
    // source, the DALI arc power of the level over its full scale from the others.
    static double fillAlpha(bool on, uint levelLimit, ProjectSrc::Enum source);

signals:
    void isOnChanged();
    void levelChanged();
    void colorChanged();

private slots:
    void repaint_Editor() override;

private:
    // This kind's skin keys for the colour rules it shares with the other lights.
    static LightKeys keys();
};

} // namespace Vesk::Orvel::Engine::Controls

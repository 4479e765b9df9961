#pragma once

#include <QPoint>
#include <QtGlobal>

#include "ui/controls/lighting/BaseLightControl.h"

namespace Vesk::Orvel::Logic::Entities {
class DynamicLightObject;
}

namespace Vesk::Orvel::Engine::Controls {

// The scene control of a dynamic light, which plays one of its project's scenarios. The spot
// shows the colour of the scenario playing; a tap switches the light; a 300 ms hold opens the
// scenes bar, where a scenario is picked. No slider, nothing on a long click. While DALI is being
// configured it shows whether the light is bound to the configurator's choice, and a hold opens
// the entity inspector.
class DynamicLightControl : public BaseLightControlTemplate<Logic::Entities::DynamicLightObject>
{
    Q_OBJECT

public:
    static constexpr const char* kBar = "Classic/Duvovodaz/Lighting/ModalBars/DimmerScenesModalBar";

    explicit DynamicLightControl(Logic::Entities::DynamicLightObject* entity);
    ~DynamicLightControl() override;

    void OnPressed(int signature, const QPoint& point) override;
    void registerSurfaces() override;

    // The colours of the painted surface at blink time t (ms), then the page opacity.
    void repaintAt(qint64 t);
    void updateDefaultColors() override;
    void updateDesignColors() override;

    // The fill's alpha in normal use: the single-precision 0.99 while on, none while off.
    static double fillAlpha(bool on);

private slots:
    void repaint_Editor() override;

private:
    // This kind's skin keys for the blinking look.
    static LightKeys keys();
    // The dimmable lights' keys, which the design colours of this kind take.
    static LightKeys designKeys();
};

} // namespace Vesk::Orvel::Engine::Controls

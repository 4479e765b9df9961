#pragma once

#include <QtGlobal>

#include "ui/controls/lighting/BaseLightControl.h"

namespace Vesk::Orvel::Logic::Entities {
class EmergencyUnitObject;
}

namespace Vesk::Orvel::Engine::Controls {

// The scene control of an emergency lighting unit. Its spot shows the battery's charge (low,
// normal, high or unknown) inside a wide border; a tap opens the unit's small bar whatever the
// work state, and never switches the unit: an emergency luminaire is not an ordinary light and
// takes no part in the configurator's group toggling. While DALI is being configured a unit on an
// emergency gear shows whether it is bound to the configurator's choice.
class EmergencyUnitControl : public BaseLightControlTemplate<Logic::Entities::EmergencyUnitObject>
{
    Q_OBJECT

public:
    static constexpr const char* kBar = "Classic/Duvovodaz/Lighting/ModalBars/EmergencyUnitBar";
    // The charge channel's value for a level the unit cannot tell.
    static constexpr quint16 kChargeUndefined = 65535;
    // The spot's border is drawn this many times its thickness wide (the scene's usual is 2).
    static constexpr float kBorderLineFactor = 3.0f;

    explicit EmergencyUnitControl(Logic::Entities::EmergencyUnitObject* unit);
    ~EmergencyUnitControl() override;

    void OnClick(int signature) override;
    void registerSurfaces() override;

    // The colours of the painted surface at blink time t (ms), then the page opacity.
    void repaintAt(qint64 t);
    void updateDefaultColors() override;
    void updateDesignColors() override;

private slots:
    void repaint_Editor() override;

private:
    static LightKeys keys();
};

} // namespace Vesk::Orvel::Engine::Controls

#pragma once

#include "ui/controls/air/BaseAirControl.h"

namespace Vesk::Orvel::Logic::Entities {
class WaterValveObject;
}

namespace Vesk::Orvel::Engine::Controls {

// The water valve of a heater's or a cooler's circuit: outlined in the inflow colour and filled
// in it once open (the position rounds to 100 %). A tap opens a closed valve fully and closes any
// other; a held press shows a position slider under the finger (the control's popup while it is
// up), and letting go sends the slider's position in whole percent. Never in alarm, never turns.
class WaterValveControl : public BaseAirControlTemplate<Logic::Entities::WaterValveObject>
{
    Q_OBJECT
public:
    explicit WaterValveControl(Logic::Entities::WaterValveObject* entity);
    ~WaterValveControl() override;

    void repaintAt(qint64 t) override;
    void OnClick(int signature) override;
    void OnPressed(int signature, const QPoint& point) override;
    void OnMoved(const QPoint& point) override;
    void OnReleased() override;

    void showDimingSlider(const QPoint& point);
    void closeDimmingSlider();
    QQuickItem* slider() const { return popup(); }

protected:
    std::vector<IStoredChannelProp*> repaintChannels() const override;
    AirLooks::Look stillLook(const AirLooks::Keys& k) const override;
};

} // namespace Vesk::Orvel::Engine::Controls

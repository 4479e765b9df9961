#pragma once

#include "ui/controls/air/BaseAirControl.h"

namespace Vesk::Orvel::Logic::Entities {
class AirValveObject;
}

namespace Vesk::Orvel::Engine::Controls {

// An air valve (a flap) of either duct: its fill pulses in the flow colour while it moves, and
// when it stands it is filled only fully open. Its animated flag means moving, never alarm. A
// lever opens (top) or closes (bottom) it; it shows only while the position is known.
class AirValveControl : public BaseAirControlTemplate<Logic::Entities::AirValveObject>
{
    Q_OBJECT
public:
    explicit AirValveControl(Logic::Entities::AirValveObject* entity);
    ~AirValveControl() override;

    void repaintAt(qint64 t) override;

protected:
    std::vector<IStoredChannelProp*> alarmChannels() const override;
    const char* alarmSlot() const override { return "onMotionChanged"; }
    // Moving: the motion known and not stopped.
    bool alarmNow() const override;
    std::vector<IStoredChannelProp*> repaintChannels() const override;
    AirLooks::Look stillLook(const AirLooks::Keys& k) const override;
    bool hasLever() const override { return true; }
    bool leverAllowed() const override;
    // In the middle while the valve moves; a stopped valve's lever starts at the end it is
    // nearer to (On from half open), so that the first end it reports is the other one.
    LeverCtrlBase::Value leverStart() const override;
    // The top end opens, the bottom end closes.
    void leverSwitched(bool on) override;

private slots:
    void onMotionChanged() { followAlarm(); }
};

} // namespace Vesk::Orvel::Engine::Controls

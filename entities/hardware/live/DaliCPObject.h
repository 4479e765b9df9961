#pragma once

#include "entities/hardware/live/DaliCombiSensObject.h"
#include "packets/interfaces/live/lighting/JIOVLDaliCombiPresence.h"

namespace Vesk::Orvel::Logic::Entities {

// A combined presence sensor over the provider's attributes class: besides what every combined
// sensor reports, how it switches its group (switch-off delay, sensitivity, target level). The
// raw and the decimal target level are kept as the device reports them; neither is derived from
// the other.
template<class Attr>
class DaliCPObject : public DaliCombiSensObject<Attr>, public Rozodu::JIOVLDaliCombiPresence
{
public:
    using DaliCombiSensObject<Attr>::DaliCombiSensObject;

    Rozodu::OVLEnumFUnit<Rozodu::CPDelay::Enum, 0>* delay() override { return &m_delay; }
    Rozodu::OVLFUnit<unsigned char, 0>* sensitivity() override { return &m_sensitivity; }
    Rozodu::OVLFUnit<unsigned char, 0>* tarLevelRaw() override { return &m_tarLevelRaw; }
    Rozodu::OVLFUnit<double, 0>* tarLevel() override { return &m_tarLevel; }

protected:
    // Calls f with the channel of one of the sensor's seven functions; false for another.
    template<class F>
    bool withSensorUnit(int function, F&& f)
    {
        namespace Fn = HardwareLayout::DaliCombiFunction;
        if (this->withCommonUnit(function, f))
            return true;
        switch (function) {
        case Fn::Delay: f(m_delay); return true;
        case Fn::Sensitivity: f(m_sensitivity); return true;
        case Fn::TargetLevelRaw: f(m_tarLevelRaw); return true;
        case Fn::TargetLevel: f(m_tarLevel); return true;
        default: return false;
        }
    }

private:
    Rozodu::OVLEnumFUnit<Rozodu::CPDelay::Enum, 0> m_delay;
    Rozodu::OVLFUnit<unsigned char, 0> m_sensitivity;
    Rozodu::OVLFUnit<unsigned char, 0> m_tarLevelRaw;
    Rozodu::OVLFUnit<double, 0> m_tarLevel;
};

} // namespace Vesk::Orvel::Logic::Entities

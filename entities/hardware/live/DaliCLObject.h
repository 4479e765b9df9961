#pragma once

#include "entities/hardware/live/DaliCombiSensObject.h"
#include "packets/interfaces/live/lighting/JIOVLDaliCombiLight.h"

namespace Vesk::Orvel::Logic::Entities {

// A combined light sensor over the provider's attributes class: besides what every combined
// sensor reports, its regulation (threshold or constant light, tuning speed, target) and the
// luminosity it measures, in the sensor's own units and unconverted.
template<class Attr>
class DaliCLObject : public DaliCombiSensObject<Attr>, public Rozodu::JIOVLDaliCombiLight
{
public:
    using DaliCombiSensObject<Attr>::DaliCombiSensObject;

    Rozodu::OVLEnumFUnit<Rozodu::CLMode::Enum, 0>* mode() override { return &m_mode; }
    Rozodu::OVLEnumFUnit<Rozodu::CLTuningSpeed::Enum, 0>* tuningSpeed() override { return &m_tuningSpeed; }
    Rozodu::OVLFUnit<unsigned short, 0>* tarLuminosity() override { return &m_tarLuminosity; }
    Rozodu::OVLFUnit<unsigned short, 0>* curLuminosity() override { return &m_curLuminosity; }

protected:
    // Calls f with the channel of one of the sensor's seven functions; false for another.
    template<class F>
    bool withSensorUnit(int function, F&& f)
    {
        namespace Fn = HardwareLayout::DaliCombiFunction;
        if (this->withCommonUnit(function, f))
            return true;
        switch (function) {
        case Fn::Mode: f(m_mode); return true;
        case Fn::TuningSpeed: f(m_tuningSpeed); return true;
        case Fn::TargetLuminosity: f(m_tarLuminosity); return true;
        case Fn::CurrentLuminosity: f(m_curLuminosity); return true;
        default: return false;
        }
    }

private:
    Rozodu::OVLEnumFUnit<Rozodu::CLMode::Enum, 0> m_mode;
    Rozodu::OVLEnumFUnit<Rozodu::CLTuningSpeed::Enum, 0> m_tuningSpeed;
    Rozodu::OVLFUnit<unsigned short, 0> m_tarLuminosity;
    Rozodu::OVLFUnit<unsigned short, 0> m_curLuminosity;
};

} // namespace Vesk::Orvel::Logic::Entities

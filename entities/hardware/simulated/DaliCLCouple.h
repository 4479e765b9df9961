#pragma once

#include "entities/hardware/simulated/DaliCombiSensCouple.h"
#include "packets/interfaces/simulated/lighting/JILbkDaliCombiLight.h"
#include "packets/units/simulated/LbkEnumFUnit.h"

namespace Vesk::Orvel::Logic::Entities {

// The demo side of a combined light sensor of either family: its regulation mode, tuning speed
// and the target and current luminosity, raw and unconverted, at their fresh values. No timer:
// every value stays where a client last set it.
template<class Attr>
class DaliCLCouple : public DaliCombiSensCouple<Attr>, public Rozodu::JILbkDaliCombiLight
{
public:
    using DaliCombiSensCouple<Attr>::DaliCombiSensCouple;

    Rozodu::CLMode::Enum mode() const override { return m_mode.value; }
    Rozodu::CLTuningSpeed::Enum tuningSpeed() const override { return m_tuningSpeed.value; }
    unsigned short tarLuminosity() const override { return m_tarLuminosity.value; }
    unsigned short curLuminosity() const override { return m_curLuminosity.value; }

protected:
    // Calls f(function, unit) for the sensor's seven units in member order, which is also the
    // order they are registered in.
    template<class F>
    void eachSensorUnit(F&& f)
    {
        namespace Fn = HardwareLayout::DaliCombiFunction;
        this->eachCommonUnit(f);
        f(int(Fn::Mode), m_mode);
        f(int(Fn::TuningSpeed), m_tuningSpeed);
        f(int(Fn::TargetLuminosity), m_tarLuminosity);
        f(int(Fn::CurrentLuminosity), m_curLuminosity);
    }

private:
    Rozodu::LbkEnumFUnit<Rozodu::CLMode::Enum> m_mode;
    Rozodu::LbkEnumFUnit<Rozodu::CLTuningSpeed::Enum> m_tuningSpeed;
    Rozodu::LbkFUnit<unsigned short> m_tarLuminosity;
    Rozodu::LbkFUnit<unsigned short> m_curLuminosity;
};

} // namespace Vesk::Orvel::Logic::Entities

#pragma once

#include "entities/hardware/simulated/DaliCombiSensCouple.h"
#include "entities/hardware/simulated/ServerRunUnit.h"
#include "packets/interfaces/simulated/lighting/JILbkDaliCombiPresence.h"
#include "packets/units/simulated/LbkEnumFUnit.h"

namespace Vesk::Orvel::Logic::Entities {

// The demo side of a combined presence sensor of either family: its switch-off delay,
// sensitivity and target level (raw and as a number, unrelated to each other here), and the
// test command, taken and never answered. No timer and no occupancy: every value stays where
// a client last set it.
template<class Attr>
class DaliCPCouple : public DaliCombiSensCouple<Attr>, public Rozodu::JILbkDaliCombiPresence
{
public:
    using DaliCombiSensCouple<Attr>::DaliCombiSensCouple;

    Rozodu::CPDelay::Enum delay() const override { return m_delay.value; }
    unsigned char sensitivity() const override { return m_sensitivity.value; }
    unsigned char tarLevelRaw() const override { return m_tarLevelRaw.value; }
    double tarLevel() const override { return m_tarLevel.value; }

protected:
    void setTarLevelRaw(unsigned char level) { m_tarLevelRaw.value = level; }

    // Calls f(function, unit) for the sensor's seven value units in member order, then for the
    // test command's reader: the order they are registered in.
    template<class F>
    void eachSensorUnit(F&& f)
    {
        namespace Fn = HardwareLayout::DaliCombiFunction;
        this->eachCommonUnit(f);
        f(int(Fn::Delay), m_delay);
        f(int(Fn::Sensitivity), m_sensitivity);
        f(int(Fn::TargetLevelRaw), m_tarLevelRaw);
        f(int(Fn::TargetLevel), m_tarLevel);
        f(int(Fn::TestTarget), m_testTarget);
    }

private:
    Rozodu::LbkEnumFUnit<Rozodu::CPDelay::Enum> m_delay;
    Rozodu::LbkFUnit<unsigned char> m_sensitivity;
    Rozodu::LbkFUnit<unsigned char> m_tarLevelRaw;
    Rozodu::LbkFUnit<double> m_tarLevel;
    Rozodu::ServerRunUnit m_testTarget;
};

} // namespace Vesk::Orvel::Logic::Entities

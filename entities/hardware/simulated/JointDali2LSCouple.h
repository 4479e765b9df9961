#pragma once

#include "entities/hardware/simulated/JointDali2Couple.h"
#include "packets/interfaces/simulated/lighting/JILbkDali2LightSensor.h"
#include "packets/units/simulated/LbkFlagsFUnit.h"

namespace Vesk::Orvel::Logic::Entities {

// The demo twin of a DALI-2 light-sensor instance of either family: its event filter, dead and
// report times, hystereses and the current luminosity, which stays where a client last set it.
// A scan describes it through its header.
class JointDali2LSCouple : public JointDali2Couple, public Rozodu::JILbkDali2LightSensor
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JILbkDali2LightSensor)
public:
    JointDali2LSCouple(const Zir::Provider* record, Synchronizer::INavoManager* manager);
    ~JointDali2LSCouple() override;

    QFlags<Rozodu::LSEventFilter::Enum> eventFilterLS() const override { return m_eventFilter.value; }
    unsigned char deadTime() const override { return m_deadTime.value; }
    unsigned char reportTime() const override { return m_reportTime.value; }
    unsigned char hysteresis() const override { return m_hysteresis.value; }
    unsigned char hysteresisMin() const override { return m_hysteresisMin.value; }
    unsigned short curLuminosity() const override { return m_curLuminosity.value; }

private:
    Rozodu::LbkFlagsFUnit<Rozodu::LSEventFilter::Enum> m_eventFilter;
    Rozodu::LbkFUnit<unsigned char> m_deadTime;
    Rozodu::LbkFUnit<unsigned char> m_reportTime;
    Rozodu::LbkFUnit<unsigned char> m_hysteresis;
    Rozodu::LbkFUnit<unsigned char> m_hysteresisMin;
    Rozodu::LbkFUnit<unsigned short> m_curLuminosity;
};

} // namespace Vesk::Orvel::Logic::Entities

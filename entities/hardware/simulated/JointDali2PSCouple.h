#pragma once

#include "entities/hardware/simulated/JointDali2Couple.h"
#include "packets/interfaces/simulated/lighting/JILbkDali2PresenceSensor.h"
#include "packets/units/simulated/LbkFlagsFUnit.h"

namespace Vesk::Orvel::Logic::Entities {

// The demo twin of a DALI-2 presence-sensor instance of either family: its event filter, dead,
// report and hold times and the current presence, which stays where a client last set it. A
// scan describes it through its header.
class JointDali2PSCouple : public JointDali2Couple, public Rozodu::JILbkDali2PresenceSensor
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JILbkDali2PresenceSensor)
public:
    JointDali2PSCouple(const Zir::Provider* record, Synchronizer::INavoManager* manager);
    ~JointDali2PSCouple() override;

    QFlags<Rozodu::PSEventFilter::Enum> eventFilterPS() const override { return m_eventFilter.value; }
    unsigned char deadTime() const override { return m_deadTime.value; }
    unsigned char reportTime() const override { return m_reportTime.value; }
    unsigned char holdTime() const override { return m_holdTime.value; }
    bool curPresence() const override { return m_curPresence.value; }

private:
    Rozodu::LbkFlagsFUnit<Rozodu::PSEventFilter::Enum> m_eventFilter;
    Rozodu::LbkFUnit<unsigned char> m_deadTime;
    Rozodu::LbkFUnit<unsigned char> m_reportTime;
    Rozodu::LbkFUnit<unsigned char> m_holdTime;
    Rozodu::LbkFUnit<bool> m_curPresence;
};

} // namespace Vesk::Orvel::Logic::Entities

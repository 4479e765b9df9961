#pragma once

#include "entities/hardware/simulated/JointDali2Couple.h"
#include "packets/interfaces/simulated/lighting/JILbkDali2PushButton.h"
#include "packets/units/simulated/LbkFlagsFUnit.h"

namespace Vesk::Orvel::Logic::Entities {

// The demo twin of a DALI-2 push-button instance (one family only): the button's timings and
// event filter, and the last event, which changes only when a client sets it. No scan describes
// it, but it counts in its header's instances.
class JointDali2BtnCouple : public JointDali2Couple, public Rozodu::JILbkDali2PushButton
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JILbkDali2PushButton)
public:
    JointDali2BtnCouple(const Zir::Provider* record, Synchronizer::INavoManager* manager);
    ~JointDali2BtnCouple() override;

    QFlags<Rozodu::BtnEventFilter::Enum> eventFilterBtn() const override { return m_eventFilter.value; }
    unsigned char shortTime() const override { return m_shortTime.value; }
    unsigned char shortTimeMin() const override { return m_shortTimeMin.value; }
    unsigned char doubleTime() const override { return m_doubleTime.value; }
    unsigned char doubleTimeMin() const override { return m_doubleTimeMin.value; }
    unsigned char repeatTime() const override { return m_repeatTime.value; }
    unsigned char stuckTime() const override { return m_stuckTime.value; }
    Rozodu::PBEvent::Enum lastEvent() const override { return m_lastEvent.value; }

private:
    Rozodu::LbkFlagsFUnit<Rozodu::BtnEventFilter::Enum> m_eventFilter;
    Rozodu::LbkFUnit<unsigned char> m_shortTime;
    Rozodu::LbkFUnit<unsigned char> m_shortTimeMin;
    Rozodu::LbkFUnit<unsigned char> m_doubleTime;
    Rozodu::LbkFUnit<unsigned char> m_doubleTimeMin;
    Rozodu::LbkFUnit<unsigned char> m_repeatTime;
    Rozodu::LbkFUnit<unsigned char> m_stuckTime;
    Rozodu::LbkEnumFUnit<Rozodu::PBEvent::Enum> m_lastEvent;
};

} // namespace Vesk::Orvel::Logic::Entities

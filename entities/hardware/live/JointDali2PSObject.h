#pragma once

#include "entities/hardware/live/Dali2PvdObject.h"
#include "packets/interfaces/live/lighting/JIOVLDali2PresenceSensor.h"

namespace Vesk::Orvel::Logic::Entities {

// A presence-sensor instance of a DALI-2 input device on a plain DALI bus or on the
// controller's DALI line: its event filter, dead, report and hold times (the hold time in
// steps of ten seconds) and the current presence.
class JointDali2PSObject : public Dali2PvdObject, public Rozodu::JIOVLDali2PresenceSensor
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JIOVLDaliDevice Vesk::Orvel::Rozodu::JIOVLKestraDaliInfo
                     Vesk::Orvel::Rozodu::JIOVLDali2Desc Vesk::Orvel::Rozodu::JIOVLDali2Instance
                         Vesk::Orvel::Rozodu::JIOVLKestraDaliBinder Vesk::Orvel::Rozodu::JIOVLDali2PresenceSensor)
public:
    JointDali2PSObject(const Zir::Provider* record, Synchronizer::INavoManager* manager);
    ~JointDali2PSObject() override;

    int addRef() override { return addRefAll(); }
    int release() override { return releaseAll(); }
    // The family of the record's type; Unknown for a type that is no presence sensor.
    Rozodu::ClassId::Enum self() const override;

    Rozodu::OVLFlagsFUnit<Rozodu::PSEventFilter::Enum, 0>* eventFilterPS() override { return &m_eventFilter; }
    Rozodu::OVLFUnit<unsigned char, 0>* deadTime() override { return &m_deadTime; }
    Rozodu::OVLFUnit<unsigned char, 0>* reportTime() override { return &m_reportTime; }
    Rozodu::OVLFUnit<unsigned char, 0>* holdTime() override { return &m_holdTime; }
    Rozodu::OVLFUnit<bool, 0>* curPresence() override { return &m_curPresence; }

private:
    Rozodu::OVLFlagsFUnit<Rozodu::PSEventFilter::Enum, 0> m_eventFilter;
    Rozodu::OVLFUnit<unsigned char, 0> m_deadTime;
    Rozodu::OVLFUnit<unsigned char, 0> m_reportTime;
    Rozodu::OVLFUnit<unsigned char, 0> m_holdTime;
    Rozodu::OVLFUnit<bool, 0> m_curPresence;
};

} // namespace Vesk::Orvel::Logic::Entities

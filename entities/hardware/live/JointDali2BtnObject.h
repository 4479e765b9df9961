/*
 * Holds the eight channels of a push-button instance and hands them out by pointer through the
 * push-button interface. The constructor ties the channels to function numbers through the base,
 * and reference counting goes to the base's addRefAll and releaseAll. The getters return the
 * addresses of members, so a pointer taken from one is good only while the object lives.
 */
#pragma once

#include "entities/hardware/live/Dali2PvdObject.h"
#include "packets/interfaces/live/lighting/JIOVLDali2PushButton.h"

namespace Vesk::Orvel::Logic::Entities {

// A push-button instance of a DALI-2 input device: its event filter, its press timings and the
// last button event, under the one push-button family whatever the record's type. A scan never
// writes into it; its writers only store locally.
class JointDali2BtnObject : public Dali2PvdObject, public Rozodu::JIOVLDali2PushButton
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JIOVLDaliDevice Vesk::Orvel::Rozodu::JIOVLKestraDaliInfo
                     Vesk::Orvel::Rozodu::JIOVLDali2Desc Vesk::Orvel::Rozodu::JIOVLDali2Instance
                         Vesk::Orvel::Rozodu::JIOVLKestraDaliBinder Vesk::Orvel::Rozodu::JIOVLDali2PushButton)
public:
    JointDali2BtnObject(const Zir::Provider* record, Synchronizer::INavoManager* manager);
    ~JointDali2BtnObject() override;

    // Both calls forward to the pair shared with the other DALI-2 instances and return its count
    // unchanged.
    int addRef() override { return addRefAll(); }
    int release() override { return releaseAll(); }
    Rozodu::ClassId::Enum self() const override;

    // A getter gives a non-null pointer even before a value has arrived, so the pointer says
    // nothing about whether the channel is valid.
    Rozodu::OVLFlagsFUnit<Rozodu::BtnEventFilter::Enum, 0>* eventFilterBtn() override { return &m_eventFilter; }
    Rozodu::OVLFUnit<unsigned char, 0>* shortTime() override { return &m_shortTime; }
    Rozodu::OVLFUnit<unsigned char, 0>* shortTimeMin() override { return &m_shortTimeMin; }
    Rozodu::OVLFUnit<unsigned char, 0>* doubleTime() override { return &m_doubleTime; }
    Rozodu::OVLFUnit<unsigned char, 0>* doubleTimeMin() override { return &m_doubleTimeMin; }
    Rozodu::OVLFUnit<unsigned char, 0>* repeatTime() override { return &m_repeatTime; }
    Rozodu::OVLFUnit<unsigned char, 0>* stuckTime() override { return &m_stuckTime; }
    Rozodu::OVLEnumFUnit<Rozodu::PBEvent::Enum, 0>* lastEvent() override { return &m_lastEvent; }

private:
    // Held by value: the channels exist before the constructor body passes them to place, and they
    // are gone before the base's destructor runs, which therefore must not touch them.
    Rozodu::OVLFlagsFUnit<Rozodu::BtnEventFilter::Enum, 0> m_eventFilter;
    Rozodu::OVLFUnit<unsigned char, 0> m_shortTime;
    Rozodu::OVLFUnit<unsigned char, 0> m_shortTimeMin;
    Rozodu::OVLFUnit<unsigned char, 0> m_doubleTime;
    Rozodu::OVLFUnit<unsigned char, 0> m_doubleTimeMin;
    Rozodu::OVLFUnit<unsigned char, 0> m_repeatTime;
    Rozodu::OVLFUnit<unsigned char, 0> m_stuckTime;
    Rozodu::OVLEnumFUnit<Rozodu::PBEvent::Enum, 0> m_lastEvent;
};

} // namespace Vesk::Orvel::Logic::Entities

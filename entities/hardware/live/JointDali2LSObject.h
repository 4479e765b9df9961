#pragma once

#include "entities/hardware/live/Dali2PvdObject.h"
#include "packets/interfaces/live/lighting/JIOVLDali2LightSensor.h"

namespace Vesk::Orvel::Logic::Entities {

// A light-sensor instance of a DALI-2 input device on a plain DALI bus or on the controller's
// DALI line: its event filter, dead, report and hysteresis settings and the current
// illuminance, in the units the device reports.
class JointDali2LSObject : public Dali2PvdObject, public Rozodu::JIOVLDali2LightSensor
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JIOVLDaliDevice Vesk::Orvel::Rozodu::JIOVLKestraDaliInfo
                     Vesk::Orvel::Rozodu::JIOVLDali2Desc Vesk::Orvel::Rozodu::JIOVLDali2Instance
                         Vesk::Orvel::Rozodu::JIOVLKestraDaliBinder Vesk::Orvel::Rozodu::JIOVLDali2LightSensor)
public:
    JointDali2LSObject(const Zir::Provider* record, Synchronizer::INavoManager* manager);
    ~JointDali2LSObject() override;

    int addRef() override { return addRefAll(); }
    int release() override { return releaseAll(); }
    // The family of the record's type; Unknown for a type that is no light sensor.
    Rozodu::ClassId::Enum self() const override;

    Rozodu::OVLFlagsFUnit<Rozodu::LSEventFilter::Enum, 0>* eventFilterLS() override { return &m_eventFilter; }
    Rozodu::OVLFUnit<unsigned char, 0>* deadTime() override { return &m_deadTime; }
    Rozodu::OVLFUnit<unsigned char, 0>* reportTime() override { return &m_reportTime; }
    Rozodu::OVLFUnit<unsigned char, 0>* hysteresis() override { return &m_hysteresis; }
    Rozodu::OVLFUnit<unsigned char, 0>* hysteresisMin() override { return &m_hysteresisMin; }
    Rozodu::OVLFUnit<unsigned short, 0>* curLuminosity() override { return &m_curLuminosity; }

private:
    Rozodu::OVLFlagsFUnit<Rozodu::LSEventFilter::Enum, 0> m_eventFilter;
    Rozodu::OVLFUnit<unsigned char, 0> m_deadTime;
    Rozodu::OVLFUnit<unsigned char, 0> m_reportTime;
    Rozodu::OVLFUnit<unsigned char, 0> m_hysteresis;
    Rozodu::OVLFUnit<unsigned char, 0> m_hysteresisMin;
    Rozodu::OVLFUnit<unsigned short, 0> m_curLuminosity;
};

} // namespace Vesk::Orvel::Logic::Entities

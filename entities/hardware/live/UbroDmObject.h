#pragma once

#include "entities/core/tiers/ProviderObject.h"
#include "model/attributes/UbroDimmerAttributes.h"
#include "packets/interfaces/live/hardware/JIOVLUbroDevice.h"
#include "packets/interfaces/live/hardware/JIOVLUbroEnvironment.h"
#include "packets/interfaces/live/hardware/JIOVLUbroPosition.h"
#include "packets/interfaces/live/hardware/JIOVLUbroTiming.h"

namespace Vesk::Orvel::Logic::Entities {

// A street-light dimmer: what it reports about its clock, position and environment, read-only,
// known by its device identifier from the project. While referenced its ten readers are
// registered and its state topics subscribed; it sends nothing.
class UbroDmObject : public ProviderObjTemplate<Zir::UbroDimmerAttributes, void>,
                     public Rozodu::JIOVLUbroDevice,
                     public Rozodu::JIOVLUbroTiming,
                     public Rozodu::JIOVLUbroPosition,
                     public Rozodu::JIOVLUbroEnvironment
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JIOVLUbroDevice Vesk::Orvel::Rozodu::JIOVLUbroTiming
                     Vesk::Orvel::Rozodu::JIOVLUbroPosition Vesk::Orvel::Rozodu::JIOVLUbroEnvironment)
public:
    UbroDmObject(const Zir::Provider* record, Synchronizer::INavoManager* manager);
    ~UbroDmObject() override;

    // 0 -> 1 registers the readers, then subscribes; 1 -> 0 unsubscribes, then removes them.
    int addRef() override;
    int release() override;
    Rozodu::ClassId::Enum self() const override;

    Rozodu::OVLFUnit<QDateTime, 1>* time() override { return &m_time; }
    Rozodu::OVLFUnit<unsigned int, 1>* operTime() override { return &m_operTime; }
    Rozodu::OVLFUnit<double, 1>* latitude() override { return &m_latitude; }
    Rozodu::OVLFUnit<double, 1>* longitude() override { return &m_longitude; }
    Rozodu::OVLFUnit<int, 1>* altitude() override { return &m_altitude; }
    Rozodu::OVLFUnit<signed char, 1>* tilt() override { return &m_tilt; }
    Rozodu::OVLFUnit<unsigned short, 1>* illumination() override { return &m_illumination; }
    Rozodu::OVLFUnit<signed char, 1>* temp() override { return &m_temp; }
    Rozodu::OVLFUnit<signed char, 1>* tempMin() override { return &m_tempMin; }
    Rozodu::OVLFUnit<signed char, 1>* tempMax() override { return &m_tempMax; }

    // The "devEui" of the record; empty without it.
    QString devEui() const override;

private:
    // Each unit, in the order of the wire layout's channels.
    template<class F>
    void forEachUnit(F f)
    {
        f(m_time), f(m_operTime), f(m_latitude), f(m_longitude), f(m_altitude);
        f(m_tilt), f(m_illumination), f(m_temp), f(m_tempMin), f(m_tempMax);
    }

    Rozodu::OVLFUnit<QDateTime, 1> m_time;
    Rozodu::OVLFUnit<unsigned int, 1> m_operTime;
    Rozodu::OVLFUnit<double, 1> m_latitude;
    Rozodu::OVLFUnit<double, 1> m_longitude;
    Rozodu::OVLFUnit<int, 1> m_altitude;
    Rozodu::OVLFUnit<signed char, 1> m_tilt;
    Rozodu::OVLFUnit<unsigned short, 1> m_illumination;
    Rozodu::OVLFUnit<signed char, 1> m_temp;
    Rozodu::OVLFUnit<signed char, 1> m_tempMin;
    Rozodu::OVLFUnit<signed char, 1> m_tempMax;
};

} // namespace Vesk::Orvel::Logic::Entities

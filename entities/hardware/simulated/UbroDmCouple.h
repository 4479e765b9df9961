#pragma once

#include "entities/core/tiers/ProviderCouple.h"
#include "model/attributes/UbroDimmerAttributes.h"
#include "packets/interfaces/simulated/hardware/JILbkUbroEnvironment.h"
#include "packets/interfaces/simulated/hardware/JILbkUbroPosition.h"
#include "packets/interfaces/simulated/hardware/JILbkUbroTiming.h"
#include "packets/units/simulated/LbkFUnit.h"

namespace Vesk::Orvel::Logic::Entities {

// The demo twin of a street-light dimmer channel: its clock, operation time, position and the
// environment it measures, fixed plausible readings that only a client's set changes. The clock
// is read once when the twin is built and does not run; nothing counts the operation time up.
// Registered from birth; its brightness level has no unit, as the live dimmer has none.
class UbroDmCouple : public ProviderCplTemplate<Zir::UbroDimmerAttributes, void>,
                     public Rozodu::JILbkUbroTiming,
                     public Rozodu::JILbkUbroPosition,
                     public Rozodu::JILbkUbroEnvironment
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JILbkUbroTiming Vesk::Orvel::Rozodu::JILbkUbroPosition
                     Vesk::Orvel::Rozodu::JILbkUbroEnvironment)
public:
    UbroDmCouple(const Zir::Provider* record, Synchronizer::INavoManager* manager);
    ~UbroDmCouple() override;

    int addRef() override;
    int release() override;
    // UbroDimmer whatever the record's type.
    Rozodu::ClassId::Enum self() const override;
    QVector<Rozodu::SynItem*> initialRozodu() override { return {}; }

    QDateTime time() const override { return m_time.value; }
    unsigned int operTime() const override { return m_operTime.value; }
    double latitude() const override { return m_latitude.value; }
    double longitude() const override { return m_longitude.value; }
    int altitude() const override { return m_altitude.value; }
    signed char tilt() const override { return m_tilt.value; }
    unsigned short illumination() const override { return m_illumination.value; }
    signed char temp() const override { return m_temp.value; }
    signed char tempMin() const override { return m_tempMin.value; }
    signed char tempMax() const override { return m_tempMax.value; }

private:
    // Each unit, in the order of the wire layout's channels.
    template<class F>
    void forEachUnit(F f)
    {
        f(m_time), f(m_operTime), f(m_latitude), f(m_longitude), f(m_altitude);
        f(m_tilt), f(m_illumination), f(m_temp), f(m_tempMin), f(m_tempMax);
    }

    Rozodu::LbkFUnit<QDateTime> m_time;
    Rozodu::LbkFUnit<unsigned int> m_operTime;
    Rozodu::LbkFUnit<double> m_latitude;
    Rozodu::LbkFUnit<double> m_longitude;
    Rozodu::LbkFUnit<int> m_altitude;
    Rozodu::LbkFUnit<signed char> m_tilt;
    Rozodu::LbkFUnit<unsigned short> m_illumination;
    Rozodu::LbkFUnit<signed char> m_temp;
    Rozodu::LbkFUnit<signed char> m_tempMin;
    Rozodu::LbkFUnit<signed char> m_tempMax;
};

} // namespace Vesk::Orvel::Logic::Entities

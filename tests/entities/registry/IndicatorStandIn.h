#pragma once

#include "entities/core/registry/EntityArgs.h"
#include "entities/core/tiers/EngineryObject.h"
#include "packets/interfaces/live/generic/JIOVLGenericIndicator.h"
#include "packets/units/live/OVLGroupAlertFUnit.h"
#include "packets/units/live/OVLKeyedValFUnit.h"

namespace RegistryTest {

// Stands for the generic family's indicator until that family has its class: a live device with
// the indicator aspect over a real group alert unit that takes the alarm names of its record. It
// reads its rights when it is built, as a device built after the rights were installed would.
// A listening one takes its alarms channel from the session for as long as it lives; otherwise
// whoever tests it hands the unit its items.
class IndicatorStandIn : public Vesk::Orvel::Logic::Entities::EngineryObject,
                         public Vesk::Orvel::Rozodu::JIOVLGenericIndicator
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Rozodu::JIOVLGenericIndicator)
public:
    explicit IndicatorStandIn(const Vesk::Orvel::Logic::Entities::DeviceArgs& a, bool listening = false);

    int addRef() override;
    int release() override;

    Vesk::Orvel::Rozodu::OVLKeyedValFUnit<QJsonValue, QString, Vesk::Orvel::Rozodu::NamedValue, 1>* metrics() override
    {
        return &m_metrics;
    }
    Vesk::Orvel::Rozodu::OVLGroupAlertFUnit* alarms() override { return &m_alarms; }

private:
    bool m_listening;
    Vesk::Orvel::Rozodu::OVLKeyedValFUnit<QJsonValue, QString, Vesk::Orvel::Rozodu::NamedValue, 1> m_metrics;
    Vesk::Orvel::Rozodu::OVLGroupAlertFUnit m_alarms;
};

} // namespace RegistryTest

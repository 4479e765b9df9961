#pragma once

#include "entities/core/alerts/IAlertObject.h"
#include "entities/ventilation/live/GAirDevice.h"
#include "history/chart/ChartAssistantStorage.h"
#include "history/chart/IChartAssistantMgr.h"
#include "model/attributes/Attributes.h"
#include "packets/interfaces/live/climate/JIOVLHumiditySensor.h"
#include "packets/interfaces/live/security/JIOVLSensorAlerts.h"
#include "packets/units/live/OVLFUnit.h"

namespace Vesk::Orvel::Logic::Entities {

class ChartAssistant;

// A duct humidity sensor: the humidity in hundredths of a percent and the failure of its sensor,
// read-only; the failure is raised as an alert for the events bar. Its humidity is charted in
// percent. Valid exactly while the humidity holds a valid value; a failure does not make it
// invalid.
class DuctHumiditySensorObject : public GAirDevice<Zir::Attributes>,
            public IAlertObject,
            public Rozodu::JIOVLHumiditySensor,
            public Rozodu::JIOVLSensorAlerts,
            public IChartAssistantMgr
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Logic::Entities::IAlertObject Vesk::Orvel::Rozodu::JIOVLHumiditySensor
                     Vesk::Orvel::Rozodu::JIOVLSensorAlerts Vesk::Orvel::Logic::Entities::IChartAssistantMgr)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* humidity READ humidity CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* failure READ failure CONSTANT FINAL)

public:
    DuctHumiditySensorObject(const Zir::Enginery* record, Providers& providers, Synchronizer::INavoManager* manager);
    ~DuctHumiditySensorObject() override;

    Rozodu::OVLFUnit<unsigned short, 1>* humidity() override { return &m_humidity; }
    Rozodu::OVLFUnit<bool, 1>* failure() override { return &m_failure; }
    void setController(IAlertController* controller) override;

    // The chart of the owner, kept under the empty key: reused while the same owner asks, else
    // made anew for the new owner.
    Q_INVOKABLE Vesk::Orvel::Logic::Entities::ChartAssistant* assistant(QObject* owner) override;
    ChartAssistant* createAssistant(QObject* parent) override;

private:
    Rozodu::OVLFUnit<unsigned short, 1> m_humidity;
    Rozodu::OVLFUnit<bool, 1> m_failure;
    // Last, so that it goes first: the assistants are cut off before the units go.
    ChartAssistantStorage m_storage;
};

} // namespace Vesk::Orvel::Logic::Entities

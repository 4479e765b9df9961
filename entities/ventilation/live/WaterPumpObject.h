#pragma once

#include "entities/core/alerts/IAlertObject.h"
#include "entities/ventilation/live/GAirDevice.h"
#include "history/chart/ChartAssistantStorage.h"
#include "history/chart/IChartAssistantMgr.h"
#include "model/attributes/Attributes.h"
#include "packets/interfaces/live/lighting/JIOVLOn.h"
#include "packets/interfaces/live/shading/JIOVLEngine.h"
#include "packets/units/live/OVLFUnit.h"

namespace Vesk::Orvel::Logic::Entities {

class ChartAssistant;

// The circulation pump of an air heater's or an air cooler's water circuit. It is switched on
// and off; it reports its running time in whole hours and an overheat, raised as an alert for
// the events bar. Its on/off history is charted on a scale of 0 (off) to 100 (on). Valid exactly
// while `on` holds a valid value, whatever the other channels hold.
class WaterPumpObject : public GAirDevice<Zir::Attributes>,
                        public IAlertObject,
                        public Rozodu::JIOVLOn,
                        public Rozodu::JIOVLEngine,
                        public IChartAssistantMgr
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Logic::Entities::IAlertObject Vesk::Orvel::Rozodu::JIOVLOn
                     Vesk::Orvel::Rozodu::JIOVLEngine Vesk::Orvel::Logic::Entities::IChartAssistantMgr)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* on READ on CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* runningTime READ runningTime CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* overheat READ overheat CONSTANT FINAL)

public:
    WaterPumpObject(const Zir::Enginery* record, Providers& providers, Synchronizer::INavoManager* manager);
    ~WaterPumpObject() override;

    Rozodu::OVLFUnit<bool, 1>* on() override { return &m_on; }
    Rozodu::OVLFUnit<unsigned int, 1>* runningTime() override { return &m_runningTime; }
    Rozodu::OVLFUnit<bool, 1>* overheat() override { return &m_overheat; }
    void setController(IAlertController* controller) override;

    // The on/off chart of the owner, kept under the empty key: reused while the same owner asks,
    // else made anew for the new owner.
    Q_INVOKABLE Vesk::Orvel::Logic::Entities::ChartAssistant* assistant(QObject* owner) override;
    ChartAssistant* createAssistant(QObject* parent) override;

    // 0 in a heater's circuit, 1 in a cooler's, -1 for any other type.
    int subtype() const;

private:
    Rozodu::OVLFUnit<bool, 1> m_on;
    Rozodu::OVLFUnit<unsigned int, 1> m_runningTime;
    Rozodu::OVLFUnit<bool, 1> m_overheat;
    // Last, so that it goes first: the assistants are cut off before the units go.
    ChartAssistantStorage m_storage;
};

} // namespace Vesk::Orvel::Logic::Entities

#pragma once

#include "entities/core/alerts/IAlertObjectWDemo.h"
#include "entities/core/tiers/EngineryObject.h"
#include "entities/security/AlarmLayouts.h"
#include "model/attributes/Attributes.h"
#include "packets/interfaces/live/security/JIOVLAlertSensor.h"

namespace Vesk::Orvel::Logic::Entities {

class RozoduAlert;

// What a fire and a leakage sensor are: whether the sensor is triggered, as it reports it, and
// the event it raises in the events bar for as long as it is. Subscribed from birth. No QObject
// class of its own: QML sees the two sensors through their device base, and the demo reaches the
// demo face through dynamic_cast.
class AlarmSensorObject : public EngineryObjTemplate<Zir::Attributes, bool>,
                          public IAlertObjectWDemo,
                          public Rozodu::JIOVLAlertSensor
{
public:
    ~AlarmSensorObject() override;

    int addRef() override;
    int release() override;
    // The triggered report; any other index is ignored without a signal.
    void processVariableLow(unsigned int index, bool valid, const Synchronizer::Value& value,
                            const QDateTime& timestamp, bool isFirst) override;

    Rozodu::OVLFUnit<bool, 1>* triggeried() override { return &m_triggered; }
    // Always: a fire or a leak is an alarm whatever the guards say.
    bool isActivated() const override { return true; }
    bool isTriggered() const override { return m_triggered.stored().value(); }
    void setTriggered(bool on) override;
    void setController(IAlertController* controller) override;

    RozoduAlert* alert() const { return m_alert; }

protected:
    // The derived class takes the first reference once it is complete.
    AlarmSensorObject(const Zir::Enginery* record, const Providers& providers, Synchronizer::INavoManager* manager,
                      const AlarmLayout::Sensor& row);

private:
    const AlarmLayout::Sensor& m_row;
    Rozodu::OVLFUnit<bool, 1> m_triggered;
    RozoduAlert* m_alert = nullptr;
};

} // namespace Vesk::Orvel::Logic::Entities

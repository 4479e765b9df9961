#pragma once

#include "entities/core/alerts/IAlertObjectWDemo.h"
#include "entities/core/tiers/EngineryObject.h"
#include "model/attributes/Attributes.h"
#include "packets/interfaces/live/security/JIOVLAlertSensor.h"
#include "packets/interfaces/live/security/JIOVLSecurityControl.h"

namespace Vesk::Orvel::Logic::Entities {

class RozoduAlert;

// An intruder sensor: whether it is triggered and whether it is armed, each as it reports it.
// Its guard is its own, apart from its subsystem's, and its scene control switches it; its event
// shows only while it is armed, with the time it was triggered, so arming a sensor still
// triggered shows the event it raised before. Subscribed from birth.
class IntruderSensorObject : public EngineryObjTemplate<Zir::Attributes, bool>,
                             public IAlertObjectWDemo,
                             public Rozodu::JIOVLAlertSensor,
                             public Rozodu::JIOVLSecurityControl
{
    Q_OBJECT
    Q_INTERFACES(Vesk::Orvel::Logic::Entities::IAlertObjectWDemo Vesk::Orvel::Rozodu::JIOVLAlertSensor
                     Vesk::Orvel::Rozodu::JIOVLSecurityControl)
    // The spelling is the one QML reads.
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* triggeried READ triggeried CONSTANT FINAL)
    Q_PROPERTY(Vesk::Orvel::IStoredChannelProp* guard READ guard CONSTANT FINAL)

public:
    IntruderSensorObject(const Zir::Enginery* record, Providers& providers, Synchronizer::INavoManager* manager);
    ~IntruderSensorObject() override;

    int addRef() override;
    int release() override;
    // The guard and triggered reports; any other index is ignored without a signal.
    void processVariableLow(unsigned int index, bool valid, const Synchronizer::Value& value,
                            const QDateTime& timestamp, bool isFirst) override;

    Rozodu::OVLFUnit<bool, 1>* triggeried() override { return &m_triggered; }
    Rozodu::OVLFUnit<bool, 1>* guard() override { return &m_guard; }
    // Armed, as last reported.
    bool isActivated() const override { return m_guard.stored().value(); }
    bool isTriggered() const override { return m_triggered.stored().value(); }
    void setTriggered(bool on) override;
    void setController(IAlertController* controller) override;

    RozoduAlert* alert() const { return m_alert; }

private:
    void subscribe(bool on);

    Rozodu::OVLFUnit<bool, 1> m_triggered;
    Rozodu::OVLFUnit<bool, 1> m_guard;
    RozoduAlert* m_alert = nullptr;
};

} // namespace Vesk::Orvel::Logic::Entities

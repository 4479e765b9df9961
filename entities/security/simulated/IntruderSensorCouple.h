#pragma once

#include "entities/core/tiers/EngineryCouple.h"
#include "model/attributes/Attributes.h"
#include "packets/interfaces/simulated/security/JILbkAlertSensor.h"
#include "packets/interfaces/simulated/security/JILbkSecurityControl.h"
#include "packets/units/simulated/LbkFUnit.h"

namespace Vesk::Orvel::Logic::Entities {

// An intruder sensor of demo mode with two states of its own: its guard (the active flag, armed
// or disarmed, disarmed at first), switched by its own commands and by its security subsystem's,
// and its triggered state, which only the live sensor's demo trigger changes, armed or not.
// Every change is reported; the subsystem folds the guard into its own. No meta-object of its own.
class IntruderSensorCouple : public EngineryCplTemplate<Zir::Attributes, bool>,
                             public Rozodu::JILbkAlertSensor,
                             public Rozodu::JILbkSecurityControl
{
public:
    IntruderSensorCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                         Synchronizer::INavoManager* manager);
    ~IntruderSensorCouple() override;

    int addRef() override;
    int release() override;
    // The legacy arm and disarm commands and the demo trigger.
    void processVariableLow(unsigned int index, bool valid, const Synchronizer::Value& value,
                            const QDateTime& timestamp, bool isFirst) override;

    // Arms or disarms, reporting the new guard with the key; a guard already there sends nothing.
    void setActive(bool on, bool flag, const QUuid& key) override;
    QVector<Rozodu::SynItem*> initialRozodu() override;
    QVector<Synchronizer::Variable> initialVariables() override;

    bool triggeried() const override { return m_triggeredUnit.value; }
    bool guard() const override { return m_guardUnit.value; }
    bool triggered() const { return m_triggered; }

private:
    void __guard(const QUuid& key);

    bool m_triggered = false;
    Rozodu::LbkFUnit<bool> m_triggeredUnit;
    Rozodu::LbkFUnit<bool> m_guardUnit;
};

} // namespace Vesk::Orvel::Logic::Entities

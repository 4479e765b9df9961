#pragma once

#include "entities/core/tiers/EngineryCouple.h"
#include "entities/security/AlarmLayouts.h"
#include "model/attributes/Attributes.h"
#include "packets/interfaces/simulated/security/JILbkAlertSensor.h"
#include "packets/units/simulated/LbkFUnit.h"

namespace Vesk::Orvel::Logic::Entities {

// A fire or leakage detector of demo mode. Its triggered state changes only when the live
// sensor's demo trigger asks for another one, which it then reports; it is always active, so
// group switching leaves it alone. No timer, no randomness and no meta-object of its own.
class AlarmSensorCouple : public EngineryCplTemplate<Zir::Attributes, bool>, public Rozodu::JILbkAlertSensor
{
public:
    ~AlarmSensorCouple() override;

    int addRef() override;
    int release() override;
    // Only the demo trigger.
    void processVariableLow(unsigned int index, bool valid, const Synchronizer::Value& value,
                            const QDateTime& timestamp, bool isFirst) override;

    // Nobody switches a detector.
    void setActive(bool, bool, const QUuid&) override {}
    QVector<Rozodu::SynItem*> initialRozodu() override;
    QVector<Synchronizer::Variable> initialVariables() override;

    bool triggeried() const override { return m_triggeredUnit.value; }
    bool triggered() const { return m_triggered; }

protected:
    AlarmSensorCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                      Synchronizer::INavoManager* manager, const AlarmLayout::Sensor& row);

private:
    const AlarmLayout::Sensor& m_row;
    bool m_triggered = false;
    Rozodu::LbkFUnit<bool> m_triggeredUnit;
};

} // namespace Vesk::Orvel::Logic::Entities

#pragma once

#include "entities/lighting/simulated/GValueLightCouple.h"
#include "model/attributes/DynamicLightAttributes.h"
#include "packets/interfaces/simulated/lighting/JILbkOn.h"
#include "packets/interfaces/simulated/lighting/JILbkScenarioSwitch.h"
#include "packets/units/simulated/LbkFUnit.h"

namespace Vesk::Orvel::Logic::Entities {

class HistoryCouple;

// The dynamic light of demo mode: an on state and the index of the scenario it plays, the index
// as scene value. With two or more scenarios it is on exactly when the index is not 0.
class DynamicLightCouple : public GValueLightCouple<Zir::DynamicLightAttributes>,
                           public Rozodu::JILbkOn,
                           public Rozodu::JILbkScenarioSwitch
{
    Q_OBJECT
public:
    DynamicLightCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                       Synchronizer::INavoManager* manager, QSharedPointer<HistoryCouple> history);
    ~DynamicLightCouple() override;

    int addRef() override;
    int release() override;
    void processVariableLow(unsigned int index, bool valid, const Synchronizer::Value& value,
                            const QDateTime& timestamp, bool isFirst) override;

    // The scenarios of the attributes, 0 without them.
    int scenarioCount() const;
    unsigned int minValue() const override { return 0; }
    // The last scenario; 0 with fewer than two.
    unsigned int maxValue() const override;
    unsigned int currentIndex() const { return m_value; }

    // Clamped to the last scenario.
    void updateIndex(unsigned int value, const QUuid& key);
    // A scenario other than 0, or 0 with fewer than two scenarios.
    QVariant rand() const override;

    bool on() const override { return m_onUnit.value; }
    bool groupOn() const override { return m_groupUnit.value; }
    unsigned char index() const override { return m_valueUnit.value; }

private:
    void __on(const QUuid& key, bool group);
    void __index(const QUuid& key);
    Rozodu::LbkFUnit<bool> m_groupUnit;
    QSharedPointer<HistoryCouple> m_history;
};

} // namespace Vesk::Orvel::Logic::Entities

#pragma once

#include "entities/lighting/simulated/GValueLightCouple.h"
#include "history/demo/EngLbkResource.h"
#include "model/attributes/DimmingLightAttributes.h"
#include "packets/interfaces/simulated/lighting/JILbkOn.h"
#include "packets/interfaces/simulated/lighting/JILbkRawDimmer.h"
#include "packets/units/simulated/LbkFUnit.h"

#include <memory>

namespace Vesk::Orvel::Logic::Entities {

class HistoryCouple;

// The dimmable light of demo mode: an on state and a level within the device's limits, the
// level as scene value. It starts at a random level of 90 to 100 and records every item
// command in the demo journal.
class DimmingLightCouple : public GValueLightCouple<Zir::DimmingLightAttributes>,
                           public Rozodu::JILbkOn,
                           public Rozodu::JILbkRawDimmer
{
    Q_OBJECT
public:
    DimmingLightCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                       Synchronizer::INavoManager* manager, QSharedPointer<HistoryCouple> history);
    ~DimmingLightCouple() override;

    int addRef() override;
    int release() override;
    void processVariableLow(unsigned int index, bool valid, const Synchronizer::Value& value,
                            const QDateTime& timestamp, bool isFirst) override;

    unsigned int minValue() const override { return 0; }
    unsigned int maxValue() const override { return upperLimit(); }
    unsigned int lowerLimit() const;
    unsigned int upperLimit() const;
    // The level itself, which a scene value may leave apart from the level unit.
    unsigned int currentLevel() const { return m_value; }

    // Clamped to the limits; switching on goes to the upper limit.
    void updateLevel(unsigned int level, const QUuid& key);
    QVariant rand() const override;

    bool on() const override { return m_onUnit.value; }
    unsigned char level() const override { return m_valueUnit.value; }
    unsigned char groupLevel() const override { return m_groupUnit.value; }

    GLightingLbkResource* getLoopbackResource() const override;

private:
    void __on(const QUuid& key);
    void __level(const QUuid& key, bool group);
    Rozodu::LbkFUnit<unsigned char> m_groupUnit;
    QSharedPointer<HistoryCouple> m_history;
    std::unique_ptr<GLightingLbkResource> m_chart;
};

} // namespace Vesk::Orvel::Logic::Entities

#pragma once

#include "entities/core/tiers/EngineryCouple.h"
#include "model/attributes/ScenarioAttributes.h"
#include "packets/interfaces/simulated/lighting/JILbkOn.h"
#include "packets/units/simulated/LbkFUnit.h"

namespace Vesk::Orvel::Logic::Entities {

// A scenario of demo mode: it starts off and is switched by its live scenario's commands.
class ScenarioCouple : public EngineryCplTemplate<Zir::ScenarioAttributes, void>, public Rozodu::JILbkOn
{
    Q_OBJECT
public:
    ScenarioCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                   Synchronizer::INavoManager* manager);
    ~ScenarioCouple() override;

    int addRef() override;
    int release() override;
    void processVariableLow(unsigned int index, bool valid, const Synchronizer::Value& value,
                            const QDateTime& timestamp, bool isFirst) override;
    // A scenario already in the state sends nothing; the second argument is not looked at.
    void setActive(bool on, bool flag, const QUuid& key) override;
    QVector<Rozodu::SynItem*> initialRozodu() override;
    QVector<Synchronizer::Variable> initialVariables() override;

    // In items the unit follows every switch command, even one that changes nothing; in legacy
    // variables it stays false.
    bool on() const override { return m_onUnit.value; }

private:
    void commanded(const QUuid& key);

    Rozodu::LbkFUnit<bool> m_onUnit;
};

} // namespace Vesk::Orvel::Logic::Entities

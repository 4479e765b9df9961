#pragma once

#include "entities/climate/ClimateLayouts.h"
#include "entities/core/tiers/EngineryCouple.h"
#include "model/attributes/Attributes.h"
#include "packets/interfaces/simulated/lighting/JILbkOn.h"
#include "packets/units/simulated/LbkFUnit.h"

namespace Vesk::Orvel::Logic::Entities {

// A climate device of demo mode with one on function (a fan, a heated floor): it answers the
// switching commands of its live device and is switched as a group by the simulated climate
// subsystem through setActive. Declares no meta-object of its own.
class ClimateSwitchCouple : public EngineryCplTemplate<Zir::Attributes, void>, public Rozodu::JILbkOn
{
public:
    ~ClimateSwitchCouple() override;

    int addRef() override;
    int release() override;
    void processVariableLow(unsigned int index, bool valid, const Synchronizer::Value& value,
                            const QDateTime& timestamp, bool isFirst) override;

    // force is not looked at: a twin already in the state sends nothing.
    void setActive(bool on, bool force, const QUuid& key) override;
    QVector<Rozodu::SynItem*> initialRozodu() override;
    QVector<Synchronizer::Variable> initialVariables() override;

    bool on() const override { return m_onUnit.value; }

protected:
    ClimateSwitchCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                        Synchronizer::INavoManager* manager, const ClimateLayout::OnOff& row);

private:
    void __on(const QUuid& key);

    ClimateLayout::OnOff m_row;
    Rozodu::LbkFUnit<bool> m_onUnit;
};

} // namespace Vesk::Orvel::Logic::Entities

#pragma once

#include "entities/core/tiers/EngineryCouple.h"
#include "entities/security/WaterMeterLayout.h"
#include "model/attributes/Attributes.h"
#include "packets/interfaces/simulated/generic/JILbkWaterMeter.h"
#include "packets/units/simulated/LbkFUnit.h"

namespace Vesk::Orvel::Logic::Entities {

// A water meter of demo mode: it holds a volume nothing changes, announces it once to a new
// session, answers reads of it and refuses writes and resets. Declares no meta-object of its own.
class WaterMeterCouple : public EngineryCplTemplate<Zir::Attributes, void>, public Rozodu::JILbkWaterMeter
{
public:
    WaterMeterCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                     Synchronizer::INavoManager* manager);
    ~WaterMeterCouple() override;

    int addRef() override;
    int release() override;
    // The meter has no state to switch.
    void setActive(bool on, bool flag, const QUuid& key) override;
    QVector<Rozodu::SynItem*> initialRozodu() override;
    QVector<Synchronizer::Variable> initialVariables() override;

    unsigned int volume() const override { return m_volume.value; }

    WaterMeterType::Enum subtype() const;

private:
    Rozodu::LbkFUnit<unsigned int> m_volume;
};

} // namespace Vesk::Orvel::Logic::Entities

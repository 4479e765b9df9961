#pragma once

#include "entities/lighting/simulated/GSensorCouple.h"
#include "packets/interfaces/simulated/lighting/JILbkPresenceSensor.h"

namespace Vesk::Orvel::Logic::Entities {

// The presence sensor of demo mode: switched on and off; no presence and a hold time of 0,
// which only an item setting them changes.
class PresenceSensorCouple : public GSensorCouple, public Rozodu::JILbkPresenceSensor
{
    Q_OBJECT
public:
    PresenceSensorCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                         Synchronizer::INavoManager* manager, const QSharedPointer<HistoryCouple>& history);
    ~PresenceSensorCouple() override;

    QVector<Rozodu::SynItem*> initialRozodu() override;
    QVector<Synchronizer::Variable> initialVariables() override;

    bool currentPresence() const override { return m_presence.value; }
    unsigned short holdTime() const override { return m_holdTime.value; }

private:
    Rozodu::LbkFUnit<bool> m_presence;
    Rozodu::LbkFUnit<unsigned short> m_holdTime;
};

} // namespace Vesk::Orvel::Logic::Entities

#pragma once

#include "entities/lighting/simulated/GSensorCouple.h"
#include "packets/interfaces/simulated/lighting/JILbkLigtingSensor.h"

namespace Vesk::Orvel::Logic::Entities {

// The light sensor of demo mode: switched on and off, with a luminosity that starts at 0 and
// changes only when an item sets it.
class LightSensorCouple : public GSensorCouple, public Rozodu::JILbkLigtingSensor
{
    Q_OBJECT
public:
    LightSensorCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                      Synchronizer::INavoManager* manager, const QSharedPointer<HistoryCouple>& history);
    ~LightSensorCouple() override;

    QVector<Rozodu::SynItem*> initialRozodu() override;
    QVector<Synchronizer::Variable> initialVariables() override;

    unsigned short currentLuminosity() const override { return m_luminosity.value; }

private:
    Rozodu::LbkFUnit<unsigned short> m_luminosity;
};

} // namespace Vesk::Orvel::Logic::Entities

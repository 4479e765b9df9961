#pragma once

#include "entities/lighting/simulated/GColourLightCouple.h"
#include "model/attributes/TunableWhiteLightAttributes.h"
#include "packets/interfaces/simulated/lighting/JILbkOn.h"
#include "packets/interfaces/simulated/lighting/JILbkTWDimmer.h"

namespace Vesk::Orvel::Logic::Entities {

class HistoryCouple;

// The tunable-white light of demo mode: on, level and colour temperature, the pair of level
// and temperature as scene value. Commands and the start draw stay inside the attributes'
// limits; a light without attributes reads every limit as 0 and stays dark, as the live one.
class TunableWhiteLightCouple
    : public GColourLightCouple<Zir::TunableWhiteLightAttributes, QTWPair, unsigned short>,
      public Rozodu::JILbkOn,
      public Rozodu::JILbkTWDimmer
{
    Q_OBJECT
public:
    TunableWhiteLightCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                            Synchronizer::INavoManager* manager, QSharedPointer<HistoryCouple> history);
    ~TunableWhiteLightCouple() override;

    int lowerLimit() const;
    int upperLimit() const;
    int warmestColor() const;
    int coolestColor() const;

    // Level 0 at the warmest colour; the upper limit at the coolest.
    QTWPair minValue() const override;
    QTWPair maxValue() const override;
    QVariant rand() const override;

    bool on() const override { return m_onUnit.value; }
    unsigned char level() const override { return m_levelUnit.value; }
    unsigned char groupLevel() const override { return m_groupUnit.value; }
    unsigned short temperature() const override { return m_colourUnit.value; }

protected:
    // Not above the lower limit is off (on purpose unlike the live light's "below"); above the
    // upper limit is the upper limit.
    int levelWithinLimits(int level) const override;
    void colourWithinLimits(QTWPair& next) const override;
};

} // namespace Vesk::Orvel::Logic::Entities

#pragma once

#include "entities/lighting/simulated/GColourLightCouple.h"
#include "model/attributes/BasicLightAttributes.h"
#include "packets/interfaces/simulated/lighting/JILbkOn.h"
#include "packets/interfaces/simulated/lighting/JILbkRGBDimmer.h"

namespace Vesk::Orvel::Logic::Entities {

class HistoryCouple;

// The RGB light of demo mode: on, level and colour, the pair of level and colour as scene
// value. It starts on, at a random level of 90 to 100 and a bright random colour, and records
// every item command in the demo journal. It keeps the meta-object of its bases.
class RgbLightCouple : public GColourLightCouple<Zir::BasicLightAttributes, QRGBPair, QRGBBase>,
                       public Rozodu::JILbkOn,
                       public Rozodu::JILbkRGBDimmer
{
public:
    RgbLightCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                   Synchronizer::INavoManager* manager, QSharedPointer<HistoryCouple> history);
    ~RgbLightCouple() override;

    bool on() const override { return m_onUnit.value; }
    unsigned char level() const override { return m_levelUnit.value; }
    unsigned char groupLevel() const override { return m_groupUnit.value; }
    QRGBBase color() const override { return m_colourUnit.value; }
};

} // namespace Vesk::Orvel::Logic::Entities

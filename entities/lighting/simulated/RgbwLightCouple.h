#pragma once

#include "entities/lighting/simulated/GColourLightCouple.h"
#include "model/attributes/BasicLightAttributes.h"
#include "packets/interfaces/simulated/lighting/JILbkOn.h"
#include "packets/interfaces/simulated/lighting/JILbkRGBWDimmer.h"

namespace Vesk::Orvel::Logic::Entities {

class HistoryCouple;

// The RGBW light of demo mode: on, level, colour and white, the three as scene value. A
// colour-dimmed one is lit only while both its colour and its white are. It starts on, at a
// random level of 90 to 100, bright random channels and white, and records every item command
// in the demo journal.
class RgbwLightCouple : public GColourLightCouple<Zir::BasicLightAttributes, QRGBWData, QRGBWhite>,
                        public Rozodu::JILbkOn,
                        public Rozodu::JILbkRGBWDimmer
{
    Q_OBJECT
public:
    RgbwLightCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                    Synchronizer::INavoManager* manager, QSharedPointer<HistoryCouple> history);
    ~RgbwLightCouple() override;

    bool on() const override { return m_onUnit.value; }
    unsigned char level() const override { return m_levelUnit.value; }
    unsigned char groupLevel() const override { return m_groupUnit.value; }
    QRGBWhite color() const override { return m_colourUnit.value; }
};

} // namespace Vesk::Orvel::Logic::Entities

#include "entities/lighting/simulated/RgbwLightCouple.h"

#include "entities/core/history/HistoryCouple.h"
#include "sync/session/INavoManager.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

using R = Rozodu::ClassId;

const ColourLightLayout kLayout{R::RgbwLight_On, R::RgbwLight_BrightnessLevel, R::RgbwLight_GroupLevel,
                                R::RgbwLight_Color,
                                /*on*/ 0, /*off*/ 1, /*level*/ 3, /*group level*/ 9, /*colour*/ 5,
                                /*group on*/ 7, /*group off*/ 8,
                                /*on state*/ 2, /*level state*/ 4, /*colour state*/ 6};

} // namespace

RgbwLightCouple::RgbwLightCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                                 Synchronizer::INavoManager* manager, QSharedPointer<HistoryCouple> history)
    : GColourLightCouple(record, providers, manager, std::move(history), kLayout, simpleRecipe(record))
{
    start(manager);
}

RgbwLightCouple::~RgbwLightCouple() = default;

} // namespace Vesk::Orvel::Logic::Entities

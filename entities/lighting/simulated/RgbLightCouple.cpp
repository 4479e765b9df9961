#include "entities/lighting/simulated/RgbLightCouple.h"

#include "entities/core/history/HistoryCouple.h"
#include "sync/session/INavoManager.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

using R = Rozodu::ClassId;

// The live light's legacy indices: commands in the order the twin subscribes them, then the
// states it answers with.
const ColourLightLayout kLayout{R::RgbLight_On, R::RgbLight_BrightnessLevel, R::RgbLight_GroupLevel, R::RgbLight_Color,
                                /*on*/ 0, /*off*/ 1, /*level*/ 7, /*group level*/ 9, /*colour*/ 3,
                                /*group on*/ 5, /*group off*/ 6,
                                /*on state*/ 2, /*level state*/ 8, /*colour state*/ 4};

} // namespace

RgbLightCouple::RgbLightCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                               Synchronizer::INavoManager* manager, QSharedPointer<HistoryCouple> history)
    : GColourLightCouple(record, providers, manager, std::move(history), kLayout, simpleRecipe(record))
{
    start(manager);
}

RgbLightCouple::~RgbLightCouple() = default;

} // namespace Vesk::Orvel::Logic::Entities

/*
 * Gives the shared colour-light base the RGB layout and the recipe worked out from the record;
 * what the light does beyond that comes from GColourLightCouple.
 */
#include "entities/lighting/simulated/RgbLightCouple.h"

#include "entities/core/history/HistoryCouple.h"
#include "sync/session/INavoManager.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

constexpr ColourLightLayout kRgbLayout = ColourLightLayout::of<LightLayout::RgbLight>();

} // namespace

RgbLightCouple::RgbLightCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                               Synchronizer::INavoManager* manager, QSharedPointer<HistoryCouple> history)
    : GColourLightCouple(record, providers, manager, std::move(history), kRgbLayout, simpleRecipe(record))
{
    // Any virtual call start makes from this body already reaches this class's overrides, which it
    // could not do from the base constructor.
    start(manager);
}

RgbLightCouple::~RgbLightCouple() = default;

} // namespace Vesk::Orvel::Logic::Entities

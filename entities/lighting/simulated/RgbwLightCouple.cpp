/*
 * Gives the shared colour-light base the RGBW layout, with the recipe worked out from the record
 * as for the RGB light; the remaining behaviour comes from GColourLightCouple.
 */
#include "entities/lighting/simulated/RgbwLightCouple.h"

#include "entities/core/history/HistoryCouple.h"
#include "sync/session/INavoManager.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

constexpr ColourLightLayout kRgbwLayout = ColourLightLayout::of<LightLayout::RgbwLight>();

} // namespace

RgbwLightCouple::RgbwLightCouple(const Zir::Enginery* record, QVector<QSharedPointer<ProviderShell>>& providers,
                                 Synchronizer::INavoManager* manager, QSharedPointer<HistoryCouple> history)
    : GColourLightCouple(record, providers, manager, std::move(history), kRgbwLayout, simpleRecipe(record))
{
    // Comes after the base is complete, so any virtual call start makes ends at this class and not
    // at the base version.
    start(manager);
}

RgbwLightCouple::~RgbwLightCouple() = default;

} // namespace Vesk::Orvel::Logic::Entities

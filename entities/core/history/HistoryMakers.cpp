/*
 * Holds the one set of history makers that the process shares and defines the destructors of the
 * abstract history interfaces.
 */
#include "entities/core/history/HistoryMakers.h"

#include "entities/core/history/IHistoryLbkResource.h"
#include "entities/core/history/IJournalAssistantMgr.h"
#include "entities/core/history/IJournalAssistantStorage.h"

namespace Vesk::Orvel::Logic::Entities {

namespace {

HistoryMakers& makers()
{
    // Built on the first call, so reading before registration yields a set of empty makers.
    static HistoryMakers instance;
    return instance;
}

} // namespace

IJournalAssistantMgr::~IJournalAssistantMgr() = default;

IJournalAssistantStorage::~IJournalAssistantStorage() = default;

IHistoryLbkResource::~IHistoryLbkResource() = default;

void setHistoryMakers(const HistoryMakers& value)
{
    // Replaces the whole set: a maker left empty in value also removes one registered earlier.
    makers() = value;
}

const HistoryMakers& historyMakers()
{
    return makers();
}

} // namespace Vesk::Orvel::Logic::Entities

#include "history/HistoryRegistration.h"

#include "entities/core/history/HistoryMakers.h"
#include "history/journal/JournalAssistant.h"
#include "history/journal/JournalAssistantStorage.h"

namespace Vesk::Orvel::Logic::Entities {

void registerHistoryMakers()
{
    // setHistoryMakers replaces every maker at once, so the set starts from the registered one:
    // the resource maker stays as it is. The simulated journal sets makers.resource here, before
    // the one call below.
    HistoryMakers makers = historyMakers();
    makers.storage = [](QObject* parent) -> IJournalAssistantStorage* { return new JournalAssistantStorage(parent); };
    makers.assistant = [](QObject* view, IEntity* entity, Synchronizer::PendingSession* session,
                          Rozodu::ClassId::Enum journal) { return new JournalAssistant(view, entity, session, journal); };
    setHistoryMakers(makers);
}

} // namespace Vesk::Orvel::Logic::Entities

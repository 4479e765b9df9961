#include "history/HistoryRegistration.h"

#include "entities/core/history/HistoryMakers.h"
#include "history/demo/HistoryLbkResource.h"
#include "history/journal/JournalAssistant.h"
#include "history/journal/JournalAssistantStorage.h"
#include "history/demo/EngLbkResource.h"
#include "history/demo/SubgLbkResource.h"
#include "sync/loader/CvpDataLoader.h"

// Q_INIT_RESOURCE names a function in the global namespace: the demo series under ":/JSONs".
static void initDemoSeriesQrc()
{
    Q_INIT_RESOURCE(demoseries);
}

namespace Vesk::Orvel::Logic::Entities {

void registerHistoryMakers()
{
    initDemoSeriesQrc();
    // The series files are read on the archive loader's thread, before the twins exist.
    Synchronizer::CvpDataLoader::registerDemoSeriesLoader(&TmpSensorLbkResource::loadAnnualVector);
    Synchronizer::CvpDataLoader::registerDemoSeriesLoader(&GLightingLbkResource::loadAnnualVector);
    Synchronizer::CvpDataLoader::registerDemoSeriesLoader(&SubgLbkResource::loadAnnualVectors);
    // setHistoryMakers replaces every maker at once, so the set starts from the registered one
    // and fills in all of this layer's makers before the one call below.
    HistoryMakers makers = historyMakers();
    makers.storage = [](QObject* parent) -> IJournalAssistantStorage* { return new JournalAssistantStorage(parent); };
    makers.assistant = [](QObject* view, IEntity* entity, Synchronizer::PendingSession* session,
                          Rozodu::ClassId::Enum journal) { return new JournalAssistant(view, entity, session, journal); };
    makers.resource = [](HistoryCouple* couple, const QMap<int, QPair<int, int>>& entries) -> IHistoryLbkResource* {
        return new HistoryLbkResource(couple, entries);
    };
    setHistoryMakers(makers);
}

} // namespace Vesk::Orvel::Logic::Entities

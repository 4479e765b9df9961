// One poll result of 200 meetings in each of a room's two calendars merged into the bookable
// resource (both maps and the list of bookings) against building the 400 plain records from the
// same answers, side by side in one run; and a second, identical result against the first, which
// changes nothing and should cost little more than the plain build.
#include "SideBySide.h"

#include "app/settings/CoreOptions.h"
#include "entities/core/base/CoworkingEventData.h"
#include "entities/hardware/live/EwsResourceObject.h"
#include "entities/meeting/ews/EwsDemoObject.h"
#include "entities/meeting/rooms/CoworkingResObject.h"
#include "model/Enginery.h"
#include "model/Manager.h"
#include "model/Provider.h"
#include "support/RecordingNavoManager.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QLoggingCategory>
#include <QTimeZone>

#include <memory>
#include <vector>

using namespace Vesk::Orvel;
namespace E = Vesk::Orvel::Logic::Entities;

namespace {

constexpr int kMeetings = 200;
constexpr double kMergeGoal = 3.0;
constexpr double kAgainGoal = 1.5;

// Fills a record from JSON and hands ownership to the caller, who has to keep it: Room passes the
// entities only raw pointers to these records.
template<class R>
std::unique_ptr<R> record(const QJsonObject& object)
{
    auto out = std::make_unique<R>();
    out->fill(object);
    return out;
}

// Builds one calendar's answer. UID, ChangeKey and times depend on the index alone, so two calls
// with different prefixes describe the same meetings and differ only in Id: meeting 7 is uid-7 in
// both, but own-7 in one and room-7 in the other. The merge is expected to pair them into one
// booking.
QJsonObject calendar(const char* prefix)
{
    QJsonArray items;
    const QDateTime day(QDate(2026, 5, 4), QTime(8, 0), QTimeZone::utc());
    for (int i = 0; i < kMeetings; ++i) {
        // Starts are 3 minutes apart and meetings last 30, so neighbours overlap: meeting 0 runs
        // 08:00 to 08:30 and meeting 10 is the first to start after it has ended. The last, 199,
        // starts at 17:57 UTC, which keeps the whole set within one day.
        const QDateTime start = day.addSecs(i * 180);
        items.append(QJsonObject{
            {"IsMeeting", true}, {"UID", QStringLiteral("uid-%1").arg(i)}, {"Id", QStringLiteral("%1-%2").arg(prefix).arg(i)},
            {"ChangeKey", QStringLiteral("ck-%1").arg(i)}, {"Start", start.toString(Qt::ISODateWithMs)},
            {"End", start.addSecs(1800).toString(Qt::ISODateWithMs)}, {"Subject", QStringLiteral("Meeting %1").arg(i)},
            {"LegacyFreeBusyStatus", "Busy"}, {"IsCancelled", false}, {"MyResponseType", "Organizer"},
            {"Organizer", QJsonObject{{"Mailbox", QJsonObject{{"Name", "Org"}, {"EmailAddress", "org@corp.example"}}}}}});
    }
    return QJsonObject{{"Items", items}};
}

// Holds one room with its mailbox and manager, plus the two answers both sides read. Whether
// merge() meets an empty resource or a filled one depends only on whether fresh() ran before it.
struct Room
{
    Room()
    {
        managerRecord = record<Zir::Manager>(
            QJsonObject{{"id", 4}, {"key", QUuid::createUuid().toString(QUuid::WithoutBraces)}, {"name", "mail"},
                        {"type", "Ews"}, {"serverID", 1},
                        {"attributes", QJsonObject{{"login", "demo"}, {"domain", "demo.invalid"}, {"pollRate", 30000}}}});
        mailboxRecord = record<Zir::Provider>(
            QJsonObject{{"id", 31}, {"key", QUuid::createUuid().toString(QUuid::WithoutBraces)}, {"name", "Aurora"},
                        {"type", "EwsRoom"}, {"managerID", 4}, {"attributes", QJsonObject{{"alias", "Aurora"}}}});
        mailbox = QSharedPointer<E::EwsResourceObject>::create(mailboxRecord.get(), &session);
        E::ManagerShell::Providers providers{mailbox};
        manager = QSharedPointer<E::EwsDemoObject>::create(managerRecord.get(), providers, &session, options);
        // The manager takes the mailbox in its constructor, so the link back can be set only once
        // both exist.
        mailbox->setZirParent(manager);
        roomRecord = record<Zir::Enginery>(QJsonObject{{"id", 64}, {"key", QUuid::createUuid().toString()},
                                                       {"name", "Aurora"}, {"type", "MeetingRoom"}});
        fresh();
    }
    ~Room()
    {
        // The resource was built on the mailbox, so it goes first, and the parent link is cleared
        // while mailbox and manager are both still alive.
        resource.reset();
        mailbox->setZirParent({});
    }

    void fresh()
    {
        // Destroys the old resource before the new one is constructed. Assignment alone would
        // build the second while the first still existed on the same record and session.
        resource.reset();
        resource = std::make_unique<E::CoworkingResObject>(roomRecord.get(), E::EngineryShell::Providers{mailbox}, &session);
    }

    void merge() { resource->fillData(true, personal, own, {}); }

    // The records alone, read from the same answers into the same zone.
    void plain()
    {
        const QTimeZone zone = manager->timeZone();
        std::vector<E::CoworkingEventData> records;
        // Room for all 400 records up front, so the plain side's time includes no regrowth of the
        // vector.
        records.reserve(2 * kMeetings);
        for (const QJsonObject* answer : {&personal, &own}) {
            for (const QJsonValue value : answer->value("Items").toArray()) {
                const QJsonObject item = value.toObject();
                E::CoworkingEventData data;
                data.start = QDateTime::fromString(item.value("Start").toString(), Qt::ISODateWithMs).toTimeZone(zone);
                data.end = QDateTime::fromString(item.value("End").toString(), Qt::ISODateWithMs).toTimeZone(zone);
                data.subject = item.value("Subject").toString();
                data.legacyFreeBusyStatus = item.value("LegacyFreeBusyStatus").toString();
                data.isCancelled = item.value("IsCancelled").toBool();
                data.myResponseType = item.value("MyResponseType").toString();
                const QJsonObject mailbox = item.value("Organizer").toObject().value("Mailbox").toObject();
                data.organizer.name = mailbox.value("Name").toString();
                data.organizer.email = mailbox.value("EmailAddress").toString();
                records.push_back(std::move(data));
            }
        }
        // Keeps the compiler from discarding records that nothing else reads.
        benchmark::DoNotOptimize(records.data());
        built += int(records.size());
    }

    // Members are destroyed in reverse order, so the entities below go before the records, session
    // and options they were given.
    System::CoreOptions options;
    BelvoTest::RecordingNavoManager session;
    std::unique_ptr<Zir::Manager> managerRecord;
    std::unique_ptr<Zir::Provider> mailboxRecord;
    std::unique_ptr<Zir::Enginery> roomRecord;
    QSharedPointer<E::EwsResourceObject> mailbox;
    QSharedPointer<E::EwsDemoObject> manager;
    std::unique_ptr<E::CoworkingResObject> resource;
    // Built once with the Room, so generating the JSON is not part of either side's work. Mind the
    // prefixes: `personal` carries the own- Ids and `own` the room- Ids.
    const QJsonObject personal = calendar("own");
    const QJsonObject own = calendar("room");
    long long built = 0;
};

void BM_Merge(benchmark::State& state)
{
    Room room;
    // fresh() is handed over apart from merge(), so that a merge can start from an empty resource.
    // The plain side needs no such step, as it fills a new vector on each call.
    BelvoBench::sideBySideRounds(state, {{"merge", [&] { room.fresh(); }, [&] { room.merge(); }},
                                         {"plain", {}, [&] { room.plain(); }}});
    // One booking per meeting, with both records.
    if (room.resource->events().size() != kMeetings || !room.resource->events().first()->personalRecord()
        || !room.resource->events().first()->resourceRecord())
        state.SkipWithError("the merge lost a booking");
    BelvoBench::checkGoal(state, "first result", "merge/plain", kMergeGoal);
}

void BM_Again(benchmark::State& state)
{
    Room room;
    // Fills the resource once beforehand, so every merge in the comparison repeats a result it
    // already holds.
    room.merge();
    QObject counting;
    int listChanges = 0;
    // Connected after that first merge, whose own list change must not be counted.
    QObject::connect(room.resource.get(), &E::CoworkingResObject::eventsChanged, &counting, [&] { ++listChanges; });
    BelvoBench::sideBySide(state, {{"again", [&] { room.merge(); }}, {"plain", [&] { room.plain(); }}});
    if (listChanges != 0 || room.resource->events().size() != kMeetings)
        state.SkipWithError("an identical result changed the list");
    BelvoBench::checkGoal(state, "identical result", "again/plain", kAgainGoal);
}

BENCHMARK(BM_Merge)->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_Again)->Unit(benchmark::kMillisecond)->Iterations(60);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Set before anything runs, since log output from the entities would otherwise count towards
    // the merge time.
    QLoggingCategory::setFilterRules(QStringLiteral("belvo.*.debug=false\nbelvo.entities.meeting.info=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    BelvoBench::printGoals();
    return 0;
}

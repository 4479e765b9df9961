// One calendar poll of 50 meeting rooms (three seeded meetings each) on the demo mail manager,
// against the same scheduler calls and dispatches in a bare loop, side by side in one run. A poll
// runs on the GUI thread from start to end, so its time is also how long it blocks that thread.
#include "MeetingBench.h"
#include "SideBySide.h"

#include "app/settings/CoreOptions.h"
#include "entities/hardware/live/EwsResourceObject.h"
#include "entities/meeting/ews/EwsDemoObject.h"
#include "model/Manager.h"
#include "model/Provider.h"
#include "support/RecordingNavoManager.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <memory>
#include <vector>

using namespace Vesk::Orvel;
namespace E = Vesk::Orvel::Logic::Entities;

namespace {

constexpr int kRooms = 50;
constexpr double kPollGoal = 1.5;

using MeetingBench::CountingHandler;
using MeetingBench::record;

struct Calendar
{
    Calendar()
    {
        managerRecord = record<Zir::Manager>(
            QJsonObject{{"id", 4}, {"key", QUuid::createUuid().toString(QUuid::WithoutBraces)}, {"name", "mail"},
                        {"type", "Ews"}, {"serverID", 1},
                        {"attributes", QJsonObject{{"login", "demo"}, {"domain", "demo.invalid"}, {"pollRate", 30000}}}});
        // Names that seed three meetings each.
        for (int i = 1; int(names.size()) < kRooms; ++i) {
            const QString name = QStringLiteral("Room %1").arg(i);
            if (E::EwsDemoObject::seededMeetings(name) == 3)
                names.push_back(name);
        }
        int id = 100;
        for (const QString& name : names) {
            providerRecords.push_back(record<Zir::Provider>(
                QJsonObject{{"id", ++id}, {"key", QUuid::createUuid().toString(QUuid::WithoutBraces)},
                            {"name", name}, {"type", "EwsRoom"}, {"managerID", 4},
                            {"attributes", QJsonObject{{"alias", name}}}}));
            providers.append(QSharedPointer<E::EwsResourceObject>::create(providerRecords.back().get(), &session));
        }
        manager = QSharedPointer<E::EwsDemoObject>::create(managerRecord.get(), providers, &session, options);
        for (const auto& provider : providers) {
            provider.staticCast<E::EwsResourceObject>()->setZirParent(manager);
            handlers.push_back(std::make_unique<CountingHandler>());
            manager->subscribe(provider->key(), handlers.back().get());
        }
        // The first poll resolves the aliases; later ones find them resolved, as in a running project.
        manager->dumper().startFilling();
        QCoreApplication::processEvents();
    }

    ~Calendar()
    {
        manager->dumper().stopFilling();
        for (const auto& provider : providers)
            provider.staticCast<E::EwsResourceObject>()->setZirParent({});
    }

    void poll() { QMetaObject::invokeMethod(&manager->dumper(), "fillData"); }

    // The calls a poll makes of the manager, without the poller.
    void bare()
    {
        const auto window = E::EwsEventsDumper::window(QDateTime::currentDateTime(), manager->timeZone());
        int err = -1;
        manager->getDgroupMembers();
        const QSet<QUuid> keys = manager->dispatchKeys();
        QSet<QString> locations;
        for (const QString& name : names)
            locations.insert(name);
        const QJsonObject folders = manager->foldersFindObject({}, QString(), &err);
        const QJsonObject found =
            manager->eventsFindObject(folders.value("Items").toArray(), window.first, window.second, locations, &err);
        manager->eventsDumpObject(found.value("Items").toArray(), false, &err);
        const QJsonObject none{{"Items", QJsonArray()}};
        for (const auto& provider : providers) {
            const QPair<QString, QString> pair = manager->resourcePair(provider->key());
            const QJsonObject own = manager->foldersFindObject({pair.second}, QString(), &err);
            const QJsonObject items =
                manager->eventsFindObject(own.value("Items").toArray(), window.first, window.second, {}, &err);
            const QJsonObject resource = manager->eventsDumpObject(items.value("Items").toArray(), false, &err);
            manager->dispatch(provider->key(), err == 0, none, resource, {});
        }
        Q_UNUSED(keys);
    }

    System::CoreOptions options;
    BelvoTest::RecordingNavoManager session;
    std::unique_ptr<Zir::Manager> managerRecord;
    std::vector<std::unique_ptr<Zir::Provider>> providerRecords;
    std::vector<QString> names;
    E::ManagerShell::Providers providers;
    QSharedPointer<E::EwsDemoObject> manager;
    std::vector<std::unique_ptr<CountingHandler>> handlers;
};

void BM_Poll(benchmark::State& state)
{
    Calendar calendar;
    BelvoBench::sideBySide(state, {{"poll", [&] { calendar.poll(); }}, {"bare", [&] { calendar.bare(); }}});
    long long items = 0;
    for (const auto& handler : calendar.handlers)
        items += handler->items;
    // Every room took its three meetings at every poll, the poller's and the loop's alike.
    if (items != (2 * state.iterations() + 1) * kRooms * 3)
        state.SkipWithError("a room missed its meetings");
    state.SetItemsProcessed(state.iterations() * kRooms);
    BelvoBench::checkGoal(state, "poll of 50 rooms", "poll/bare", kPollGoal);
}

BENCHMARK(BM_Poll)->Unit(benchmark::kMillisecond)->Iterations(40);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The poll's info lines would bury the table and time the log, not the poll.
    QLoggingCategory::setFilterRules(QStringLiteral("belvo.*.debug=false\nbelvo.entities.meeting.info=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    BelvoBench::printGoals();
    return 0;
}

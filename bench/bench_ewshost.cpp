// One calendar poll of ten meeting rooms on the web-services mail manager against the scripted
// mail server over TLS on loopback, against posting the same recorded request bodies with the
// request helper in a loop, side by side in one run: building the requests and parsing the
// answers should cost little beside the round trips.
#include "MeetingBench.h"
#include "SideBySide.h"

#include "app/net/Requests.h"
#include "app/settings/CoreOptions.h"
#include "entities/hardware/live/EwsResourceObject.h"
#include "entities/meeting/ews/EwsHostObject.h"
#include "model/Manager.h"
#include "model/Provider.h"
#include "support/EwsStandIn.h"
#include "support/RecordingNavoManager.h"
#include "support/TestCa.h"
#include "support/TrustedCa.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <memory>
#include <vector>

using namespace Vesk::Orvel;
namespace E = Vesk::Orvel::Logic::Entities;

namespace {

// Sets up a mail server with one meeting per room and a host object that polls it, then times that
// poll against plain posts. The constructor of Site polls twice and keeps the request bodies of
// the second poll, so both sides send the same requests to the same server. BM_Poll hands both
// sides to sideBySide and afterwards checks the delivered items and the failed posts, so a run
// that skipped work is reported as an error and not as a fast one.
constexpr int kRooms = 10;
// Limit for the poll/bare ratio: 12 ms of polling against 10 ms of bare posts sits exactly on it.
constexpr double kPollGoal = 1.2;
const QString kLogin = QStringLiteral("CORP\\bench");
const QString kPassword = QStringLiteral("bench-pw");

using MeetingBench::CountingHandler;
using MeetingBench::record;

// Member order matters: the records are declared before the providers and the manager, which are
// built on raw pointers to them, so the records are destroyed later.
struct Site
{
    Site() : trust(BelvoTest::TestCa::shared()), server(BelvoTest::TestCa::shared())
    {
        server.addAccount(kLogin, kPassword, QStringLiteral("bench@corp.example"));
        server.addMailbox(QStringLiteral("bench@corp.example"), QStringLiteral("Bench"));
        // Read once, so every meeting runs from 30 to 60 minutes after the same instant.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        // The id 4 here is the managerID that each room's record names below.
        managerRecord = record<Zir::Manager>(QJsonObject{
            {"id", 4}, {"key", QUuid::createUuid().toString(QUuid::WithoutBraces)}, {"name", "mail"}, {"type", "Ews"},
            {"serverID", 1},
            {"attributes", QJsonObject{{"url", server.url().toString()}, {"login", kLogin}, {"password", kPassword},
                                       {"domain", "corp.example"}, {"pollRate", 60000}, {"timeZoneIndex", 145}}}});
        // Incremented before use, so the ten rooms get the ids 101 to 110.
        int id = 100;
        for (int i = 1; i <= kRooms; ++i) {
            const QString name = QStringLiteral("Room %1").arg(i);
            const QString address = QStringLiteral("room%1@corp.example").arg(i);
            server.addMailbox(address, name);
            BelvoTest::EwsStandIn::Meeting meeting;
            meeting.subject = QStringLiteral("Stand-up %1").arg(i);
            meeting.start = now.addSecs(1800);
            meeting.end = now.addSecs(3600);
            meeting.location = name;
            meeting.organizer = QStringLiteral("bench@corp.example");
            meeting.organizerName = QStringLiteral("Bench");
            server.addMeeting(address, meeting);
            // Each record sits behind its own unique_ptr, so the pointer given to the resource
            // object stays valid when the vector grows.
            providerRecords.push_back(record<Zir::Provider>(
                QJsonObject{{"id", ++id}, {"key", QUuid::createUuid().toString(QUuid::WithoutBraces)},
                            {"name", name}, {"type", "EwsRoom"}, {"managerID", 4},
                            {"attributes", QJsonObject{{"alias", address}}}}));
            providers.append(QSharedPointer<E::EwsResourceObject>::create(providerRecords.back().get(), &session));
        }
        manager = QSharedPointer<E::EwsHostObject>::create(managerRecord.get(), providers, &session, options);
        for (const auto& provider : providers) {
            provider.staticCast<E::EwsResourceObject>()->setZirParent(manager);
            handlers.push_back(std::make_unique<CountingHandler>());
            manager->subscribe(provider->key(), handlers.back().get());
        }
        // The first poll resolves the mailboxes; the recorded one finds them resolved.
        manager->dumper().startFilling();
        QCoreApplication::processEvents();
        poll();
        // Drops the posts of the first poll, so that bodies holds the requests of one later poll
        // only.
        server.clear();
        poll();
        for (const auto& post : server.posts())
            bodies.push_back(post.body);
    }

    ~Site()
    {
        // Filling stops first, then each provider lets go of the manager, which was itself built
        // with these providers.
        manager->dumper().stopFilling();
        for (const auto& provider : providers)
            provider.staticCast<E::EwsResourceObject>()->setZirParent({});
    }

    // Invoked by name with the default connection type: the call runs to its end here if the
    // dumper lives in the calling thread, which the item count in BM_Poll relies on.
    void poll() { QMetaObject::invokeMethod(&manager->dumper(), "fillData"); }

    void bare()
    {
        const QUrl url = server.url(kLogin, kPassword);
        for (const QByteArray& body : bodies) {
            // Starts at a value other than 0, so a request that never sets it counts as a failure.
            int error = -1;
            delete Requests::httpRequest(url, body, "text/xml", nullptr, &error);
            if (error != 0)
                failures++;
        }
    }

    BelvoTest::TrustedCa trust;
    BelvoTest::EwsStandIn server;
    System::CoreOptions options;
    BelvoTest::RecordingNavoManager session;
    std::unique_ptr<Zir::Manager> managerRecord;
    std::vector<std::unique_ptr<Zir::Provider>> providerRecords;
    E::ManagerShell::Providers providers;
    QSharedPointer<E::EwsHostObject> manager;
    std::vector<std::unique_ptr<CountingHandler>> handlers;
    std::vector<QByteArray> bodies;
    int failures = 0;
};

void BM_Poll(benchmark::State& state)
{
    Site site;
    // The polls in the constructor may already have delivered items; only the growth from here on
    // is compared. With 15 iterations of 10 rooms it must be exactly 150.
    long long before = 0;
    for (const auto& handler : site.handlers)
        before += handler->items;
    BelvoBench::sideBySide(state, {{"poll", [&] { site.poll(); }}, {"bare", [&] { site.bare(); }}});
    long long items = 0;
    for (const auto& handler : site.handlers)
        items += handler->items;
    // Every room took its meeting at every poll, and every recorded body was answered.
    if (items - before != state.iterations() * kRooms || site.failures)
        state.SkipWithError("a room missed its meeting or a post failed");
    state.counters["requests_per_poll"] = double(site.bodies.size());
    state.SetItemsProcessed(state.iterations() * kRooms);
    BelvoBench::checkGoal(state, "web-services poll of 10 rooms", "poll/bare", kPollGoal);
}

// The fixed count spares the library its search for one, which would call BM_Poll, and so build a
// Site, several times.
BENCHMARK(BM_Poll)->Unit(benchmark::kMillisecond)->Iterations(15);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("belvo.*.debug=false\nbelvo.entities.meeting.info=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    BelvoBench::printGoals();
    return 0;
}

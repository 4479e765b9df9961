// The coworking table's once-a-second tick over 50 meeting rooms, each row's status and time to
// its next change worked out anew from the room's bookings of the day, against a Repeater of 50
// plain rows whose texts a timer's tick sets from the clock, side by side in one run inside the
// real application object with the shell's test host. The rooms are the meeting family's own,
// built by the live registry from records, their calendars filled through the handler interface
// the mail manager fills them through.
#include "ShellHostBench.h"

#include "bench/SideBySide.h"
#include "app/AppQml.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/meeting/BookingJson.h"
#include "entities/core/session/EntityCoreQml.h"
#include "entities/meeting/MeetingEntities.h"
#include "entities/meeting/MeetingQml.h"
#include "entities/meeting/rooms/CoworkingResObject.h"
#include "ui/controls/coworking/CoworkingControls.h"
#include "ui/scene/support/SceneProject.h"

#include <QDateTime>
#include <QQuickItem>

#include <benchmark/benchmark.h>

#include <memory>

namespace L = Vesk::Orvel::Logic;
namespace S = BelvoSceneTest;

namespace {

constexpr int kRooms = 50;
constexpr int kBookings = 8;  // per room
constexpr int kLocation = 1;
constexpr int kCoworking = 900;
const char kTable[] = "import QtQuick 2.15\nBar { width: 1400; height: 1000 }";

BelvoShellTest::ShellHost* host()
{
    return BelvoShellTest::ShellHost::instance();
}

// Every room booked for 40 minutes of each hour from three hours back on, shifted by its
// number, so that about two rooms in three are busy now and every free one has a next booking.
QJsonArray bookingsOf(int room, const QDateTime& now)
{
    QJsonArray items;
    const QDateTime first = now.addSecs(-3 * 3600 + room * 60);
    for (int n = 0; n < kBookings; ++n) {
        const QDateTime start = first.addSecs(n * 3600);
        items.append(MeetingTest::meeting(QStringLiteral("r%1-%2").arg(room).arg(n), start, start.addSecs(2400)));
    }
    return items;
}

struct Rooms
{
    Rooms()
    {
        QJsonArray members;
        for (int room = 1; room <= kRooms; ++room) {
            project.records().enginery(room, "MeetingRoom");
            project.records().named(room, QStringLiteral("Meeting room %1").arg(room));
            members.append(room);
        }
        project.records().subsystem(kCoworking, "Coworking", kLocation, members);
        project.location(S::location(kLocation, "Office", {S::view("front", {0, -800, 400}, {0, 0, 0}, {})}));
        project.classes([](L::Entities::EntityFactory& factory) {
            L::Entities::EntityFactory simulated(L::Entities::FactorySide::Simulated);
            L::Entities::registerMeetingEntities(factory, simulated);
        });
        project.build();
        const QDateTime now = QDateTime::currentDateTimeUtc();
        for (int room = 1; room <= kRooms; ++room) {
            auto* resource = qobject_cast<L::Entities::CoworkingResObject*>(project.registry()->getEnginery(room).data());
            if (!resource)
                return;
            resource->fillData(true, {}, MeetingTest::answer(bookingsOf(room, now)), {});
        }
        ready = true;
    }

    S::SceneProject project;
    bool ready = false;
};

} // namespace

static void BM_CoworkingTableTick(benchmark::State& state)
{
    Vesk::Orvel::Engine::Controls::registerCoworkingControls();
    // The project's and the rooms' types as QML reads them, which the shell's host leaves out.
    Vesk::Orvel::System::registerAppQmlTypes();
    L::Entities::registerEntityCoreQmlTypes();
    L::Entities::registerMeetingQmlTypes();
    Rooms rooms;
    if (!rooms.ready) {
        state.SkipWithError("the rooms were not built");
        return;
    }
    host()->setContextProperty(QStringLiteral("currentProject"), QVariant::fromValue<QObject*>(rooms.project.project()));
    std::unique_ptr<QQuickItem> table =
        createInShellHost(kTable, QUrl(QStringLiteral("qrc:/Classic/Duvovodaz/Coworking/CoworkingsTable/bench.qml")));
    // The yardstick: as many rows with as many texts, set on each tick from the clock alone.
    std::unique_ptr<QQuickItem> plain = createInShellHost(
        "import QtQuick 2.15\n"
        "Item { width: 1400; height: 1000\n"
        "    property alias ticker: ticker\n"
        "    Timer { id: ticker; interval: 1000 }\n"
        "    Column { Repeater { model: " + QByteArray::number(kRooms) + "\n"
        "        Item { width: 1400; height: 40\n"
        "            Text { text: 'Meeting room ' + index }\n"
        "            Text { id: status; x: 400 }\n"
        "            Text { id: time; x: 600 }\n"
        "            Text { x: 800; text: String(index % 12) }\n"
        "            Connections { target: ticker\n"
        "                function onTriggered() {\n"
        "                    status.text = index % 3 ? 'Busy' : 'Free'\n"
        "                    time.text = Qt.formatTime(new Date(), 'hh:mm:ss') } } } } } }",
        QUrl(QStringLiteral("qrc:/Classic/Duvovodaz/Coworking/CoworkingsTable/plain.qml")));
    if (!table || !plain) {
        state.SkipWithError("a table did not load");
        host()->setContextProperty(QStringLiteral("currentProject"), QVariant());
        return;
    }
    QObject* ticker = table->property("ticker").value<QObject*>();
    QObject* plainTicker = plain->property("ticker").value<QObject*>();
    // Ticks come from the rounds alone.
    ticker->setProperty("running", false);
    const auto tick = [](QObject* timer, QQuickItem* item) {
        return [timer, item] {
            QMetaObject::invokeMethod(timer, "triggered");
            settleWithoutDrawing(item);
        };
    };
    BelvoBench::sideBySide(state, {{"table", tick(ticker, table.get())}, {"rows", tick(plainTicker, plain.get())}});
    QObject* rows = table->findChild<QObject*>(QStringLiteral("rowRepeater"));
    state.counters["rooms"] = rows ? rows->property("count").toDouble() : 0;
    table.reset();
    plain.reset();
    host()->setContextProperty(QStringLiteral("currentProject"), QVariant());
}
BENCHMARK(BM_CoworkingTableTick)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runShellHostBenchmarks(argc, argv, BelvoShellTest::ShellHost::defaultDocument(),
                                  [] { return host() && host()->window(); });
}

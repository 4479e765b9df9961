// The 1D meeting-room time line made again as on each one-second tick, for a room with 40
// meetings over the coming twelve hours, and as when a refresh hands over new bookings, against a
// Repeater of as many plain rectangles given a new model the same way, in one run inside the real
// application object with the shell's test host.
#include "ShellHostBench.h"

#include "ui/controls/coworking/CoworkingControls.h"

#include <QDateTime>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kMeetings = 40;

BelvoShellTest::ShellHost* host()
{
    return BelvoShellTest::ShellHost::instance();
}

std::unique_ptr<QQuickItem> create(const QByteArray& qml)
{
    return createInShellHost(qml, QUrl(QStringLiteral("qrc:/Classic/Common/Interface1D/Duvovodaz/Coworking/Portrait/bench.qml")));
}

const QDateTime kNow(QDate(2026, 3, 5), QTime(7, 0));

// Ten-minute meetings eight minutes apart from 07:05 on, in a room as QML reads one: forty of them
// fill the twelve hours. Each round gets new bookings, as a calendar refresh hands them over.
QVariantMap room(int round)
{
    QVariantList events;
    for (int n = 0; n < kMeetings; ++n) {
        const QDateTime start = kNow.addSecs(300 + n * 1080);
        events << QVariantMap{{"uid", QStringLiteral("b%1-%2").arg(round).arg(n)},
                              {"start", start},
                              {"end", start.addSecs(600)},
                              {"isCancelled", false}};
    }
    return QVariantMap{{"valid", true}, {"events", events}};
}

// The pages' clock, set to a moment; the time line reads it through the time rules.
std::unique_ptr<QObject> makeClock()
{
    QQmlComponent component(host());
    component.setData("import QtQml 2.15\n"
                      "import \"qrc:/Classic/Duvovodaz/Coworking/cwUtils.js\" as CwUtils\n"
                      "QtObject { function set(ms) { CwUtils.setClock(function() { return new Date(ms) }) } }\n",
                      QUrl(QStringLiteral("qrc:/Classic/Duvovodaz/Coworking/benchclock.qml")));
    return std::unique_ptr<QObject>(component.create(host()->rootContext()));
}

void setClock(QObject* clock, const QDateTime& t)
{
    QMetaObject::invokeMethod(clock, "set", Q_ARG(QVariant, double(t.toMSecsSinceEpoch())));
}

// Laid out, and the items a replaced model left behind deleted, so that no round pays for the
// ones before it.
void settle(QQuickItem* item)
{
    settleWithoutDrawing(item);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The time line in the host's window with its clock at kNow; false, with the reason on the
// state, when either did not load.
struct TimeLine
{
    std::unique_ptr<QObject> clock = makeClock();
    std::unique_ptr<QQuickItem> item;

    bool load(benchmark::State& state)
    {
        Vesk::Orvel::Engine::Controls::registerCoworkingControls();
        item = create("import QtQuick 2.15\nTimeLine { width: 1800 }");
        if (!clock || !item) {
            state.SkipWithError("the time line did not load");
            return false;
        }
        setClock(clock.get(), kNow);
        return true;
    }
};

} // namespace

// A tick: the clock a second on, the same bookings, the line made again and scrolled to now.
static void BM_CoworkingTimeLinePerTick(benchmark::State& state)
{
    TimeLine line;
    if (!line.load(state))
        return;
    line.item->setProperty("room", room(0));
    settle(line.item.get());
    QObject* ticker = qvariant_cast<QObject*>(line.item->property("ticker"));
    int tick = 0;
    for (auto _ : state) {
        setClock(line.clock.get(), kNow.addSecs(++tick % 60));
        QMetaObject::invokeMethod(ticker, "triggered");
        settle(line.item.get());
    }
    state.counters["stretches"] = line.item->property("count").toInt();
}
BENCHMARK(BM_CoworkingTimeLinePerTick)->Unit(benchmark::kMillisecond);

// A refresh: new bookings of the same times handed over, the line made again.
static void BM_CoworkingTimeLineNewBookings(benchmark::State& state)
{
    TimeLine line;
    if (!line.load(state))
        return;
    int round = 0;
    for (auto _ : state) {
        line.item->setProperty("room", room(round++));
        settle(line.item.get());
    }
    state.counters["stretches"] = line.item->property("count").toInt();
}
BENCHMARK(BM_CoworkingTimeLineNewBookings)->Unit(benchmark::kMillisecond);

// The yardstick: a Repeater of plain rectangles, one per stretch of the line above, whose model
// is replaced the same way.
static void BM_RepeaterOfRectangles(benchmark::State& state)
{
    const int count = 2 * kMeetings + 1;
    std::unique_ptr<QQuickItem> row = create(
        "import QtQuick 2.15\n"
        "Row { width: 1800; height: 60; spacing: 4; property var entries: []\n"
        "    Repeater { model: parent.entries\n"
        "        delegate: Rectangle { width: modelData.size; height: 60; color: modelData.busy ? \"#FF4444\" : \"#29BF5A\" } } }");
    if (!row) {
        state.SkipWithError("the row did not load");
        return;
    }
    int round = 0;
    for (auto _ : state) {
        QVariantList entries;
        for (int n = 0; n < count; ++n)
            entries << QVariantMap{{"busy", n % 2 == 1}, {"size", 40 + (n + round) % 3}};
        ++round;
        row->setProperty("entries", entries);
        settle(row.get());
    }
    state.counters["stretches"] = count;
}
BENCHMARK(BM_RepeaterOfRectangles)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runShellHostBenchmarks(argc, argv, BelvoShellTest::ShellHost::defaultDocument(),
                                  [] { return host() && host()->window(); });
}

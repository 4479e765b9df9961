// The booking dial rebuilt as when its room's bookings are refreshed, with 40 bookings over the
// coming twelve hours, and the same bookings arriving on an empty dial, against a Repeater of 40
// plain arcs given a new model the same way, in one run inside the real application object with
// the shell's test host.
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

constexpr int kBookings = 40;

BelvoShellTest::ShellHost* host()
{
    return BelvoShellTest::ShellHost::instance();
}

std::unique_ptr<QQuickItem> create(const QByteArray& qml)
{
    return createInShellHost(qml, QUrl(QStringLiteral("qrc:/Classic/Duvovodaz/Coworking/bench.qml")));
}

const QDateTime kNow(QDate(2026, 3, 5), QTime(7, 0));

// Ten-minute bookings eight minutes apart from 07:05 on: forty of them fill the twelve hours the
// dial shows. Each rebuild gets new lists, as a calendar refresh hands over new bookings.
QVariantList bookings(int round)
{
    QVariantList list;
    for (int n = 0; n < kBookings; ++n) {
        const QDateTime start = kNow.addSecs(300 + n * 1080);
        list << QVariantMap{{"uid", QStringLiteral("b%1-%2").arg(round).arg(n)},
                            {"start", start},
                            {"end", start.addSecs(600)},
                            {"resourceLFBStatus", n % 4},
                            {"isCancelled", false}};
    }
    return list;
}

} // namespace

static void BM_CoworkingDialRebuild(benchmark::State& state)
{
    Vesk::Orvel::Engine::Controls::registerCoworkingControls();
    std::unique_ptr<QQuickItem> dial = create("import QtQuick 2.15\nCoworkingView { width: 600; height: 600 }");
    if (!dial) {
        state.SkipWithError("the dial did not load");
        return;
    }
    dial->setProperty("currentDate", kNow);
    int round = 0;
    for (auto _ : state) {
        dial->setProperty("cwEvents", bookings(round++));
        settleWithoutDrawing(dial.get());
    }
    state.counters["bookings"] = kBookings;
}
BENCHMARK(BM_CoworkingDialRebuild)->Unit(benchmark::kMillisecond);

// The same forty bookings arriving on an empty dial each time: every band made anew.
static void BM_CoworkingDialFromEmpty(benchmark::State& state)
{
    Vesk::Orvel::Engine::Controls::registerCoworkingControls();
    std::unique_ptr<QQuickItem> dial = create("import QtQuick 2.15\nCoworkingView { width: 600; height: 600 }");
    if (!dial) {
        state.SkipWithError("the dial did not load");
        return;
    }
    dial->setProperty("currentDate", kNow);
    int round = 0;
    for (auto _ : state) {
        dial->setProperty("cwEvents", QVariantList());
        settleWithoutDrawing(dial.get());
        dial->setProperty("cwEvents", bookings(round++));
        settleWithoutDrawing(dial.get());
    }
    state.counters["bookings"] = kBookings;
}
BENCHMARK(BM_CoworkingDialFromEmpty)->Unit(benchmark::kMillisecond);

// The yardstick: a Repeater of plain arcs, one per booking, whose model is replaced the same way.
static void BM_RepeaterOfArcs(benchmark::State& state)
{
    std::unique_ptr<QQuickItem> ring = create(
        "import QtQuick 2.15\nimport QtQuick.Shapes 1.15\n"
        "Item { width: 600; height: 600; property var entries: []\n"
        "    Repeater { model: parent.entries\n"
        "        delegate: Shape { anchors.fill: parent\n"
        "            ShapePath { strokeWidth: 20; strokeColor: modelData.resourceLFBStatus ? \"red\" : \"green\"; fillColor: \"transparent\"\n"
        "                PathAngleArc { centerX: 300; centerY: 300; radiusX: 250; radiusY: 250\n"
        "                    startAngle: index * 9; sweepAngle: 5 } } } } }");
    if (!ring) {
        state.SkipWithError("the ring did not load");
        return;
    }
    int round = 0;
    for (auto _ : state) {
        ring->setProperty("entries", bookings(round++));
        settleWithoutDrawing(ring.get());
    }
    state.counters["bookings"] = kBookings;
}
BENCHMARK(BM_RepeaterOfArcs)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runShellHostBenchmarks(argc, argv, BelvoShellTest::ShellHost::defaultDocument(),
                                  [] { return host() && host()->window(); });
}

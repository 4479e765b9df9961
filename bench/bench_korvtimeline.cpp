// The door screen's timeline rebuilt as on each clock tick, with 40 meetings in the rest of the
// day, against a Repeater of as many plain rectangles given a new model the same way, in one run
// inside the real application object with the shell's test host.
#include "ShellHostBench.h"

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
    return createInShellHost(qml, QUrl(QStringLiteral("qrc:/Classic/Common/KorvCity/bench.qml")));
}

const QDateTime kStart(QDate(2026, 3, 5), QTime(7, 0));

// Ten-minute meetings with five-minute gaps from 07:05 on: forty of them end at 17:00.
QVariantList meetings()
{
    QVariantList list;
    for (int n = 0; n < kMeetings; ++n) {
        const QDateTime start = kStart.addSecs(300 + n * 900);
        list << QVariantMap{{"subject", QStringLiteral("Meeting %1").arg(n)},
                            {"startTime", start},
                            {"endTime", start.addSecs(600)},
                            {"isCancelled", false}};
    }
    return list;
}

} // namespace

static void BM_KorvTimelinePerTick(benchmark::State& state)
{
    std::unique_ptr<QQuickItem> line = create("import QtQuick 2.15\nTimeLine { width: 1800 }");
    if (!line) {
        state.SkipWithError("the timeline did not load");
        return;
    }
    line->setProperty("meetings", meetings());
    int tick = 0;
    for (auto _ : state) {
        line->setProperty("now", kStart.addSecs(tick++ % 60));
        QMetaObject::invokeMethod(line.get(), "rebuild");
        settleWithoutDrawing(line.get());
    }
    state.counters["entries"] = line->property("model").toList().size();
}
BENCHMARK(BM_KorvTimelinePerTick)->Unit(benchmark::kMillisecond);

// The yardstick: a Repeater of plain rectangles, as many as the timeline has entries, whose
// model is replaced on every tick.
static void BM_RepeaterOfRectangles(benchmark::State& state)
{
    std::unique_ptr<QQuickItem> row = create(
        "import QtQuick 2.15\nRow { width: 1800; property var entries: []\n"
        "    Repeater { model: parent.entries; delegate: Rectangle { width: 20; height: 40; color: modelData.busy ? \"red\" : \"green\" } } }");
    if (!row) {
        state.SkipWithError("the row did not load");
        return;
    }
    for (auto _ : state) {
        QVariantList entries;
        for (int n = 0; n < 2 * kMeetings + 1; ++n)
            entries << QVariantMap{{"busy", n % 2 == 1}};
        row->setProperty("entries", entries);
        settleWithoutDrawing(row.get());
    }
    state.counters["entries"] = 2 * kMeetings + 1;
}
BENCHMARK(BM_RepeaterOfRectangles)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runShellHostBenchmarks(argc, argv, BelvoShellTest::ShellHost::defaultDocument(),
                                  [] { return host() && host()->window(); });
}

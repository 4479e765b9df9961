// The chart view's core over real chart sources (the chart tests' entity with its assistants,
// readers and writers, the answers handed over as the assistants' dispatch hands them), in one run
// under an X display:
//  (a) dataChanged of a chart with four graphs of 20,000 points, all inside its day window, and the
//      frame that follows, against a bare loop writing as many vertices into a QSGGeometry, side
//      by side in the same rounds. Target: at most 2 times the bare loop.
//  (b) The frame time while a chart with four graphs (20,000 points in any of its windows) slides
//      to the next day and back, against the same chart at rest. The slide is the chart's own
//      animation, stepped to 30 evenly spaced times per slide so that every step is one frame
//      timed from the step to its swap; at rest a frame is timed from the window's update to its
//      swap. The window is shown and draws on Qt Quick's basic loop, so a frame's whole work
//      (sync with the geometry, render, swap) is on the GUI thread; the swap does not wait. The
//      slide left to its own timer is counted too. Target: at most 1.5 times at rest.
//  (c) The search for the visible window over a graph's points, 10^6 against 10^5 points, at the
//      same 64 places of the chart's four-hour window in both. cropVisible is private, so it is
//      timed through updateVisible, which adds the value range of the 240 points in the window,
//      the same in both. Target: at most 2 times.
// Frames need a display: run under xvfb-run.
#include "ui/views/charts/ChartRig.h"

#include "EventWaits.h"
#include "SideBySide.h"
#include "app/settings/CoreOptions.h"
#include "support/TestHome.h"
#include "ui/shell/grid/OrvelUI.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QSGGeometry>
#include <QSurfaceFormat>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace ChartTest;

namespace {

constexpr int kGraphs = 4;
// A day of 20,000 points.
constexpr int kPoints = 20000;
constexpr qint64 kPointMs = 86400000 / kPoints;
// Answers of at most this many blocks, as pages come.
constexpr int kPage = 100000;
constexpr int kSmall = 100000;
constexpr int kLarge = 1000000;
constexpr int kPlaces = 64;
constexpr int kSlideSteps = 30;
constexpr int kSlideRounds = 6;
constexpr int kRestFrames = 30;

const char* const kTags[kGraphs] = {"co2", "humidity", "pressure", "noise"};
const QColor kColours[kGraphs] = {QColor("#6E65E5"), QColor("#E5656E"), QColor("#65E58E"), QColor("#E5C865")};

// A slow wave with a faster ripple, different for each graph, so that the areas cross.
double valueAt(int graph, int i)
{
    return 50 + 20 * graph + 15 * std::sin(i * 0.01 + graph) + 5 * std::sin(i * 0.37);
}

// `count` blocks of the graph's values from `start`, `stepMs` apart, handed over in pages.
void answerSeries(ChartAssistant* source, int graph, const QDateTime& start, qint64 stepMs, int count)
{
    for (int first = 0; first < count; first += kPage) {
        QVector<Blk> blocks;
        const int last = std::min(count, first + kPage);
        blocks.reserve(last - first);
        for (int i = first; i < last; ++i) {
            Blk b;
            b.time = start.addMSecs(qint64(i) * stepMs);
            b.avg = valueAt(graph, i);
            blocks.append(b);
        }
        Rig::answer(source, candles(blocks));
    }
}

// A rig with the sources shown and their writers' ticks stopped: a tick appends the present to
// every series and would make the chart read its points anew at a random moment.
QList<ChartAssistant*> showSources(Rig& rig, const QStringList& tags)
{
    QList<ChartAssistant*> sources;
    for (const QString& tag : tags)
        sources.append(rig.metric(tag));
    rig.view->setAssistants(sources);
    for (int i = 0; i < sources.size(); ++i)
        rig.view->show(i, Channel::AVERAGE, kColours[i % kGraphs]);
    for (ChartAssistant* source : qAsConst(sources)) {
        if (ChartDSrcWriter* writer = rig.view->writer(source))
            writer->setPause(true);
    }
    return sources;
}

// Vertices the chart writes for a graph: two for a line segment or four for a step, and six for
// the area under it, for every segment between two valid points inside the window.
int verticesOf(const Graph& g, bool straight)
{
    if (!g.hasVisibleData())
        return 0;
    int segments = 0;
    const auto& p = g.points();
    for (unsigned k = g.xMin(); k < g.xMax(); ++k)
        segments += p[int(k)].valid && p[int(k) + 1].valid;
    return segments * ((straight ? 2 : 4) + 6);
}

struct Bench
{
    std::unique_ptr<QQuickWindow> window;
    // (a), (b): both in the window, one visible at a time; (c): no window.
    std::unique_ptr<Rig> fresh;
    std::unique_ptr<Rig> sliding;
    std::unique_ptr<Rig> search;
    QDateTime freshDay;
    QDateTime slideDay;
    Graph* small = nullptr;
    Graph* large = nullptr;
    QDateTime searchStart;
    QByteArray renderer;

    void showOnly(Rig* rig)
    {
        fresh->view->setVisible(rig == fresh.get());
        sliding->view->setVisible(rig == sliding.get());
    }
};

Bench* g_bench = nullptr;

bool failed(const char* why)
{
    std::fprintf(stderr, "%s\n", why);
    return false;
}

double msSince(const QElapsedTimer& clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

// Runs the event loop until the window has swapped a frame; false after the timeout.
bool untilSwap(QQuickWindow* window, int timeoutMs = 10000)
{
    QEventLoop loop;
    bool swapped = false;
    const auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, &loop, [&] {
        swapped = true;
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(connection);
    return swapped;
}

// The two parts of every frame the window draws while watched, in ms: the sync, where the chart
// writes its geometry, and the render with the swap (the software rasteriser draws at the swap).
struct FrameParts
{
    std::vector<double> sync;
    std::vector<double> render;

    explicit FrameParts(QQuickWindow* window)
    {
        clock.start();
        m_connections = {QObject::connect(window, &QQuickWindow::beforeSynchronizing, window, [this] { syncAt = msSince(clock); },
                                          Qt::DirectConnection),
                         QObject::connect(window, &QQuickWindow::afterSynchronizing, window,
                                          [this] {
                                              syncedAt = msSince(clock);
                                              if (syncAt >= 0)
                                                  sync.push_back(syncedAt - syncAt);
                                          },
                                          Qt::DirectConnection),
                         QObject::connect(window, &QQuickWindow::frameSwapped, window,
                                          [this] {
                                              if (syncedAt >= 0)
                                                  render.push_back(msSince(clock) - syncedAt);
                                              syncAt = syncedAt = -1;
                                          },
                                          Qt::DirectConnection)};
    }
    ~FrameParts()
    {
        for (const auto& c : m_connections)
            QObject::disconnect(c);
    }
    FrameParts(const FrameParts&) = delete;
    FrameParts& operator=(const FrameParts&) = delete;

private:
    QElapsedTimer clock;
    double syncAt = -1;
    double syncedAt = -1;
    std::vector<QMetaObject::Connection> m_connections;
};

// The window's update to its swap, in ms; negative after the timeout.
double restFrame(QQuickWindow* window)
{
    QElapsedTimer clock;
    clock.start();
    window->update();
    return untilSwap(window) ? msSince(clock) : -1.0;
}

bool prepare(Bench& b)
{
    System::CoreOptions* options = GetCoreOptions();
    if (!options)
        return failed("no core options");
    b.window = std::make_unique<QQuickWindow>();
    b.window->setColor(Qt::black);
    b.window->resize(int(kWidth), int(kHeight));

    // (a): one day, every point inside the window.
    b.freshDay = local(2024, 3, 12);
    b.fresh = std::make_unique<Rig>();
    b.fresh->place(Interval::Day, b.freshDay);
    b.fresh->view->setGraphType(options->graphType());
    const QList<ChartAssistant*> freshSources = showSources(*b.fresh, {kTags[0], kTags[1], kTags[2], kTags[3]});
    for (int g = 0; g < kGraphs; ++g)
        answerSeries(freshSources[g], g, b.freshDay, kPointMs, kPoints);

    // (b): two days, the chart on the first.
    b.slideDay = local(2024, 3, 19);
    b.sliding = std::make_unique<Rig>();
    b.sliding->place(Interval::Day, b.slideDay);
    b.sliding->view->setGraphType(options->graphType());
    const QList<ChartAssistant*> slideSources = showSources(*b.sliding, {kTags[0], kTags[1], kTags[2], kTags[3]});
    for (int g = 0; g < kGraphs; ++g)
        answerSeries(slideSources[g], g, b.slideDay, kPointMs, 2 * kPoints);

    // (c): a minute apart, as the writers' step in a four-hour window of this width.
    b.searchStart = local(2023, 1, 2);
    b.search = std::make_unique<Rig>();
    b.search->place(Interval::Hour, b.searchStart);
    const QList<ChartAssistant*> searchSources = showSources(*b.search, {QStringLiteral("flow"), QStringLiteral("energy")});
    answerSeries(searchSources[0], 0, b.searchStart, 60000, kSmall);
    answerSeries(searchSources[1], 1, b.searchStart, 60000, kLarge);

    for (Rig* rig : {b.fresh.get(), b.sliding.get()}) {
        if (rig->view->graphs().size() != kGraphs)
            return failed("a chart without its four graphs");
        rig->view->setParentItem(b.window->contentItem());
        rig->view->setLineColor(QColor(60, 60, 60));
    }
    const QList<Graph*> searched = b.search->view->graphs();
    if (searched.size() != 2)
        return failed("the search chart without its two graphs");
    b.small = searched[0];
    b.large = searched[1];
    // The writers' own tail (the present) may follow the answered blocks.
    for (const auto& [graph, count] : {std::make_pair(b.small, kSmall), std::make_pair(b.large, kLarge)}) {
        if (graph->points().size() < count || graph->points().size() > count + 2) {
            std::fprintf(stderr, "a searched graph of %d points for %d blocks\n", int(graph->points().size()), count);
            return false;
        }
    }

    b.showOnly(b.fresh.get());
    b.window->show();
    if (!BelvoBench::waitFor([&] { return b.window->isExposed(); }, 10000))
        return failed("the window was never exposed");
    b.window->update();
    untilSwap(b.window.get());
    if (QOpenGLContext* context = b.window->openglContext(); context && context->makeCurrent(b.window.get())) {
        QOpenGLFunctions* gl = context->functions();
        b.renderer = QByteArray("GL_RENDERER ") + reinterpret_cast<const char*>(gl->glGetString(GL_RENDERER)) + ", GL_VERSION "
                     + reinterpret_cast<const char*>(gl->glGetString(GL_VERSION));
    } else {
        b.renderer = "no OpenGL context";
    }
    return true;
}

// ---- (a) new data and its frame ----

void BM_DataChangedAgainstBareVertices(benchmark::State& state)
{
    Bench& b = *g_bench;
    b.showOnly(b.fresh.get());
    Chart* chart = b.fresh->view.get();
    if (restFrame(b.window.get()) < 0) {
        state.SkipWithError("no frame came");
        return;
    }
    const bool straight = chart->graphType() == 0;
    const QList<Graph*> graphs = chart->graphs();
    int vertices = 0;
    int points = 0;
    for (const Graph* g : graphs) {
        vertices += verticesOf(*g, straight);
        points += int(g->xMax() - g->xMin()) + 1;
    }
    if (points < kGraphs * kPoints) {
        std::fprintf(stderr, "%d points inside the window\n", points);
        state.SkipWithError("the day's points are not all inside the window");
        return;
    }
    // The bare loop's positions: the same points, mapped once beforehand.
    std::vector<std::vector<QSGGeometry::Point2D>> mapped;
    for (const Graph* g : graphs) {
        std::vector<QSGGeometry::Point2D> xy;
        for (unsigned k = g->xMin(); k <= g->xMax(); ++k) {
            const GraphPoint& p = g->points()[int(k)];
            QSGGeometry::Point2D v;
            v.set(float(chart->timeToX(p.time)), float(chart->valToY(p.value, g->dataType())));
            xy.push_back(v);
        }
        mapped.push_back(std::move(xy));
    }
    const float h = float(chart->height());
    QSGGeometry geometry(QSGGeometry::defaultAttributes_Point2D(), vertices);
    int written = 0;
    double dataChangedMs = 0;
    std::vector<double> dataChangedTimes;
    bool lateFrame = false;
    // Only the chart's variant draws frames.
    FrameParts parts(b.window.get());
    BelvoBench::sideBySide(state, {{"chart",
                                    [&] {
                                        QElapsedTimer clock;
                                        clock.start();
                                        chart->dataChanged();
                                        dataChangedTimes.push_back(msSince(clock));
                                        lateFrame = lateFrame || !untilSwap(b.window.get());
                                    }},
                                   {"bare", [&] {
                                        QSGGeometry::Point2D* v = geometry.vertexDataAsPoint2D();
                                        for (const auto& xy : mapped) {
                                            for (size_t k = 0; k + 1 < xy.size(); ++k) {
                                                const QSGGeometry::Point2D& a = xy[k];
                                                const QSGGeometry::Point2D& c = xy[k + 1];
                                                if (straight) {
                                                    (v++)->set(a.x, a.y);
                                                    (v++)->set(c.x, c.y);
                                                } else {
                                                    (v++)->set(a.x, a.y);
                                                    (v++)->set(c.x, a.y);
                                                    (v++)->set(c.x, a.y);
                                                    (v++)->set(c.x, c.y);
                                                }
                                                (v++)->set(a.x, a.y);
                                                (v++)->set(a.x, h);
                                                (v++)->set(c.x, h);
                                                (v++)->set(a.x, a.y);
                                                (v++)->set(c.x, h);
                                                (v++)->set(c.x, straight ? c.y : a.y);
                                            }
                                        }
                                        written = int(v - geometry.vertexDataAsPoint2D());
                                        void* data = geometry.vertexData();
                                        benchmark::DoNotOptimize(data);
                                        benchmark::ClobberMemory();
                                    }}});
    if (lateFrame) {
        state.SkipWithError("a frame after dataChanged did not come");
        return;
    }
    if (written != vertices) {
        std::fprintf(stderr, "the bare loop wrote %d vertices for %d\n", written, vertices);
        state.SkipWithError("the bare loop wrote another number of vertices");
        return;
    }
    dataChangedMs = BelvoBench::medianOf(dataChangedTimes);
    const double chartMs = state.counters["chart_ms"].value;
    const double bareMs = state.counters["bare_ms"].value;
    const double syncMs = BelvoBench::medianOf(parts.sync);
    const double renderMs = BelvoBench::medianOf(parts.render);
    state.counters["dataChanged_ms"] = dataChangedMs;
    state.counters["sync_ms"] = syncMs;
    state.counters["render_ms"] = renderMs;
    std::printf("(a) %d graphs of %d points inside a day of %.0f px, %s, %d vertices: dataChanged and the next frame %.2f ms "
                "(dataChanged %.2f ms; the frame's sync writing the geometry %.2f ms, its render and swap %.2f ms), the bare "
                "loop writing as many vertices into a QSGGeometry %.3f ms: ratio %.1f (target <= 2); without the render "
                "and swap %.1f\n",
                kGraphs, kPoints, kWidth, straight ? "lines" : "steps", vertices, chartMs, dataChangedMs, syncMs, renderMs,
                bareMs, bareMs > 0 ? chartMs / bareMs : 0.0, bareMs > 0 ? (dataChangedMs + syncMs) / bareMs : 0.0);
    std::fflush(stdout);
}
BENCHMARK(BM_DataChangedAgainstBareVertices)->Unit(benchmark::kMillisecond)->Iterations(40);

// ---- (b) the frame time during a slide ----

// One slide to the next window (forward) or the previous one, its animation stepped to
// kSlideSteps even times, a frame each; the step to the swap of each, in ms.
bool steppedSlide(Bench& b, bool forward, std::vector<double>& frames)
{
    Chart* chart = b.sliding->view.get();
    XAxisAnimation* animation = chart->xAxisAnimation();
    const QDateTime target = forward ? b.slideDay.addDays(1) : b.slideDay;
    chart->slideGraph(forward);
    if (animation->state() != QAbstractAnimation::Running || animation->to() != target)
        return failed("the chart did not start its slide");
    // Held, so that only the steps below move it.
    animation->pause();
    for (int step = 1; step <= kSlideSteps; ++step) {
        QElapsedTimer clock;
        clock.start();
        animation->setCurrentTime(animation->duration() * step / kSlideSteps);
        if (!untilSwap(b.window.get()))
            return failed("no frame came during a slide");
        frames.push_back(msSince(clock));
    }
    animation->stop();
    return chart->fvd() == target || failed("the slide did not end at its target");
}

// One slide on the animation's own timer; the frames it drew and the time from one swap to the
// next.
bool freeSlide(Bench& b, bool forward, std::vector<double>& gaps, int& frames)
{
    Chart* chart = b.sliding->view.get();
    XAxisAnimation* animation = chart->xAxisAnimation();
    QEventLoop loop;
    QElapsedTimer clock;
    double lastSwap = -1;
    frames = 0;
    const auto connection = QObject::connect(b.window.get(), &QQuickWindow::frameSwapped, &loop, [&] {
        const double at = msSince(clock);
        if (lastSwap >= 0)
            gaps.push_back(at - lastSwap);
        lastSwap = at;
        ++frames;
        if (animation->state() == QAbstractAnimation::Stopped)
            loop.quit();
    });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    clock.start();
    chart->slideGraph(forward);
    if (animation->state() != QAbstractAnimation::Running) {
        QObject::disconnect(connection);
        return failed("the chart did not start its slide");
    }
    loop.exec();
    QObject::disconnect(connection);
    return animation->state() == QAbstractAnimation::Stopped || failed("the slide did not end");
}

void BM_SlideAgainstRest(benchmark::State& state)
{
    Bench& b = *g_bench;
    b.showOnly(b.sliding.get());
    Chart* chart = b.sliding->view.get();
    if (restFrame(b.window.get()) < 0) {
        state.SkipWithError("no frame came");
        return;
    }
    std::vector<double> slide;
    std::vector<double> rest;
    std::vector<double> gaps;
    std::vector<double> slideSync;
    std::vector<double> slideRender;
    std::vector<double> restSync;
    std::vector<double> restRender;
    const auto keep = [](const FrameParts& parts, std::vector<double>& sync, std::vector<double>& render) {
        sync.insert(sync.end(), parts.sync.begin(), parts.sync.end());
        render.insert(render.end(), parts.render.begin(), parts.render.end());
    };
    int freeFrames = 0;
    const auto restRound = [&] {
        FrameParts parts(b.window.get());
        for (int f = 0; f < kRestFrames; ++f) {
            const double ms = restFrame(b.window.get());
            if (ms < 0)
                return failed("no frame came at rest");
            rest.push_back(ms);
        }
        keep(parts, restSync, restRender);
        return true;
    };
    const auto visible = [&] {
        int n = 0;
        for (const Graph* g : chart->graphs())
            n += g->hasVisibleData() ? int(g->xMax() - g->xMin()) + 1 : 0;
        return n;
    };
    int shown = 0;
    for (auto _ : state) {
        for (int round = 0; round < kSlideRounds; ++round) {
            for (bool forward : {true, false}) {
                if (!restRound()) {
                    state.SkipWithError("a round did not complete");
                    return;
                }
                FrameParts parts(b.window.get());
                if (!steppedSlide(b, forward, slide)) {
                    state.SkipWithError("a slide did not complete");
                    return;
                }
                keep(parts, slideSync, slideRender);
                shown = std::max(shown, visible());
            }
        }
        int frames = 0;
        for (bool forward : {true, false}) {
            if (!freeSlide(b, forward, gaps, frames)) {
                state.SkipWithError("a slide on its own timer did not complete");
                return;
            }
            freeFrames += frames;
        }
    }
    if (chart->fvd() != b.slideDay) {
        state.SkipWithError("the chart did not come back to its first window");
        return;
    }
    const double slideMs = BelvoBench::medianOf(slide);
    const double restMs = BelvoBench::medianOf(rest);
    const double gapMs = BelvoBench::medianOf(gaps);
    state.counters["slide_ms"] = slideMs;
    state.counters["rest_ms"] = restMs;
    state.counters["slide/rest"] = restMs > 0 ? slideMs / restMs : 0.0;
    std::printf("(b) %d graphs, %d points in the window at rest, %d rounds of %d frames at rest and a slide of %d steps "
                "each way: frame median during the slide %.2f ms (sync %.2f ms, render and swap %.2f ms), at rest %.2f ms "
                "(sync %.2f ms, render and swap %.2f ms): ratio %.2f (target <= 1.5); the slide on its own timer drew %.1f "
                "frames per slide, %.2f ms from swap to swap\n",
                kGraphs, shown, kSlideRounds * 2, kRestFrames, kSlideSteps, slideMs, BelvoBench::medianOf(slideSync),
                BelvoBench::medianOf(slideRender), restMs, BelvoBench::medianOf(restSync), BelvoBench::medianOf(restRender),
                restMs > 0 ? slideMs / restMs : 0.0, freeFrames / 2.0, gapMs);
    std::fflush(stdout);
}
BENCHMARK(BM_SlideAgainstRest)->Unit(benchmark::kMillisecond)->Iterations(1);

// ---- (c) the visible window of a long series ----

void BM_VisibleWindowLargeAgainstSmall(benchmark::State& state)
{
    Bench& b = *g_bench;
    // The same relative places in both series.
    struct Place
    {
        QDateTime from;
        QDateTime to;
    };
    const auto placesOf = [&](int count) {
        std::vector<Place> places;
        for (int k = 0; k < kPlaces; ++k) {
            const QDateTime from = b.searchStart.addSecs(60 * (qint64(2 * k + 1) * count / (2 * kPlaces)));
            places.push_back({from, from.addSecs(14400)});
        }
        return places;
    };
    const std::vector<Place> smallPlaces = placesOf(kSmall);
    const std::vector<Place> largePlaces = placesOf(kLarge);
    unsigned shownSmall = 0;
    unsigned shownLarge = 0;
    const auto search = [](Graph* g, const std::vector<Place>& places, unsigned& shown) {
        shown = 0;
        for (const Place& place : places) {
            g->updateVisible(place.from, place.to);
            shown += g->xMax() - g->xMin();
        }
        benchmark::DoNotOptimize(shown);
    };
    BelvoBench::sideBySide(state, {{"large", [&] { search(b.large, largePlaces, shownLarge); }},
                                   {"small", [&] { search(b.small, smallPlaces, shownSmall); }}});
    // Four hours of minutes at each place, in both.
    if (shownSmall != shownLarge || shownLarge < unsigned(kPlaces) * 240) {
        std::fprintf(stderr, "%u and %u points in the windows\n", shownSmall, shownLarge);
        state.SkipWithError("the windows do not hold the same points");
        return;
    }
    const double largeUs = state.counters["large_ms"].value * 1000.0 / kPlaces;
    const double smallUs = state.counters["small_ms"].value * 1000.0 / kPlaces;
    std::printf("(c) the visible window (updateVisible) of a four-hour window of %u points: over %d points %.2f us, over %d "
                "points %.2f us: ratio %.2f (target <= 2)\n",
                shownLarge / kPlaces, kLarge, largeUs, kSmall, smallUs, smallUs > 0 ? largeUs / smallUs : 0.0);
    std::fflush(stdout);
}
BENCHMARK(BM_VisibleWindowLargeAgainstSmall)->Unit(benchmark::kMillisecond)->Iterations(500);

// The frames' platform settings: the X display when there is one (else offscreen, with a word on
// stderr that the figures need one), every frame's work on the GUI thread, no idle wait before a
// frame and no wait for a swap.
void drawFramesOnX()
{
    const bool display = !qEnvironmentVariableIsEmpty("DISPLAY");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", display ? "xcb" : "offscreen");
    if (!display)
        std::fprintf(stderr, "bench_charts needs an X display for its frames: run it under xvfb-run\n");
    qputenv("QSG_RENDER_LOOP", "basic");
    qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setSwapInterval(0);
    QSurfaceFormat::setDefaultFormat(format);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    drawFramesOnX();
    BelvoTest::testHome();
    QGuiApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false\ndefault.info=false\nbelvo.*.debug=false\nbelvo.*.info=false"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    int code = 0;
    {
        Vesk::Orvel::System::CoreOptions options;
        if (!Engine::ui)
            Engine::ui = new Engine::OrvelUI;
        Bench bench;
        g_bench = &bench;
        if (!prepare(bench)) {
            code = 1;
        } else {
            std::printf("window %dx%d, platform %s, render loop basic, %d processors, %s\n", int(kWidth), int(kHeight),
                        qUtf8Printable(QGuiApplication::platformName()), QThread::idealThreadCount(),
                        bench.renderer.constData());
            std::fflush(stdout);
            benchmark::RunSpecifiedBenchmarks();
        }
        g_bench = nullptr;
        bench.fresh.reset();
        bench.sliding.reset();
        bench.search.reset();
        bench.window.reset();
        delete Engine::ui;
        Engine::ui = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return code;
}

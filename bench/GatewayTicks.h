#pragma once

// What the benches of moving twins share: the 100 ms tick of an in-process gateway timed on the
// GUI thread (its conveyor pass and the client's dispatch of what it wrote, caught in the
// application's notify), the demo options in items mode, waits that keep the loop turning, and a
// project served by the gateway to a session with the live entities built over it.

#include "SideBySide.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/registry/LbkEntities.h"
#include "entities/core/registry/OVLEntities.h"
#include "model/Linker.h"
#include "sync/gateway/PnxClient.h"
#include "sync/gateway/QPnxService.h"
#include "sync/loader/CvpDataLoader.h"
#include "sync/loader/FirmwareParts.h"
#include "sync/session/LNavoSession.h"
#include "sync/session/ProjectType.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

namespace BelvoBench {

using Vesk::Orvel::System::CoreOptions;
using Vesk::Orvel::Synchronizer::QPnxService;
using Vesk::Orvel::ProjectSrc;
namespace Entities = Vesk::Orvel::Logic::Entities;

inline double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t at = std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5));
    return values[at];
}

inline double mean(const std::vector<double>& values)
{
    double sum = 0;
    for (double v : values)
        sum += v;
    return values.empty() ? 0 : sum / double(values.size());
}

struct DemoOptions
{
    DemoOptions()
    {
        options.setProjectSrc(ProjectSrc::Demo);
        options.setUseJSONPacketsInDemo(true);
    }
    CoreOptions options;
};

inline void waitFor(const std::function<bool()>& done, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(500);
    }
}

inline void runFor(int ms)
{
    waitFor([] { return false; }, ms);
}

// What a stream of steps did wrong as the client saw it.
struct Faults
{
    int lost = 0;
    int reordered = 0;
    // Two steps of one device in one dispatch: a late tick, not a fault, but it hides one.
    int merged = 0;
    // Steps seen in the windows, so that a stream that never arrived shows.
    int steps = 0;
};

// A project archive served by the in-process gateway to a protocol session, and the live entities
// built over the same archive on the session's side, as the UI session builds them.
class ServedProject
{
public:
    ServedProject(const QString& fileName, const QByteArray& archive)
    {
        namespace S = Vesk::Orvel::Synchronizer;
        const QString path = m_dir.filePath(fileName);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(archive) < 0)
            qFatal("the project could not be written");
        file.close();

        QByteArray parameters;
        {
            QDataStream out(&parameters, QIODevice::WriteOnly);
            out << path;
        }
        m_session.startCvpSession(S::ProjectType::file, parameters, QString());
        waitFor([this] { return m_session.isReady(); }, 20000);
        auto* client = qobject_cast<S::PnxClient*>(m_session.client());
        m_gateway = client ? client->service() : nullptr;
        m_twins = m_gateway ? dynamic_cast<Entities::LbkEntities*>(m_gateway->registry()) : nullptr;
        if (!m_session.isReady() || !m_twins)
            qFatal("the project did not start");

        S::CvpDataLoader loader(
            nullptr, archive, S::FirmwareParts::Equipment | S::FirmwareParts::Hardware | S::FirmwareParts::Other, true);
        if (!loader.loadCvp())
            qFatal("the project did not parse");
        QSharedDataPointer<Vesk::Orvel::Zir::Root> root = loader.takeRoot();
        m_live = std::make_unique<Entities::OVLEntities>(&m_session, nullptr, nullptr, root->projectID());
        m_live->appendProject(root, QSharedPointer<Vesk::Orvel::Zir::Linker>::create(root));
    }

    ~ServedProject()
    {
        m_live.reset();
        m_session.stopCvpSession();
        runFor(100);
    }

    ServedProject(const ServedProject&) = delete;
    ServedProject& operator=(const ServedProject&) = delete;

    QPnxService& gateway() { return *m_gateway; }
    Entities::EngineryCouple* twin(int id) const { return m_twins->getEnginery(id).data(); }

protected:
    QTemporaryDir m_dir;
    Vesk::Orvel::Synchronizer::LNavoSession m_session;
    QPnxService* m_gateway = nullptr;
    Entities::LbkEntities* m_twins = nullptr;
    std::unique_ptr<Entities::OVLEntities> m_live;
};

// Per 100 ms tick of the gateway being watched: its conveyor pass (a timer event of the
// gateway's conveyor timer) and the client's dispatch of what it wrote (the queued readyRead of
// its output tape, which reaches the session and the live entities directly). Both objects are
// members of the gateway, so an event is the gateway's when its receiver lies inside it.
struct Tick
{
    double conveyorWall = 0, conveyorCpu = 0;
    double clientWall = 0, clientCpu = 0;
    int dispatches = 0;
    // Acknowledgements and state items the conveyor pass handed over.
    int items = 0;
};

class TickProbe
{
public:
    void watch(const QPnxService* gateway)
    {
        m_gateway = gateway;
        m_begin = reinterpret_cast<const char*>(gateway);
        m_end = m_begin + sizeof(QPnxService);
    }
    bool recording = false;
    std::vector<Tick> ticks;
    // Called after every recorded dispatch, untimed.
    std::function<void()> afterDispatch;

    // The conveyor timer's events, and the queued signals of the tapes (in the windows only the
    // output tape's: nothing is sent meanwhile); the gateway's other timers are not its tick.
    bool owns(const QObject* receiver, const QEvent* event) const
    {
        const char* at = reinterpret_cast<const char*>(receiver);
        if (!recording || at < m_begin || at >= m_end)
            return false;
        if (event->type() == QEvent::MetaCall)
            return true;
        const auto* timer = event->type() == QEvent::Timer ? qobject_cast<const QTimer*>(receiver) : nullptr;
        return timer && timer->interval() == QPnxService::conveyorIntervalMs;
    }

    int pending() const { return m_gateway->pendingAcknowledgements() + m_gateway->pendingStateItems(); }

    void record(bool conveyor, double wallMs, double cpuMs, int items)
    {
        if (conveyor || ticks.empty())
            ticks.emplace_back();
        Tick& tick = ticks.back();
        if (conveyor) {
            tick.conveyorWall += wallMs;
            tick.conveyorCpu += cpuMs;
            tick.items += items;
        } else {
            tick.clientWall += wallMs;
            tick.clientCpu += cpuMs;
            ++tick.dispatches;
        }
    }

private:
    const QPnxService* m_gateway = nullptr;
    const char* m_begin = nullptr;
    const char* m_end = nullptr;
};

inline TickProbe* g_probe = nullptr;

// What one half of a run (the closing or the opening) measured, tick by tick.
struct HalfFigures
{
    std::vector<double> totalWall, totalCpu, conveyorCpu, clientCpu;
    int ticks = 0;
    int items = 0;
    int mostItems = 0;
    double windowMs = 0;
    int dispatches = 0;
};

// One half: its start (commands or bare runs), settleMs to let the run get going, then windowMs
// recorded, every dispatch looked at by the road (its baseline() and look(closing)).
template<class Road>
void measureHalf(Road& road, TickProbe& probe, bool closing, const std::function<void()>& start,
                 HalfFigures& figures, int settleMs, int windowMs)
{
    start();
    probe.recording = false;
    runFor(settleMs);
    road.baseline();
    probe.afterDispatch = [&road, closing] { road.look(closing); };
    probe.ticks.clear();
    probe.recording = true;
    QElapsedTimer window;
    window.start();
    runFor(windowMs);
    probe.recording = false;
    figures.windowMs += double(window.elapsed());
    // The first tick may have begun before the window opened.
    for (size_t i = 1; i < probe.ticks.size(); ++i) {
        const Tick& t = probe.ticks[i];
        figures.totalWall.push_back(t.conveyorWall + t.clientWall);
        figures.totalCpu.push_back(t.conveyorCpu + t.clientCpu);
        figures.conveyorCpu.push_back(t.conveyorCpu);
        figures.clientCpu.push_back(t.clientCpu);
        ++figures.ticks;
        figures.dispatches += t.dispatches;
        figures.items += t.items;
        figures.mostItems = std::max(figures.mostItems, t.items);
    }
    probe.afterDispatch = nullptr;
}

// The counters both sides of a tick run report alike: the twins' and the bare motors' figures per
// tick, their ratio, and what each stream did wrong.
inline void countTicks(benchmark::State& state, const HalfFigures& twins, const HalfFigures& bare,
                       const Faults& twinFaults, const Faults& bareFaults)
{
    state.counters["ticks"] = twins.ticks;
    state.counters["ms_per_tick"] = twins.ticks > 0 ? twins.windowMs / twins.ticks : 0;
    state.counters["twin_items"] = twins.items;
    state.counters["bare_items"] = bare.items;
    state.counters["twins_p99_ms"] = percentile(twins.totalWall, 0.99);
    state.counters["twins_conveyor_ms"] = mean(twins.conveyorCpu);
    state.counters["twins_client_ms"] = mean(twins.clientCpu);
    state.counters["bare_p99_ms"] = percentile(bare.totalWall, 0.99);
    state.counters["bare_conveyor_ms"] = mean(bare.conveyorCpu);
    state.counters["bare_client_ms"] = mean(bare.clientCpu);
    const double twinMean = mean(twins.totalCpu), bareMean = mean(bare.totalCpu);
    state.counters["twins_tick_ms"] = twinMean;
    state.counters["bare_tick_ms"] = bareMean;
    if (bareMean > 0)
        state.counters["twins/bare"] = twinMean / bareMean;
    state.counters["twin_lost"] = twinFaults.lost;
    state.counters["twin_reordered"] = twinFaults.reordered;
    state.counters["twin_merged"] = twinFaults.merged;
    state.counters["bare_lost"] = bareFaults.lost;
    state.counters["bare_reordered"] = bareFaults.reordered;
    state.counters["twin_steps_seen"] = twinFaults.steps;
    state.counters["bare_steps_seen"] = bareFaults.steps;
    state.counters["faults"] = twinFaults.lost + twinFaults.reordered;
}

class BenchApplication : public QCoreApplication
{
public:
    using QCoreApplication::QCoreApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (m_depth > 0 || !g_probe || !g_probe->owns(receiver, event))
            return QCoreApplication::notify(receiver, event);
        ++m_depth;
        const int pending = g_probe->pending();
        QElapsedTimer wall;
        const double cpu = threadSeconds();
        wall.start();
        const bool done = QCoreApplication::notify(receiver, event);
        const double wallMs = double(wall.nsecsElapsed()) / 1e6;
        const double cpuMs = (threadSeconds() - cpu) * 1e3;
        --m_depth;
        g_probe->record(type == QEvent::Timer, wallMs, cpuMs, pending - g_probe->pending());
        if (type == QEvent::MetaCall && g_probe->afterDispatch)
            g_probe->afterDispatch();
        return done;
    }

private:
    int m_depth = 0;
};

} // namespace BelvoBench

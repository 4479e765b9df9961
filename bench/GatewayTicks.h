#pragma once

// What the benches of moving twins share: the 100 ms tick of an in-process gateway timed on the
// GUI thread (its conveyor pass and the client's dispatch of what it wrote, caught in the
// application's notify), the demo options in items mode, and waits that keep the loop turning.

#include "app/settings/CoreOptions.h"
#include "sync/gateway/QPnxService.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <ctime>
#include <functional>
#include <vector>

namespace BelvoBench {

using Vesk::Orvel::System::CoreOptions;
using Vesk::Orvel::Synchronizer::QPnxService;
using Vesk::Orvel::ProjectSrc;

// The processor time of this thread, which a loaded machine disturbs less than the wall clock.
inline double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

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

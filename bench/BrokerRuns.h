#pragma once

// What the benchmarks against a real broker share: waiting in the event loop, an observing
// mosquitto_sub that exits after a count of messages, and a race of our receiver against it.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include <spawn.h>
#include <sys/types.h>
#include <memory>
#include <string>

#include "support/Broker.h"

extern "C" char** environ;

namespace BelvoBench {

// Starts a program (searched on PATH) with the file actions given; the posix_spawnp result.
inline int spawnProgram(const QStringList& arguments, const posix_spawn_file_actions_t* actions, pid_t* pid)
{
    std::vector<QByteArray> bytes;
    for (const QString& a : arguments)
        bytes.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    return posix_spawnp(pid, argv[0], actions, nullptr, argv.data(), environ);
}

// Runs the event loop until done() holds or the time is up; false on time-out.
template<typename Done>
bool spin(Done done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

inline QStringList brokerArgs(const BelvoTest::Broker& broker)
{
    return {"-h", broker.host(), "-p", QString::number(broker.port())};
}

// A mosquitto_sub that exits after `count` messages on `topic`, its output discarded.
inline std::unique_ptr<QProcess> startSubscriber(BelvoTest::Broker& broker, const char* topic, int count)
{
    broker.markLog();
    auto sub = std::make_unique<QProcess>();
    sub->setStandardOutputFile(QProcess::nullDevice());
    sub->start("mosquitto_sub", brokerArgs(broker) + QStringList{"-t", topic, "-C", QString::number(count)});
    return sub;
}

inline bool waitSubscribed(const BelvoTest::Broker& broker, const char* topic)
{
    return broker.waitForLog(QStringLiteral(" ") + QLatin1String(topic), 1, 10000);
}

// Times our receiver (`received` counts) and the peer to `count` messages from the clock's
// start; on success sets the iteration time (ours) and the two rates and their ratio.
inline bool race(benchmark::State& state, const QElapsedTimer& clock, const std::function<int()>& received,
                 QProcess& peer, int count, const char* oursCounter)
{
    qint64 ours = -1;
    qint64 theirs = -1;
    spin([&] {
        if (ours < 0 && received() >= count)
            ours = clock.nsecsElapsed();
        if (theirs < 0 && peer.state() == QProcess::NotRunning)
            theirs = clock.nsecsElapsed();
        return ours >= 0 && theirs >= 0;
    }, 120000);
    if (ours < 0 || theirs < 0) {
        peer.kill();
        peer.waitForFinished(1000);
        static std::string message;
        message = QStringLiteral("received %1 of %2").arg(received()).arg(count).toStdString();
        state.SkipWithError(message.c_str());
        return false;
    }
    state.SetIterationTime(ours / 1e9);
    state.counters[oursCounter] = count / (ours / 1e9);
    state.counters["mosquitto_sub_msg_per_s"] = count / (theirs / 1e9);
    state.counters["ratio"] = double(theirs) / double(ours);
    return true;
}

// Waits for an observer started by startSubscriber to have seen all its messages; the time
// since the clock's start in nanoseconds, or -1 (the run skipped with `missed`).
inline qint64 awaitObserver(benchmark::State& state, QProcess& observer, const QElapsedTimer& clock,
                            const char* missed)
{
    const bool done = spin([&] { return observer.state() == QProcess::NotRunning; }, 60000);
    const qint64 elapsed = clock.nsecsElapsed();
    if (done)
        return elapsed;
    observer.kill();
    observer.waitForFinished(1000);
    state.SkipWithError(missed);
    return -1;
}

} // namespace BelvoBench

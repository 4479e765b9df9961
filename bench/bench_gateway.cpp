// The gateway's delay conveyors and its start. (b) One answer handed over while 10,000 wait,
// and one tick that finds 10,000 due, against the same tick with nothing due. (c) A demo start
// to the session's Ready state, less the 500 ms and 100 ms start delays of the two loader jobs.
#include "entities/core/registry/EntityFactory.h"
#include "entities/registration/EntityRegistration.h"
#include "packets/items/AckItem.h"
#include "packets/classid/ClassId.h"
#include "packets/items/ItemBuilders.h"
#include "packets/items/SynItem.h"
#include "sync/session/LNavoSession.h"
#include "sync/gateway/QPnxService.h"
#include "sync/loader/DemoResources.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Synchronizer;

namespace {

constexpr int kPending = 10000;
const QString kDemo = QStringLiteral(":/Project1");

Variable answer(quint32 id, qint64 aheadMs)
{
    Value v;
    v.SetBool(true);
    Variable variable(id, v);
    variable.setTimeStamp(QDateTime::currentDateTime().addMSecs(aheadMs));
    return variable;
}

Rozodu::SynItem* stateItem(int id, qint64 aheadMs)
{
    auto* address = new Rozodu::Address;
    address->setId(id);
    address->setCls(Rozodu::ClassId::DimmingLight_On);
    Rozodu::SynItem* item = Rozodu::prepareAtomSt(true, address);
    item->setTimestamp(QDateTime::currentDateTime().addMSecs(aheadMs));
    return item;
}

void startDemo(QPnxService& service)
{
    service.start(PnxSrcType::EMBEDDED, kDemo, QString(), false, 1, QIODevice::ReadWrite | QIODevice::Unbuffered);
    if (service.state() != QAbstractService::RunningState)
        qFatal("the demo project did not start");
}

// Spread over the next minute, so none is due while the benchmark runs.
void fill(QPnxService& service)
{
    QVector<Variable> vars;
    QVector<Rozodu::SynItem*> items;
    for (int i = 0; i < kPending; ++i) {
        vars << answer(quint32(i), 10000 + (i * 7919) % 50000);
        items << stateItem(i, 10000 + (i * 7919) % 50000);
    }
    service.sendVariablesPacket(vars, false, false);
    service.sendRozoduSynPacket(items);
}

// One answer handed over per iteration, into a conveyor that already holds 10,000.
template<typename Append, typename Pending>
void appendWhilePending(benchmark::State& state, Append append, Pending pending)
{
    QPnxService service;
    startDemo(service);
    fill(service);
    int i = 0;
    for (auto _ : state) {
        append(service, kPending + i, 10000 + (i * 104729) % 50000);
        ++i;
    }
    state.counters["pending"] = pending(service);
}

void appendVariable(benchmark::State& state)
{
    appendWhilePending(
        state,
        [](QPnxService& service, int id, int ahead) {
            service.sendVariablesPacket({answer(quint32(id), ahead)}, false, false);
        },
        [](const QPnxService& service) { return service.pendingVariables(); });
}

void appendStateItem(benchmark::State& state)
{
    appendWhilePending(
        state, [](QPnxService& service, int id, int ahead) { service.sendRozoduSynPacket({stateItem(id, ahead)}); },
        [](const QPnxService& service) { return service.pendingStateItems(); });
}

// A tick that writes 10,000 variables and 10,000 state items (the output tape is emptied
// between ticks, outside the timing).
void tickAllDue(benchmark::State& state)
{
    QPnxService service;
    startDemo(service);
    for (auto _ : state) {
        state.PauseTiming();
        service.readAll();
        QVector<Variable> vars;
        QVector<Rozodu::SynItem*> items;
        for (int i = 0; i < kPending; ++i) {
            vars << answer(quint32(i), -1);
            items << stateItem(i, -1);
        }
        service.sendVariablesPacket(vars, false, false);
        service.sendRozoduSynPacket(items);
        state.ResumeTiming();
        service.processVarDelayConveyor();
        service.processJktDelayConveyor();
    }
}

void tickNoneDue(benchmark::State& state)
{
    QPnxService service;
    startDemo(service);
    fill(service);
    for (auto _ : state) {
        service.processVarDelayConveyor();
        service.processJktDelayConveyor();
    }
    state.counters["pending"] = service.pendingVariables() + service.pendingStateItems();
}

// From startCvpSession to Ready: the parse and registry jobs with their start delays, the
// handshake and the archive's way back through the session.
void demoStartToReady(benchmark::State& state)
{
    for (auto _ : state) {
        LNavoSession session;
        QByteArray parameters;
        {
            QDataStream out(&parameters, QIODevice::WriteOnly);
            out << kDemo;
        }
        QEventLoop ready;
        QObject::connect(&session, &ClientSession::isReadyChanged, &ready, [&ready](bool on) {
            if (on)
                ready.quit();
        });
        QElapsedTimer clock;
        clock.start();
        session.startCvpSession(ProjectType::embedded, parameters, QString());
        if (!session.isReady())
            ready.exec();
        const double ms = double(clock.nsecsElapsed()) / 1e6 - 600.0;
        state.SetIterationTime(ms / 1000.0);
        session.stopCvpSession();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace

BENCHMARK(appendVariable)->Unit(benchmark::kMicrosecond);
BENCHMARK(appendStateItem)->Unit(benchmark::kMicrosecond);
BENCHMARK(tickAllDue)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(tickNoneDue)->Unit(benchmark::kMicrosecond);
BENCHMARK(demoStartToReady)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    using Vesk::Orvel::Logic::Entities::EntityFactory;
    Vesk::Orvel::Logic::Entities::registerEntityClasses(EntityFactory::live(), EntityFactory::simulated());
    Vesk::Orvel::Logic::Entities::registerSimulatedRegistry(EntityFactory::simulated());
    initDemoResources();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

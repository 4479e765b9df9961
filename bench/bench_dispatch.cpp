// Dispatch of incoming values: a variable to one of 10,000 registered processors, the 500 ms
// delivery passes over full held stores, and broker messages over 10,000 registered topics.
#include "app/ITopicReader.h"
#include "sync/IVariableProcessor.h"
#include "sync/MQTTManagerObject.h"
#include "sync/Variable.h"
#include "sync/VariableManager.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QMutexLocker>

#include <benchmark/benchmark.h>

using namespace Vesk::Orvel::Synchronizer;

namespace {

constexpr int receivers = 10000;

class CountingProcessor : public IVariableProcessor
{
public:
    long long calls = 0;
    void ProcessVariable(const Variable&, bool) override { ++calls; }
};

class CountingReader : public ITopicReader
{
public:
    long long calls = 0;
    void ProcessItem(const QString&, const QByteArray&, int) override { ++calls; }
};

class TopicManager : public MQTTManagerObject
{
public:
    void sendSubscribePacket(const QStringList&) override {}
    void sendUnsubscribePacket(const QStringList&) override {}
};

Variable intVariable(uint id)
{
    Value value;
    value.SetInt(int(id));
    return Variable(id, value);
}

void runPass(QObject* manager, const char* slot)
{
    QMetaObject::invokeMethod(manager, slot, Qt::DirectConnection);
}

// Device ids spread like a project's: 10,000 variables on 2,500 devices of four each.
uint idOf(int i)
{
    return buildVarId(uint(100 + i / 4), uint(i % 4));
}

void processVariable(benchmark::State& state)
{
    VariableManager manager;
    CountingProcessor processor;
    for (int i = 0; i < receivers; ++i)
        manager.registerVariable(idOf(i), &processor);
    QVector<Variable> incoming;
    for (int i = 0; i < receivers; ++i)
        incoming.append(intVariable(idOf((i * 7919) % receivers)));

    int next = 0;
    for (auto _ : state) {
        QMutexLocker locker(&manager.mutex());
        manager.processVariable(incoming.at(next));
        next = (next + 1) % receivers;
    }
    state.SetItemsProcessed(state.iterations());
}

// A pass after a registration walks every held value: with range(0) == 0 the registration is
// of another id, so nothing is delivered; with 1 every held value now has its processor.
void variablePass(benchmark::State& state)
{
    const bool delivering = state.range(0) == 1;
    const int held = VariableManager::maxHeldVariables;
    VariableManager manager;
    CountingProcessor processor;
    auto fill = [&] {
        manager.purge();
        for (int i = 0; i < held; ++i)
            manager.processVariable(intVariable(uint(i)));
        if (delivering)
            for (int i = 0; i < held; ++i)
                manager.registerVariable(uint(i), &processor);
    };
    const uint other = uint(held) + 1;
    if (!delivering)
        fill();
    for (auto _ : state) {
        if (delivering) {
            state.PauseTiming();
            fill();
            state.ResumeTiming();
        } else {
            manager.unregisterVariable(other);
            manager.registerVariable(other, &processor);
        }
        runPass(&manager, "processExtraMaps");
    }
    state.counters["held"] = held;
}

QString topicOf(int i)
{
    return QStringLiteral("Project/5/Equipment/Light/%1/Switching").arg(100 + i);
}

void topicDispatch(benchmark::State& state)
{
    TopicManager manager;
    CountingReader reader;
    for (int i = 0; i < receivers; ++i)
        manager.registerTopic(topicOf(i), &reader);
    QStringList topics;
    for (int i = 0; i < receivers; ++i)
        topics.append(topicOf((i * 7919) % receivers));
    const QByteArray payload("{\"on\":true}");

    int next = 0;
    for (auto _ : state) {
        QMutexLocker locker(&manager.mutex());
        manager.processItem(topics.at(next), payload);
        next = (next + 1) % receivers;
    }
    state.SetItemsProcessed(state.iterations());
}

// Held messages of unregistered topics, walked by a pass after a registration elsewhere: no
// reader for any of them.
void topicPass(benchmark::State& state)
{
    TopicManager manager;
    CountingReader reader;
    for (int i = 0; i < receivers; ++i)
        manager.registerTopic(topicOf(i), &reader);
    for (int i = 0; i < MQTTManagerObject::maxHeldMessages; ++i)
        manager.processItem(QStringLiteral("Project/6/Equipment/Light/%1/Switching").arg(i), QByteArray("{}"));
    for (auto _ : state) {
        manager.registerTopic(topicOf(0), &reader);
        runPass(&manager, "processExtraData");
    }
    state.counters["held"] = manager.heldMessageCount();
}

} // namespace

BENCHMARK(processVariable);
BENCHMARK(variablePass)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(topicDispatch);
BENCHMARK(topicPass)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Dispatch of incoming values: a variable or an item to one of 10,000 registered receivers,
// the 500 ms delivery passes over full held stores, and broker messages over 10,000 registered
// topics.
#include "app/ITopicReader.h"
#include "packets/items/JIItemReader.h"
#include "packets/items/SynItem.h"
#include "sync/variables/IVariableProcessor.h"
#include "sync/topics/MQTTManagerObject.h"
#include "sync/variables/Variable.h"
#include "sync/variables/VariableManager.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QMutexLocker>

#include <benchmark/benchmark.h>

using namespace Vesk::Orvel::Synchronizer;

namespace {

// Times how the managers find a receiver and hand a value over, with receivers that only count. In
// the single-value benchmarks the receivers are registered first and the values prepared up front;
// each iteration then hands over one value under the manager's mutex. In the pass benchmarks the
// values are sent while nothing is registered for them, so the manager holds them, and the loop
// runs the delivery pass directly instead of waiting for its turn. timePasses carries that order
// for variables and items, while topicPass has a loop of its own.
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

class CountingItemReader : public Vesk::Orvel::Rozodu::JIItemReader
{
public:
    long long calls = 0;
    void ProcessSynItem(const Vesk::Orvel::Rozodu::SynItem*) override { ++calls; }
    void ProcessAckItem(const Vesk::Orvel::Rozodu::AckItem*) override { ++calls; }
};

// The empty overrides let thousands of topics be registered without a subscribe packet going out
// through them.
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

// A direct connection runs the slot on this thread before invokeMethod returns, so the whole pass
// falls inside the caller's timing and needs no event loop. The slot is found by its name at run
// time: a renamed slot still compiles here, but the call then fails and no pass runs.
void runPass(QObject* manager, const char* slot)
{
    QMetaObject::invokeMethod(manager, slot, Qt::DirectConnection);
}

// Device ids spread like a project's: 10,000 variables on 2,500 devices of four each.
uint idOf(int i)
{
    // For example, i = 5 gives device 101 with index 1, and the last, 9999, gives device 2599 with
    // index 3.
    return buildVarId(uint(100 + i / 4), uint(i % 4));
}

void processVariable(benchmark::State& state)
{
    VariableManager manager;
    CountingProcessor processor;
    for (int i = 0; i < receivers; ++i)
        manager.registerVariable(idOf(i), &processor);
    QVector<Variable> incoming;
    // 7919 shares no factor with 10,000, so the products modulo 10,000 reach every receiver
    // exactly once, in scattered order: 0, 7919, 5838 and so on. A new receiver count must also be
    // free of that factor, and the product must still fit an int.
    for (int i = 0; i < receivers; ++i)
        incoming.append(intVariable(idOf((i * 7919) % receivers)));

    int next = 0;
    for (auto _ : state) {
        // Locked anew for each value, so the cost of taking and releasing the mutex is part of the
        // figure.
        QMutexLocker locker(&manager.mutex());
        manager.processVariable(incoming.at(next));
        next = (next + 1) % receivers;
    }
    state.SetItemsProcessed(state.iterations());
}

// One timed pass after a registration: with range(0) == 0 the registration is of another
// receiver, so the pass walks every held entry and delivers nothing; with 1 the store is
// refilled (untimed) and every held entry now has its receiver. fill(delivering) holds and,
// when asked, registers; registerOther() registers a receiver nothing is held for.
template<typename Fill, typename Other>
void timePasses(benchmark::State& state, VariableManager& manager, int held, Fill fill, Other registerOther)
{
    const bool delivering = state.range(0) == 1;
    // One fill is enough here: the passes find no receiver for the held entries, so each iteration
    // walks the same store.
    if (!delivering)
        fill(false);
    for (auto _ : state) {
        if (delivering) {
            // The previous iteration registered receivers in this same manager, so purge comes
            // before the refill. Both stay outside the timing, as does the registration that fill
            // makes.
            state.PauseTiming();
            manager.purge();
            fill(true);
            state.ResumeTiming();
        } else {
            // Unlike the registrations of the delivering case, this one is timed together with the
            // pass.
            registerOther();
        }
        runPass(&manager, "processExtraMaps");
    }
    state.counters["held"] = held;
}

void variablePass(benchmark::State& state)
{
    const int held = VariableManager::maxHeldVariables;
    VariableManager manager;
    CountingProcessor processor;
    // The held ids are 0 to held - 1, so this one never matches a held variable.
    const uint other = uint(held) + 1;
    timePasses(
        state, manager, held,
        [&](bool withProcessors) {
            // Sending comes before registering: with no processor known for these ids, the values
            // go into the store for the pass to find.
            for (int i = 0; i < held; ++i)
                manager.processVariable(intVariable(uint(i)));
            if (withProcessors)
                for (int i = 0; i < held; ++i)
                    manager.registerVariable(uint(i), &processor);
        },
        [&] {
            // Unregistering first makes each iteration a fresh registration and not a repeat of
            // the last one.
            manager.unregisterVariable(other);
            manager.registerVariable(other, &processor);
        });
}

// The key's first number becomes the address id and its second the class, so an item built from a
// key matches a reader registered under that key. No data is set on the item.
Vesk::Orvel::Rozodu::SynItem stateItem(const VariableManager::ItemKey& key, const QString& tag)
{
    using namespace Vesk::Orvel::Rozodu;
    SynItem item(nullptr, 0);
    item.setAction(Action::state);
    auto* address = new Address;
    address->setId(key.first);
    address->setCls(key.second);
    address->setTag(tag);
    item.set_address(address);
    return item;
}

// Keys as a project's: 2,500 entities with four function classes each.
VariableManager::ItemKey keyOf(int i)
{
    // For example, i = 5 gives entity 101 with class 4; classes run from 3 to 6.
    return qMakePair(100 + i / 4, 3 + i % 4);
}

void processItem(benchmark::State& state)
{
    VariableManager manager;
    CountingItemReader reader;
    for (int i = 0; i < receivers; ++i)
        manager.registerClassId(keyOf(i), &reader);
    QVector<Vesk::Orvel::Rozodu::SynItem> incoming;
    for (int i = 0; i < receivers; ++i)
        incoming.append(stateItem(keyOf((i * 7919) % receivers), QString()));

    int next = 0;
    for (auto _ : state) {
        QMutexLocker locker(&manager.mutex());
        manager.processItem(&incoming.at(next));
        next = (next + 1) % receivers;
    }
    state.SetItemsProcessed(state.iterations());
}

// As variablePass, over a full store of held item pairs (one tag per key).
void itemPass(benchmark::State& state)
{
    const int held = VariableManager::maxHeldItemPairs;
    VariableManager manager;
    CountingItemReader reader;
    // keyOf starts at entity 100 and class 3, so this key cannot equal a held one.
    const VariableManager::ItemKey other(-1, -1);
    timePasses(
        state, manager, held,
        [&](bool withReaders) {
            // Each i gives a different key and the tag is the same throughout, so every item adds
            // a pair of its own.
            for (int i = 0; i < held; ++i) {
                const auto item = stateItem(keyOf(i), QStringLiteral("t"));
                manager.processItem(&item);
            }
            if (withReaders)
                for (int i = 0; i < held; ++i)
                    manager.registerClassId(keyOf(i), &reader);
        },
        [&] {
            manager.unregisterClassId(other);
            manager.registerClassId(other, &reader);
        });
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
    // These topics are under Project/6 and the registered ones under Project/5, so none finds a
    // reader. The running number keeps them distinct.
    for (int i = 0; i < MQTTManagerObject::maxHeldMessages; ++i)
        manager.processItem(QStringLiteral("Project/6/Equipment/Light/%1/Switching").arg(i), QByteArray("{}"));
    for (auto _ : state) {
        // Topic 0 is already registered by the setup above; registering it again precedes each
        // pass and is timed with it.
        manager.registerTopic(topicOf(0), &reader);
        runPass(&manager, "processExtraData");
    }
    // Read from the manager after the passes, whereas timePasses reports the number its caller
    // gave.
    state.counters["held"] = manager.heldMessageCount();
}

} // namespace

BENCHMARK(processVariable);
// The argument selects the mode in timePasses: 0 walks the store without delivering, 1 delivers
// every held entry.
BENCHMARK(variablePass)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(processItem);
BENCHMARK(itemPass)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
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

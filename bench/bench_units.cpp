/*
 * Measures what items cost on their way through units: state items read by an OVLFUnit, the same
 * values written straight to such a unit, and get commands answered by an LbkFUnit. The input
 * items are built before the timed loops and reused in each iteration, so their allocation is not
 * counted. The answers of the simulated unit go to a linked writer that counts and deletes them.
 */
#include "packets/holders/AtomData.h"
#include "packets/items/AckItem.h"
#include "packets/items/JIPacketWriter.h"
#include "packets/units/simulated/LbkFUnit.h"
#include "packets/units/live/OVLFUnit.h"
#include "packets/items/SynItem.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace R = Vesk::Orvel::Rozodu;

namespace {

constexpr int kStates = 100000;
constexpr int kGets = 10000;

// Final state items with alternating values, so that every item changes what QML shows.
std::vector<std::unique_ptr<R::SynItem>> stateItems()
{
    std::vector<std::unique_ptr<R::SynItem>> items;
    items.reserve(kStates);
    const QUuid key = QUuid::createUuid();
    const QDateTime t = QDateTime::currentDateTime();
    for (int i = 0; i < kStates; ++i) {
        auto item = std::make_unique<R::SynItem>(&key, t);
        item->setAction(R::Action::state);
        auto* address = new R::Address;
        address->setId(5);
        address->setCls(R::ClassId::DimmingLight_BrightnessLevel);
        item->set_address(address);
        // Even i gives 2000 and odd i 1000. As kStates is even, a pass ends on 1000 and the next
        // begins with 2000, so the value changes across passes too.
        item->set_data(R::createAtom<unsigned short>(static_cast<unsigned short>(i & 1 ? 1000 : 2000)));
        items.push_back(std::move(item));
    }
    return items;
}

// Disposes of what it is handed, as a writer does.
class DroppingWriter : public R::JIPacketWriter
{
public:
    void sendRozoduSynPacket(const QVector<R::SynItem*>& items) override
    {
        answers += items.size();
        // Frees the items but leaves their pointers in the vector, so the count is taken from the
        // size and no item may be read afterwards.
        qDeleteAll(items);
    }
    void sendRozoduAckPacket(const QVector<R::AckItem*>& items) override
    {
        answers += items.size();
        qDeleteAll(items);
    }
    qint64 answers = 0;
};

} // namespace

// 100,000 state items through the unit's reader (holder cast, sender, flags, store, refresh).
static void BM_UnitStateItems(benchmark::State& state)
{
    const auto items = stateItems();
    R::OVLFUnit<unsigned short, 1> unit;
    for (auto _ : state) {
        for (const auto& item : items)
            unit.ProcessSynItem(item.get());
    }
    // Scaled by kStates so that the reported rate is per item, not per pass over the list.
    state.SetItemsProcessed(state.iterations() * kStates);
}
BENCHMARK(BM_UnitStateItems)->Unit(benchmark::kMillisecond);

// The same values written straight to the unit's channel: the floor the reader adds to.
static void BM_BareChannelSetData(benchmark::State& state)
{
    R::OVLFUnit<unsigned short, 1> unit;
    const QUuid key = QUuid::createUuid();
    const QDateTime t = QDateTime::currentDateTime();
    for (auto _ : state) {
        for (int i = 0; i < kStates; ++i)
            unit.setData<unsigned short>(key, t, static_cast<unsigned short>(i & 1 ? 1000 : 2000), false, false,
                                         false);
    }
    state.SetItemsProcessed(state.iterations() * kStates);
}
BENCHMARK(BM_BareChannelSetData)->Unit(benchmark::kMillisecond);

// 10,000 get commands answered by a simulated unit (acknowledgement and state each).
static void BM_SimulatedGets(benchmark::State& state)
{
    const QUuid key = QUuid::createUuid();
    R::SynItem get(&key, QDateTime::currentDateTime());
    get.setAction(R::Action::get);
    auto* address = new R::Address;
    address->setId(5);
    address->setCls(R::ClassId::DimmingLight_On);
    get.set_address(address);
    // Declared before the unit, so it is destroyed after the unit that is linked to it.
    DroppingWriter writer;
    R::LbkFUnit<bool> unit;
    unit.link(&writer);
    for (auto _ : state) {
        for (int i = 0; i < kGets; ++i)
            unit.ProcessSynItem(&get);
    }
    state.SetItemsProcessed(state.iterations() * kGets);
    // A total over all iterations of the run; divide by iterations times kGets for the answers per
    // get.
    state.counters["answers"] = double(writer.answers);
}
BENCHMARK(BM_SimulatedGets)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Takes the benchmark library's own flags out of argc and argv before the run.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

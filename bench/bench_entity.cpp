// Answers of simulated devices through the entity base against building the same state items
// with the packet model directly, and the subscription churn of a device that scene controls
// reference and release as they appear and leave.
#include "entities/core/shells/EquipmentShell.h"
#include "packets/items/Address.h"
#include "packets/holders/AtomData.h"
#include "packets/items/JIItemReader.h"
#include "packets/items/SynItem.h"

#include "support/RecordingNavoManager.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace Vesk::Orvel;
using Rozodu::ClassId;

namespace {

// Times state answers sent through a device's replySyn, the same answers assembled from packet
// objects, and a device going from unreferenced to referenced and back. The first two loop this
// many answers inside one benchmark iteration and report an item rate, so their figures can be
// compared directly. Device does the answering and the counting, IdleReader gives it something to
// register, and a recording manager stands behind each benchmark.
constexpr int answers = 100000;

class IdleReader : public Rozodu::JIItemReader
{
public:
    explicit IdleReader(int cls) { setClsId(ClassId::Enum(cls)); }
    void ProcessSynItem(const Rozodu::SynItem*) override {}
    void ProcessAckItem(const Rozodu::AckItem*) override {}
};

// Ten readers and two variables, registered on 0 -> 1 and undone on 1 -> 0.
class Device : public Logic::Entities::EquipmentShell
{
public:
    Device(int id, Synchronizer::INavoManager* manager) : EquipmentShell(id, QUuid::createUuid(), QString(), manager)
    {
        // The ids run on from DimmingLight_On, so the readers carry base + 0 to base + 9 and no
        // two share one.
        for (int i = 0; i < 10; ++i)
            m_readers.push_back(std::make_unique<IdleReader>(int(ClassId::DimmingLight_On) + i));
    }
    int entityType() const override { return 8; }
    int group() const override { return 0; }
    int addRef() override
    {
        // The base counts first and its result decides: only a call that brings the count to 1
        // registers, so a second reference, count 2, adds nothing.
        const int count = EquipmentShell::addRef();
        if (count == 1) {
            for (const auto& reader : m_readers)
                listen(reader.get());
            listenVariable(0);
            listenVariable(1);
        }
        return count;
    }
    int release() override
    {
        // Mirrors addRef, acting only when the count reaches 0. A listener added there needs its
        // counterpart here, or a cycle no longer undoes what it registered.
        const int count = EquipmentShell::release();
        if (count == 0) {
            for (const auto& reader : m_readers)
                shutdown(reader.get());
            shutdownVariable(0);
            shutdownVariable(1);
        }
        return count;
    }

private:
    std::vector<std::unique_ptr<IdleReader>> m_readers;
};

void BM_ReplySynThroughEntity(benchmark::State& state)
{
    BelvoTest::RecordingNavoManager manager;
    manager.setKeepItems(false);
    Device device(17, &manager);
    const QUuid key = QUuid::createUuid();
    for (auto _ : state) {
        for (int i = 0; i < answers; ++i)
            device.replySyn(ClassId::DimmingLight_On, key, 40, new Rozodu::AtomData<bool>(true), false);
    }
    benchmark::DoNotOptimize(manager.synItemCount);
    state.SetItemsProcessed(state.iterations() * answers);
}

// The same items, built and handed over with the packet model alone.
void BM_SynItemsDirect(benchmark::State& state)
{
    BelvoTest::RecordingNavoManager manager;
    manager.setKeepItems(false);
    const QUuid key = QUuid::createUuid();
    for (auto _ : state) {
        for (int i = 0; i < answers; ++i) {
            auto* item = new Rozodu::SynItem(&key, 40LL);
            item->setAction(Rozodu::Action::state);
            auto* address = new Rozodu::Address;
            // Id 17, the DimmingLight_On class, the key, 40 and true match what the entity variant
            // sends; change both together or the comparison no longer holds.
            address->setId(17);
            address->setCls(int(ClassId::DimmingLight_On));
            item->set_address(address);
            item->set_data(new Rozodu::AtomData<bool>(true));
            manager.sendRozoduSynPacket({item});
        }
    }
    benchmark::DoNotOptimize(manager.synItemCount);
    state.SetItemsProcessed(state.iterations() * answers);
}

void BM_ReferenceCycle(benchmark::State& state)
{
    BelvoTest::RecordingNavoManager manager;
    Device device(17, &manager);
    // One pass takes the count 0 -> 1 -> 0, so it pays for twelve registrations, ten readers and
    // two variables, and for undoing them.
    for (auto _ : state) {
        device.addRef();
        device.release();
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_ReplySynThroughEntity)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SynItemsDirect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceCycle);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

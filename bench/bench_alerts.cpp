// Ten thousand alerts inserted in random order into an alerts model against std::upper_bound
// insertion of the same sort keys (alarmed, event time, device id, key) into a QVector, side by
// side in the same rounds. Each round builds the list from empty and drops it. The model's figure
// holds what an insert costs beyond the sorted insertion: its row, its index entry, the guarded
// source and the row signals. Target: at most 2 times the bare insertion. The model keeps row
// pointers, which move faster than whole keys, so the same insertion of pointers to the keys is
// timed too: the bare cost of a sorted list of that shape.
#include "entities/core/alerts/IAlertNode.h"
#include "ui/views/alerts/AlertsModel.h"

#include "SideBySide.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QVector>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

namespace Entities = Vesk::Orvel::Logic::Entities;

constexpr int kAlerts = 10000;
constexpr int kDevices = 200;

class Device : public Entities::IEntity
{
public:
    explicit Device(int id) : IEntity(id, QUuid(), QString(), nullptr) {}
    int entityType() const override { return 0; }
};

class Node : public Entities::IAlertNode
{
public:
    explicit Node(int id) : IAlertNode(nullptr), m_device(id) {}
    void accept(const QString&) override {}
    Entities::IEntity* entity() const override { return const_cast<Device*>(&m_device); }

private:
    Device m_device;
};

struct Alert
{
    Node* node;
    QString funit;
    bool alarmed;
    QDateTime event;
};

struct Key
{
    bool alarmed;
    qint64 eventMs;
    int devId;
    QString funit;
};

bool before(const Key& a, const Key& b)
{
    if (a.alarmed != b.alarmed)
        return a.alarmed;
    if (a.eventMs != b.eventMs)
        return a.eventMs > b.eventMs;
    if (a.devId != b.devId)
        return a.devId < b.devId;
    return a.funit < b.funit;
}

} // namespace

Q_DECLARE_TYPEINFO(Key, Q_MOVABLE_TYPE);

namespace {

// Fifty keys of every device, a tenth of them alarmed, events within a day to the second (some
// share one), in a seeded random order.
struct Alerts
{
    Alerts()
    {
        QRandomGenerator random(68);
        const QDateTime start(QDate(2026, 3, 1), QTime(0, 0));
        for (int d = 0; d < kDevices; ++d)
            nodes.push_back(std::make_unique<Node>(100 + d));
        for (int n = 0; n < kAlerts; ++n) {
            Node* node = nodes[std::size_t(n % kDevices)].get();
            const QString funit = QStringLiteral("FireSensor_Triggered/%1").arg(n / kDevices);
            list.push_back({node, funit, random.bounded(10) == 0, start.addSecs(random.bounded(86400))});
        }
        std::shuffle(list.begin(), list.end(), std::mt19937(68));
        for (const Alert& alert : list)
            keys.push_back({alert.alarmed, alert.event.toMSecsSinceEpoch(), alert.node->entity()->devId(), alert.funit});
    }

    std::vector<std::unique_ptr<Node>> nodes;
    std::vector<Alert> list;
    std::vector<Key> keys;
};

void BM_AlertsModelAgainstUpperBound(benchmark::State& state)
{
    static const Alerts alerts;
    const QString text = QStringLiteral("Smoke");
    BelvoBench::sideBySide(state, {{"model",
                                    [&] {
                                        Vesk::Orvel::Engine::AlertsModel model;
                                        for (const Alert& alert : alerts.list)
                                            model.insert(alert.node, alert.funit, alert.alarmed, QString(), text,
                                                         QDateTime(), alert.event);
                                        benchmark::DoNotOptimize(model.rowCount());
                                    }},
                                   {"upperBound", [&] {
                                        QVector<Key> sorted;
                                        for (const Key& key : alerts.keys)
                                            sorted.insert(std::upper_bound(sorted.begin(), sorted.end(), key, before),
                                                          key);
                                        benchmark::DoNotOptimize(sorted.size());
                                    }},
                                   {"upperBoundOfPointers", [&] {
                                        QVector<const Key*> sorted;
                                        const auto less = [](const Key* a, const Key* b) { return before(*a, *b); };
                                        for (const Key& key : alerts.keys)
                                            sorted.insert(std::upper_bound(sorted.begin(), sorted.end(), &key, less),
                                                          &key);
                                        benchmark::DoNotOptimize(sorted.size());
                                    }}});
}
BENCHMARK(BM_AlertsModelAgainstUpperBound)->Unit(benchmark::kMillisecond)->Iterations(15);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

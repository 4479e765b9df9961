// An alarms map of 1,000 indicators with 10 alarms each. Taking them in: initHandling of every
// indicator of a generated project against making the same rows, with the same texts, without
// following any device. Under the page's model, grid and proxy
// (every status shown, sorted by status): one alarm's change reported through cellsChanged,
// which moves that one row to its place in the proxy, against a rebuild of the same grid under
// the same proxy (what a model reset costs: every row filtered and sorted again), side by side in
// the same rounds. Each change flips one row between Alarmed and Accepted, so it moves. Target:
// the single row at least 10 times faster.
#include "ui/views/alarms/AlarmsMapGrid.h"
#include "ui/views/alarms/AlarmsMapGridSFModel.h"
#include "ui/views/alarms/AlarmsMapModel.h"

#include "ui/views/alarms/AlarmsMapRig.h"

#include "entities/core/alerts/AlarmsMapObject.h"
#include "entities/core/registry/EntityArgs.h"
#include "entities/generic/live/IndicatorObject.h"
#include "entities/registry/RegistryProject.h"
#include "model/Linker.h"
#include "model/Root.h"
#include "support/RecordingNavoManager.h"

#include "SideBySide.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

using namespace AlarmsMapTest;
using Vesk::Orvel::Engine::AlarmsMapGridSFModel;
using Vesk::Orvel::Engine::AlarmsMapModel;

constexpr int kIndicators = 1000;
constexpr int kAlarms = 10;

void rowAgainstReset(benchmark::State& state)
{
    Rig rig;
    QVector<AlarmsMapRow*> rows;
    const int statuses[] = {AlarmsMapStatus::Alarmed, AlarmsMapStatus::Accepted, AlarmsMapStatus::Normal,
                            AlarmsMapStatus::Unaccepted, AlarmsMapStatus::Empty};
    for (int d = 0; d < kIndicators; ++d) {
        EngineryObject* device = rig.device();
        for (int a = 0; a < kAlarms; ++a) {
            RowValues values(QStringLiteral("Alarm %1").arg(a), statuses[(d + a) % 5], QStringLiteral("Floor %1").arg(d % 37),
                         60 + d % 9, QStringLiteral("Indicator %1").arg(d));
            values.alarm = QStringLiteral("A%1").arg(a);
            rows.append(rig.add(values, device));
        }
    }
    AlarmsMapModel model;
    model.init(rig.object);
    AlarmsMapGridSFModel proxy;
    proxy.setSourceModel(model.grid());
    proxy.setFilterStatuses({0, 1, 2, 3, 4, 5});
    const int all = rows.size();
    int next = 0;
    BelvoBench::sideBySide(state, {
        {"row",
         [&] {
             AlarmsMapRow* row = rows.at(next);
             next = (next + 7919) % all;
             rig.setStatus(row, row->status() == AlarmsMapStatus::Alarmed ? AlarmsMapStatus::Accepted
                                                                          : AlarmsMapStatus::Alarmed);
         }},
        {"reset",
         [&] {
             model.exit(rig.object);
             model.init(rig.object);
             proxy.setSourceModel(model.grid());
         }},
    });
    if (proxy.rowCount() != all)
        state.SkipWithError("the proxy lost rows");
    state.counters["rows"] = all;
}

void handlingAgainstRows(benchmark::State& state)
{
    using namespace Vesk::Orvel;
    using namespace Vesk::Orvel::Logic::Entities;
    BelvoTest::RecordingNavoManager manager;
    RegistryTest::ProjectJson project;
    QJsonArray controls;
    for (int d = 0; d < kIndicators; ++d) {
        QJsonArray alarms;
        for (int a = 0; a < kAlarms; ++a)
            alarms.append(QJsonObject{{"name", QStringLiteral("A%1").arg(a)}, {"title", QStringLiteral("Alarm %1").arg(a)}});
        project.enginery(100 + d, "Indicator", {}, QJsonObject{{"alarms", alarms}});
        controls.append(QJsonObject{{"engineryID", 100 + d}});
    }
    project.location(QJsonObject{{"id", 3},
                                 {"name", "Plant"},
                                 {"models", QJsonArray{QJsonObject{{"id", 30}, {"controls", controls}}}}});
    QSharedDataPointer<Zir::Root> root = project.root();
    const auto linker = QSharedPointer<Zir::Linker>::create(root);
    ProviderList providers;
    QVector<QSharedPointer<EngineryObject>> indicators;
    for (const QSharedDataPointer<Zir::Enginery>& record : root->engineries()) {
        const auto indicator = QSharedPointer<IndicatorObject>::create(record.constData(), providers, &manager);
        indicator->invalidateAccessRights(true);
        indicators.append(indicator);
    }

    // The rows initHandling makes, kept as data to make again.
    struct Made
    {
        AlarmsMapRowPrivate d;
        QString key;
        QString text;
    };
    QVector<Made> made;
    {
        AlarmsMapObject probe(17, QStringLiteral("map"), &manager);
        for (const QSharedPointer<EngineryObject>& indicator : indicators)
            probe.initHandling(indicator, root, linker, nullptr);
        for (const AlarmsMapRow* row : probe.rows())
            made.append({row->d, row->key(), row->text()});
    }
    if (made.size() != kIndicators * kAlarms)
        state.SkipWithError("the map made other rows");

    // Each round starts on a new map; the last one, its rows and its handlers go untimed.
    std::unique_ptr<AlarmsMapObject> map;
    const auto fresh = [&] { map = std::make_unique<AlarmsMapObject>(17, QStringLiteral("map"), &manager); };
    BelvoBench::sideBySideRounds(state, {
        {"handling", fresh,
         [&] {
             for (const QSharedPointer<EngineryObject>& indicator : indicators)
                 map->initHandling(indicator, root, linker, nullptr);
         }},
        {"rows", fresh,
         [&] {
             for (const Made& m : made)
                 map->appendRow(new AlarmsMapRow(m.d, m.key, m.text, nullptr, map.get()));
         }},
    });
    map.reset();
    state.counters["rows"] = made.size();
}

} // namespace

BENCHMARK(handlingAgainstRows)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(rowAgainstReset)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

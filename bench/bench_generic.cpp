// The generic devices against what they are built on, each pair in the same run, the ratios
// printed with the goal each should meet:
// - surfaces: 100,000 surface states into one live button whose descriptor accepts 1, 20 or 128
//   keys (every one-byte key there is; a key is one byte of a tag), cycling over the keys with
//   colours that change every record, against as many title states into the same button; each
//   surface state rebuilds the shown list in key order (goal at the most keys: at most 10 times);
// - writes: 10,000 on values written to 1,000 live buttons, the items they send written to the
//   in-process gateway as the session writes them, up to every answer queued in its conveyors by
//   the buttons' twins, against the same items to as many bare simulated bool units registered
//   under the same keys (goal: at most 1.5 times);
// - metrics: 100,000 metric states over 100 names (10 of them trendable, the charts of 5 open)
//   into one live indicator, against the same states into a bare keyed unit of those names without
//   the indicator's handler (goal: at most 1.5 times);
// - start items: the initial items of 1,000 indicator twins of 10 metrics each, 1,000 regulator
//   twins and 1,000 selector twins, against as many state items made by hand for the same
//   addresses and values (goal: at most 1.5 times).
#include "FileGateway.h"
#include "SideBySide.h"

#include "app/settings/CoreOptions.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/LbkEntities.h"
#include "entities/generic/live/ButtonObject.h"
#include "entities/generic/live/IndicatorObject.h"
#include "entities/generic/simulated/IndicatorCouple.h"
#include "entities/generic/simulated/RegulatorCouple.h"
#include "entities/generic/simulated/SelectorCouple.h"
#include "entities/registration/EntityRegistration.h"
#include "model/Enginery.h"
#include "packets/holders/AtomData.h"
#include "packets/items/Address.h"
#include "packets/items/Prepare.h"
#include "packets/items/ItemBuilders.h"
#include "packets/items/SynItem.h"
#include "packets/units/live/OVLKeyedValFUnit.h"
#include "packets/units/simulated/LbkFUnit.h"
#include "support/RecordingNavoManager.h"
#include "support/ZipArchive.h"
#include "sync/session/LNavoStreamWrapper.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QMutexLocker>
#include <QThread>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace Vesk::Orvel;
using namespace Vesk::Orvel::Logic::Entities;
using namespace Vesk::Orvel::Synchronizer;
namespace R = Vesk::Orvel::Rozodu;

namespace {

constexpr int kSurfaceItems = 100000;
constexpr int kButtons = 1000;
constexpr int kWrites = 10000;
constexpr double kSurfacesGoal = 10.0;
constexpr double kWritesGoal = 1.5;
constexpr int kMetricItems = 100000;
constexpr int kMetricNames = 100;
constexpr int kTrendable = 10;
constexpr int kOpenCharts = 5;
constexpr double kMetricsGoal = 1.5;
constexpr int kTwinsPerKind = 1000;
constexpr int kTwinMetrics = 10;
constexpr double kStartItemsGoal = 1.5;

QJsonObject generic(const char* type, int id, const QJsonObject& attributes = QJsonObject())
{
    QJsonObject record{{"id", id},
                       {"key", QStringLiteral("{00000000-0000-4000-8000-%1}").arg(id, 12, 10, QLatin1Char('0'))},
                       {"name", QStringLiteral("%1 %2").arg(QLatin1String(type)).arg(id)},
                       {"type", type}};
    if (!attributes.isEmpty())
        record.insert("attributes", attributes);
    return record;
}

QJsonObject button(int id, const QJsonObject& attributes = QJsonObject())
{
    return generic("Button", id, attributes);
}

// (a) ---------------------------------------------------------------------------------------

// The one-byte keys from the first printable character on, then the others below it.
QString key(int i)
{
    return QString(QChar(char((i + 32) % 128)));
}

std::unique_ptr<R::SynItem> stateItem(int device, R::ClassId::Enum cls, const QString& tag, R::SynDataBase* data)
{
    const QUuid k = QUuid::createUuid();
    auto item = std::make_unique<R::SynItem>(&k, 0LL);
    item->setAction(R::Action::state);
    auto* address = new R::Address;
    address->setId(device);
    address->setCls(int(cls));
    if (!tag.isNull())
        address->setTag(tag);
    item->set_address(address);
    item->set_data(data);
    return item;
}

void deliver(BelvoTest::RecordingNavoManager& manager, const std::vector<std::unique_ptr<R::SynItem>>& items)
{
    QMutexLocker lock(&manager.mutex());
    for (const auto& item : items)
        manager.variableManager().processItem(item.get());
}

void BM_SurfaceItems(benchmark::State& state)
{
    const int keys = int(state.range(0));
    QJsonArray surfaces;
    for (int i = 0; i < keys; ++i)
        surfaces.append(QJsonObject{{"signature", key(i)}});
    BelvoTest::RecordingNavoManager manager;
    Zir::Enginery record;
    record.fill(button(1, QJsonObject{{"title", "Coffee"}, {"surfaces", surfaces}}));
    const EngineryShell::Providers providers;
    ButtonObject device(&record, providers, &manager);
    if (device.surfaces()->tags().size() != keys) {
        state.SkipWithError("the descriptor's keys are not all accepted");
        return;
    }
    // A new colour for a key at every pass over the keys, a new text at every title.
    std::vector<std::unique_ptr<R::SynItem>> surfaceItems, titleItems;
    surfaceItems.reserve(kSurfaceItems);
    titleItems.reserve(kSurfaceItems);
    for (int n = 0; n < kSurfaceItems; ++n) {
        QGenericSurface surface;
        surface.setFillColor(new QColor(QColor::fromRgb(QRgb(0xff000000u | unsigned(n / keys)))));
        surfaceItems.push_back(stateItem(1, R::ClassId::Button_Surfaces, key(n % keys), R::createAtom(surface)));
        titleItems.push_back(stateItem(1, R::ClassId::Button_Title, QString(), R::createAtom(QString::number(n))));
    }
    BelvoBench::sideBySide(state, {{"surfaces", [&] { deliver(manager, surfaceItems); }},
                                   {"titles", [&] { deliver(manager, titleItems); }}});
    if (device.surfaces()->stored().value().size() != keys)
        state.SkipWithError("the surfaces do not show every key");
    state.counters["keys"] = keys;
    state.SetItemsProcessed(state.iterations() * kSurfaceItems * 2);
    if (keys == 128)
        BelvoBench::checkGoal(state, "surfaces, 128 keys", "surfaces/titles", kSurfacesGoal);
}

// (b) ---------------------------------------------------------------------------------------

// A demo project of `buttons` generic buttons (none for the bare units).
QByteArray project(int buttons)
{
    QJsonArray engineries;
    for (int i = 1; i <= buttons; ++i)
        engineries.append(button(i));
    QMap<QString, QByteArray> members;
    members["header.json"] = R"({"header": {"version": "4.2", "project": {"id": 1, "name": "Buttons"}}})";
    members["engineries.json"] =
        QJsonDocument(QJsonObject{{"engineries", engineries}}).toJson(QJsonDocument::Compact);
    return BelvoTest::zipArchive(members);
}

// The items the live buttons send for kWrites writes (on and off in turn per button), each in one
// packet as the session writes it.
QVector<QByteArray> writePackets()
{
    BelvoTest::RecordingNavoManager manager;
    manager.setKeepItems(true);
    const EngineryShell::Providers providers;
    std::vector<std::unique_ptr<Zir::Enginery>> records;
    std::vector<std::unique_ptr<ButtonObject>> buttons;
    for (int i = 1; i <= kButtons; ++i) {
        records.push_back(std::make_unique<Zir::Enginery>());
        records.back()->fill(button(i));
        buttons.push_back(std::make_unique<ButtonObject>(records.back().get(), providers, &manager));
        buttons.back()->invalidateAccessRights(false);
    }
    for (int n = 0; n < kWrites; ++n)
        buttons.at(size_t(n % kButtons))->on()->setValue((n / kButtons) % 2 == 0);
    QVector<QByteArray> packets;
    packets.reserve(kWrites);
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    LNavoStreamWrapper writer;
    writer.setDevice(&buffer);
    for (R::SynItem* item : manager.synItems()) {
        buffer.buffer().clear();
        buffer.seek(0);
        writer.writeHeader(writer.nextHeader(LNavoPacketType::ROZODU_SYN, 0));
        // A copy of its own, which the packet text frees.
        auto* copy = new R::SynItem;
        copy->fill(item->save());
        writer.writeBlobData(R::prepare({copy}, false));
        packets.append(buffer.data());
    }
    writer.unsetDevice();
    return packets;
}

void BM_ButtonWrites(benchmark::State& state)
{
    if (!EntityFactory::simulated().contains(QStringLiteral("ButtonCouple"))) {
        state.SkipWithError("no button twin");
        return;
    }
    System::CoreOptions options;
    options.setProjectSrc(ProjectSrc::Demo);
    BelvoBench::FileGateway twins(project(kButtons));
    BelvoBench::FileGateway bare(project(0));
    BelvoBench::BareUnits<R::LbkFUnit<bool>> units(bare, kButtons, R::ClassId::Button_On);
    const QVector<QByteArray> packets = writePackets();
    if (packets.size() != kWrites) {
        state.SkipWithError("the buttons did not send one item per write");
        return;
    }
    BelvoBench::alternateCommands(state, twins, bare, packets, "write");
    BelvoBench::checkGoal(state, "writes", "twins/bare", kWritesGoal);
}

// (c) ---------------------------------------------------------------------------------------

QString metricName(int i)
{
    return QStringLiteral("m%1").arg(i, 2, 10, QLatin1Char('0'));
}

void BM_MetricItems(benchmark::State& state)
{
    QJsonArray metrics;
    for (int i = 0; i < kMetricNames; ++i)
        metrics.append(QJsonObject{{"name", metricName(i)}, {"trendable", i < kTrendable}});
    BelvoTest::RecordingNavoManager manager;
    Zir::Enginery record;
    record.fill(generic("Indicator", 1, QJsonObject{{"metrics", metrics}}));
    const EngineryShell::Providers providers;
    IndicatorObject indicator(&record, providers, &manager);
    QObject view;
    for (int i = 0; i < kOpenCharts; ++i)
        indicator.assistantMgrs().at(size_t(i))->assistant(&view);

    // The bare unit of the same names on a session of its own, under the same key.
    BelvoTest::RecordingNavoManager bareManager;
    R::OVLKeyedValFUnit<QJsonValue, QString, R::NamedValue, 1> bare;
    bare.setClsId(R::ClassId::Indicator_Metrics);
    bare.setTags(indicator.metrics()->tags());
    bareManager.variableManager().registerClassId({1, int(R::ClassId::Indicator_Metrics)}, &bare);

    std::vector<std::unique_ptr<R::SynItem>> items;
    items.reserve(kMetricItems);
    for (int n = 0; n < kMetricItems; ++n)
        items.push_back(stateItem(1, R::ClassId::Indicator_Metrics, metricName(n % kMetricNames),
                                  R::createAtom(QJsonValue(double(n)))));
    BelvoBench::sideBySide(state, {{"indicator", [&] { deliver(manager, items); }},
                                   {"bare", [&] { deliver(bareManager, items); }}});
    if (indicator.metrics()->stored().value().size() != kMetricNames || bare.stored().value().size() != kMetricNames
        || !indicator.assistantMgrs().front()->assistant(&view)->chartDS()->currentValue().isValid())
        state.SkipWithError("the metrics did not all show, or no chart took its values");
    bareManager.variableManager().unregisterClassId({1, int(R::ClassId::Indicator_Metrics)});
    state.SetItemsProcessed(state.iterations() * kMetricItems * 2);
    BelvoBench::checkGoal(state, "metrics", "indicator/bare", kMetricsGoal);
}

// (d) ---------------------------------------------------------------------------------------

void BM_StartItems(benchmark::State& state)
{
    System::CoreOptions options;
    options.setProjectSrc(ProjectSrc::Demo);
    BelvoTest::RecordingNavoManager manager;
    QJsonArray metrics;
    for (int i = 0; i < kTwinMetrics; ++i)
        metrics.append(i % 2 ? QJsonObject{{"name", metricName(i)}}
                             : QJsonObject{{"name", metricName(i)}, {"template", QStringLiteral("T%1").arg(i)}});
    const QJsonObject modes{{"modes", QJsonArray{QJsonObject{{"name", "eco"}}, QJsonObject{{"name", "boost"}}}}};
    const EngineryShell::Providers providers;
    std::vector<std::unique_ptr<Zir::Enginery>> records;
    std::vector<std::unique_ptr<EngineryCouple>> twins;
    for (int i = 0; i < 3 * kTwinsPerKind; ++i) {
        records.push_back(std::make_unique<Zir::Enginery>());
        const int id = 1 + i;
        if (i < kTwinsPerKind) {
            records.back()->fill(generic("Indicator", id, QJsonObject{{"metrics", metrics}}));
            twins.push_back(std::make_unique<IndicatorCouple>(records.back().get(), providers, &manager));
        } else if (i < 2 * kTwinsPerKind) {
            records.back()->fill(generic("Regulator", id, QJsonObject{{"max", 100}}));
            twins.push_back(std::make_unique<RegulatorCouple>(records.back().get(), providers, &manager));
        } else {
            records.back()->fill(generic("Selector", id, modes));
            twins.push_back(std::make_unique<SelectorCouple>(records.back().get(), providers, &manager));
        }
    }
    int made = 0;
    const auto drop = [&made](const QVector<R::SynItem*>& items) {
        made += items.size();
        qDeleteAll(items);
    };
    // The same items by hand: each twin's addresses and values, without asking the twins.
    const auto byHand = [&] {
        QVector<R::SynItem*> items;
        for (const auto& twin : twins) {
            items.clear();
            const int id = twin->devId();
            if (id <= kTwinsPerKind) {
                for (int i = 0; i < kTwinMetrics; ++i) {
                    const QJsonValue value = i % 2 ? QJsonValue(42) : QJsonValue(QStringLiteral("T%1").arg(i));
                    R::Address* address = twin->makeAddress(R::ClassId::Indicator_Metrics, metricName(i), false);
                    items.append(R::prepareAtomSt(value, address));
                }
            } else if (id <= 2 * kTwinsPerKind) {
                items.append(R::prepareAtomSt(0.0, twin->makeAddress(R::ClassId::Regulator_Level, false)));
            } else {
                const QString mode = QStringLiteral("eco");
                items.append(R::prepareAtomSt(mode, twin->makeAddress(R::ClassId::Selector_Mode, false)));
            }
            drop(items);
        }
    };
    const auto asked = [&] {
        for (const auto& twin : twins)
            drop(twin->initialRozodu());
    };
    BelvoBench::sideBySide(state, {{"twins", asked}, {"byHand", byHand}});
    const int perRound = kTwinsPerKind * (kTwinMetrics + 2);
    if (made != int(state.iterations()) * 2 * perRound)
        state.SkipWithError("the twins did not make one item per metric, level and mode");
    state.SetItemsProcessed(state.iterations() * perRound * 2);
    BelvoBench::checkGoal(state, "start items", "twins/byHand", kStartItemsGoal);
}

} // namespace

BENCHMARK(BM_SurfaceItems)->Arg(1)->Arg(20)->Arg(128)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ButtonWrites)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_MetricItems)->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_StartItems)->Unit(benchmark::kMillisecond)->MinTime(1.0);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The registry's notes on the classes not built yet would bury the table.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false\nbelvo.*.debug=false"));
    registerEntityClasses(EntityFactory::live(), EntityFactory::simulated());
    registerSimulatedRegistry(EntityFactory::simulated());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    BelvoBench::printGoals();
    return 0;
}

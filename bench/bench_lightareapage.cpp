// The lighting area's inspector page on a live area over the recording session manager, its chart
// a real Qt Charts view in the shell's test host: (a) one chart tick with 7,200 points already on
// the line against one on an empty line, side by side in one run, and the resident memory that
// 7,200 ticks add; (b) a save with the thirteen writable views edited against building and
// sending the same thirteen items directly.
#include "RegistryBuilds.h"
#include "ShellHostBench.h"
#include "SideBySide.h"

#include "entities/core/registry/EntityFactory.h"
#include "entities/core/tiers/EngineryObject.h"
#include "entities/lighting/LightingEntities.h"
#include "entities/registry/GenericEntities.h"
#include "entities/registry/RegistryProject.h"
#include "packets/holders/EnumData.h"
#include "packets/interfaces/live/lighting/JIOVLLightingArea.h"
#include "packets/interfaces/live/lighting/JIOVLOn.h"
#include "packets/items/ItemBuilders.h"
#include "support/RecordingNavoManager.h"
#include "ui/inspector/InspectorQml.h"
#include "ui/inspector/equipment/LightAreaEqCtrl.h"
#include "ui/shell/channels/StoredChannelView.h"

#include <QFile>
#include <QJsonArray>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QtCharts/QXYSeries>

#include <unistd.h>

#include <memory>

namespace R = Vesk::Orvel::Rozodu;
namespace H = Vesk::Orvel::Logic::HardwareControls;
using C = R::ClassId;
using Vesk::Orvel::Engine::StoredChannelView;

namespace {

constexpr int kArea = 20;
// Each tick moves the clock 500 ms, so 7,200 ticks cover 3,600 s, the hour of samples.
constexpr int kHourOfTicks = 7200;

BelvoShellTest::ShellHost* host()
{
    return BelvoShellTest::ShellHost::instance();
}

// The page over the bench's registry in place of the UI session's.
class BenchArea : public H::LightAreaEqCtrl
{
    Q_OBJECT
public:
    // Static because the QML engine constructs the pages itself and cannot be handed a registry.
    // area() sets it, and until then findEnginery returns a null pointer.
    static QSharedPointer<BelvoBench::E::OVLEntities> registry;
    // Makes the inherited set() callable from the benchmark, which times it without going through
    // any QML handler.
    void save() { set(); }

protected:
    QSharedPointer<BelvoBench::E::EngineryObject> findEnginery(int id) const override
    {
        return registry ? registry->getEnginery(id) : QSharedPointer<BelvoBench::E::EngineryObject>();
    }
};
QSharedPointer<BelvoBench::E::OVLEntities> BenchArea::registry;

// Holds what the page's entity lives on. The registry is built with a reference to the manager, so
// the manager must stay at one address, which is why an Area is allocated once and not copied.
struct Area
{
    BelvoTest::RecordingNavoManager manager;
    std::unique_ptr<BelvoBench::E::EntityFactory> factory;
    QSharedPointer<BelvoBench::E::OVLEntities> registry;
};

// Built on the first call and then shared by both benchmarks and all their pages. It is never
// deleted, so no page can outlive the registry it looks its entity up in.
Area& area()
{
    static Area* made = [] {
        auto* a = new Area;
        // The save benchmark reads only the running synItemCount, so the items themselves need not
        // pile up over thousands of sends.
        a->manager.setKeepItems(false);
        a->factory = std::make_unique<BelvoBench::E::EntityFactory>(BelvoBench::E::FactorySide::Live);
        // Registration takes a factory for each side. Only the live one builds the registry, so
        // this one can end with the lambda.
        BelvoBench::E::EntityFactory simulated(BelvoBench::E::FactorySide::Simulated);
        BelvoBench::E::registerLightingEntities(*a->factory, simulated);
        RegistryTest::addGenericClasses(*a->factory);
        RegistryTest::ProjectJson records;
        records.provider(2, "DaliDimmer", 1).enginery(kArea, "LightingArea", {2});
        a->registry = BelvoBench::buildOnLoader(records.root(), a->manager, nullptr, *a->factory);
        a->registry->getEnginery(kArea)->invalidateAccessRights(false);
        BenchArea::registry = a->registry;
        return a;
    }();
    return *made;
}

// Creates a page bound to the lighting area and places it in the host's window. The caller owns
// it; the result is null when the QML fails to load or its root is not a BenchArea.
std::unique_ptr<BenchArea> makePage()
{
    // Compiled once and reused, so a second page costs only its instantiation. The host is its
    // parent and owns it.
    static QQmlComponent* component = [] {
        // The aliases expose the chart's inner axes and series as properties of the page, where
        // C++ can reach them by name, as line() does with lineSeries.
        QByteArray qml = "import QtQuick 2.15\nimport QtCharts 2.0 as QC\nimport Orvel 1.0\n"
                         "BenchArea { width: 800; height: 400\n"
                         "  property bool discovery: false\n  property bool discoveryIsValid: false\n"
                         "  property int curLuminocity: 0\n  property var buttonsNames: []\n"
                         "  property var daliButtonsPresets: ({})\n  property string controlCurrentProfile: \"\"\n"
                         "  property alias xAxis: x\n  property alias yAxis: y\n  property alias lineSeries: line\n"
                         "  property alias validSeries: valid\n  property alias invalidSeries: invalid\n"
                         "  property alias presenceSeries: presence\n";
        // Fourteen views: the thirteen that BM_LightAreaSave edits, and presence, which it leaves
        // alone.
        for (const char* view : {"onoff", "tuningType", "occupancyAction", "occupancyLevel", "occupancyScene",
                                 "vacancyAction", "vacancyLevel", "vacancyScene", "targetLuminosity", "hysteresis",
                                 "tuningSpeed", "presence", "profiles", "buttons"})
            qml += QByteArray("  property QtObject ") + view + ": StoredChannelView {}\n";
        // Presence is plotted against its own hidden 0..1 axis on the right, while the other three
        // series share the -0.5..12.5 axis.
        qml += "  QC.ChartView { anchors.fill: parent\n"
               "    QC.DateTimeAxis { id: x; tickCount: 3; format: \"hh:mm:ss\" }\n"
               "    QC.ValueAxis { id: y; min: -0.5; max: 12.5 }\n"
               "    QC.ValueAxis { id: p; min: 0; max: 1; visible: false }\n"
               "    QC.LineSeries { id: line; axisX: x; axisY: y }\n"
               "    QC.ScatterSeries { id: valid; axisX: x; axisY: y }\n"
               "    QC.ScatterSeries { id: invalid; axisX: x; axisY: y }\n"
               "    QC.ScatterSeries { id: presence; axisX: x; axisYRight: p } } }\n";
        auto* c = new QQmlComponent(host());
        c->setData(qml, QUrl("qrc:/bench/lightarea.qml"));
        if (!c->isReady())
            qWarning() << c->errors();
        return c;
    }();
    // Must come before the page is created, since it fills BenchArea::registry.
    area();
    // Creation is split in two so that the entity id is already set when the page's completion
    // code runs.
    auto page = std::unique_ptr<BenchArea>(qobject_cast<BenchArea*>(component->beginCreate(host()->rootContext())));
    if (!page)
        return page;
    page->setEntityId(kArea);
    component->completeCreate();
    // Sets the visual parent only. Ownership stays with the unique_ptr, and destroying the page
    // takes it out of the window.
    page->setParentItem(host()->window()->contentItem());
    return page;
}

QtCharts::QXYSeries* line(BenchArea& page)
{
    return qobject_cast<QtCharts::QXYSeries*>(page.property("lineSeries").value<QObject*>());
}

// The second field of statm is the resident size in pages: 25,600 pages of 4,096 bytes give 100
// MiB. Returns 0 when the file cannot be read.
double residentMiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

} // namespace

// (a) A tick on an hour of samples against a tick on none; each variant takes its point off again
// so that both keep their size.
static void BM_LightAreaChartTick(benchmark::State& state)
{
    // A fixed start instead of the wall clock gives every run the same time stamps.
    QDateTime now = QDateTime::fromMSecsSinceEpoch(1'800'000'000'000LL);
    // Captures by reference, so advancing now moves the clock of both pages. It is declared before
    // them and therefore outlives them.
    const auto clock = [&now] { return now; };
    // Taken before the first page exists, so the growth includes building that page and its chart
    // as well as its points.
    const double before = residentMiB();
    auto full = makePage();
    full->setClock(clock);
    for (int i = 0; i < kHourOfTicks; ++i) {
        now = now.addMSecs(500);
        full->tick();
    }
    // Lets work queued by the ticks finish before memory is read, and keeps it out of the timed
    // turns.
    QCoreApplication::processEvents();
    const double grown = residentMiB() - before;
    // Created after the memory reading so that it does not count towards it.
    auto empty = makePage();
    empty->setClock(clock);
    // Taking the point off is timed too, in both variants alike.
    const auto tickOnce = [&now](BenchArea& page) {
        now = now.addMSecs(500);
        page.tick();
        QtCharts::QXYSeries* series = line(page);
        series->remove(series->count() - 1);
    };
    BelvoBench::sideBySide(state, {{"tick_7200", [&] { tickOnce(*full); }}, {"tick_0", [&] { tickOnce(*empty); }}});
    state.counters["points"] = line(*full)->count();
    state.counters["resident_MiB_for_7200"] = grown;
}
// With a fixed count the library does not call the function again and again to find one, which
// would repeat the 7,200 filling ticks each time.
BENCHMARK(BM_LightAreaChartTick)->Unit(benchmark::kMicrosecond)->Iterations(400);

// (b) Save with the thirteen writable views edited against the same items built and sent directly.
static void BM_LightAreaSave(benchmark::State& state)
{
    auto page = makePage();
    auto* entity = area().registry->getEnginery(kArea).data();
    auto* a = qobject_cast<R::JIOVLLightingArea*>(entity);
    const QJsonObject profiles{{"Profile1", QJsonObject{{"TargetLuminosity", 300}}}};
    const QJsonArray buttons{QJsonObject{{"index", 0}, {"preset", 7}}, QJsonObject{{"index", 1}, {"preset", 3}}};
    // These values and the direct list below must stay in step; a change to one needs the same
    // change in the other, or the two sides no longer send the same content.
    const QList<QPair<const char*, QVariant>> edits{
        {"onoff", true}, {"tuningType", 2}, {"occupancyAction", 3}, {"occupancyLevel", 60.5}, {"occupancyScene", 9},
        {"vacancyAction", 3}, {"vacancyLevel", 20.0}, {"vacancyScene", 255}, {"targetLuminosity", 700},
        {"hysteresis", 15}, {"tuningSpeed", 1500.0}, {"profiles", profiles}, {"buttons", buttons}};
    // Done once, outside the timed turns. Each name must be one of the views declared in makePage,
    // because the cast result is used unchecked.
    for (const auto& [name, value] : edits)
        qobject_cast<StoredChannelView*>(page->property(name).value<QObject*>())->setValue(value);
    // Called inside the direct turn, so building the addresses is part of the cost being compared.
    const auto at = [entity](C::Enum cls) { return entity->makeAddress(cls, true); };
    // The manager is shared and its count runs on, so only the difference belongs to this
    // benchmark. Over 2,000 iterations 52,000 items make 52,000 / 4,000 = 13 a turn; a lower
    // figure means that some save sent fewer.
    const auto before = area().manager.synItemCount;
    BelvoBench::sideBySide(
        state, {{"save", [&] { page->save(); }},
                {"direct", [&] {
                     // The template argument fixes each payload's type: scene 255 is the largest
                     // value an unsigned char holds, while 700 needs the unsigned short.
                     QVector<R::SynItem*> items{
                         R::prepareAtom<bool>(true, at(C::LightingArea_On)),
                         R::Detail::newItem(R::Action::set, at(C::LightingArea_TuningType),
                                            R::createEnum(R::TuningType::Luminosity, QString())),
                         R::Detail::newItem(R::Action::set, at(C::LightingArea_OccupancyAction),
                                            R::createEnum(R::OccupancyAction::Scene, QString())),
                         R::prepareAtom<double>(60.5, at(C::LightingArea_OccupancyLevel)),
                         R::prepareAtom<unsigned char>(9, at(C::LightingArea_OccupancyScene)),
                         R::Detail::newItem(R::Action::set, at(C::LightingArea_VacancyAction),
                                            R::createEnum(R::VacancyAction::Off, QString())),
                         R::prepareAtom<double>(20.0, at(C::LightingArea_VacancyLevel)),
                         R::prepareAtom<unsigned char>(255, at(C::LightingArea_VacancyScene)),
                         R::prepareAtom<unsigned short>(700, at(C::LightingArea_TargetLuminosity)),
                         R::prepareAtom<unsigned short>(15, at(C::LightingArea_Hysteresis)),
                         R::prepareAtom<double>(1500.0, at(C::LightingArea_TuningSpeed)),
                         R::prepareAtom<QJsonObject>(profiles, at(C::LightingArea_Profiles)),
                         R::prepareAtom<QJsonArray>(buttons, at(C::LightingArea_Buttons))};
                     entity->sendBundle(items);
                 }}});
    // Both sides send thirteen items a turn.
    state.counters["items_per_turn"] = double(area().manager.synItemCount - before) / double(2 * state.iterations());
    benchmark::DoNotOptimize(a);
}
BENCHMARK(BM_LightAreaSave)->Unit(benchmark::kMicrosecond)->Iterations(2000);

int main(int argc, char** argv)
{
    // The types must be registered before the first makePage, whose QML imports BenchArea from
    // Orvel 1.0. The callback reports failure without a host window, as the pages are placed in
    // its content item.
    return runShellHostBenchmarks(argc, argv, BelvoShellTest::ShellHost::defaultDocument(), [] {
        Vesk::Orvel::Engine::registerInspectorQmlTypes();
        qmlRegisterType<BenchArea>("Orvel", 1, 0, "BenchArea");
        return host() != nullptr && host()->window() != nullptr;
    });
}

#include "bench_lightareapage.moc"

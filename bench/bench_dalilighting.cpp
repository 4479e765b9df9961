// The DALI provider pages. The control gear page: (a) a save of an emergency gear's page with
// every writable view changed (16 scenes and 16 groups among them) through the builders and the
// rights gate, against the same items made by prepareAtom, prepareIdxValVector and the
// enumeration holders directly; (b) loading the page of an emergency gear (29 views bound,
// assistants made) against loading the default provider page of the same gear. The DALI-2
// instance page: (c) a save of a push button's page with every writable view changed against the
// same items built directly; (d) the demo's light sensor page loaded with its initial get until
// all 26 answers of its twin are in, through the in-process gateway, against the same 26 gets
// sent by getBundle alone until their answers are in. Each pair side by side in one run, inside
// the real application object with the shell's test host and the UI session on the first demo
// project, whose root location's rights the gate reads; the gear and the button are the real live
// classes over a recording session manager, the light sensor the session's own.
#include "RegistryBuilds.h"
#include "ShellHostBench.h"
#include "SideBySide.h"

#include "entities/session/DemoClasses.h"
#include "entities/session/SessionDoubles.h"

#include "app/channels/QMutable.h"
#include "entities/core/registry/CoreEntities.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/core/tiers/ProviderObject.h"
#include "entities/hardware/HardwareEntities.h"
#include "entities/registration/EntityRegistration.h"
#include "packets/holders/EnumData.h"
#include "packets/holders/FlagsData.h"
#include "packets/interfaces/live/lighting/JIOVLDali2Desc.h"
#include "packets/interfaces/live/lighting/JIOVLDali2Instance.h"
#include "packets/interfaces/live/lighting/JIOVLDali2LightSensor.h"
#include "packets/interfaces/live/lighting/JIOVLDali2PushButton.h"
#include "packets/interfaces/live/lighting/JIOVLDaliEL.h"
#include "packets/interfaces/live/lighting/JIOVLDaliLighting.h"
#include "packets/interfaces/live/lighting/JIOVLKestraDaliInfo.h"
#include "packets/items/ItemBuilders.h"
#include "ui/inspector/InspectorQml.h"
#include "ui/inspector/InspectorResources.h"
#include "ui/inspector/base/InspectorSession.h"
#include "ui/inspector/dali/Dali2InstanceCtrl.h"
#include "ui/inspector/dali/DaliLightingCtrl.h"
#include "ui/inspector/pages/DefaultPvdCtrl.h"
#include "ui/shell/channels/StoredChannelView.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QQmlComponent>

#include <memory>

namespace R = Vesk::Orvel::Rozodu;
namespace E = Vesk::Orvel::Logic::Entities;
namespace H = Vesk::Orvel::Logic::HardwareControls;
using Vesk::Orvel::Engine::StoredChannelView;

namespace {

// Upper bound on the set/direct ratio that both save benchmarks hand to checkGoal. The page load
// and the light sensor load only report their times and counters.
constexpr double kSaveGoal = 1.5;
// Id of the emergency gear record that makeGear builds, and the entity a page gets when
// pageComponent is called without an id.
constexpr int kGear = 56;
constexpr int kButton = 57;
// The demo's light sensor, in the session's own registry.
constexpr int kDemoLightSensor = 6;

BelvoShellTest::ShellHost* host()
{
    return BelvoShellTest::ShellHost::instance();
}

// Everything the benchmarks share. The registry is declared last because it is built from the
// factory and the manager, so member destruction, which runs backwards, would drop it before them.
// main keeps the same order when it resets the registry before the session.
struct Gear
{
    std::unique_ptr<Vesk::Orvel::System::CoreOptions> options;
    std::unique_ptr<UiSessionTest::Fixture> session;
    BelvoTest::RecordingNavoManager manager;
    std::unique_ptr<E::EntityFactory> factory;
    QSharedPointer<E::OVLEntities> registry;
};

// Null until makeGear runs, which main's setup callback skips when the shell has no window.
// Teardown and benchProvider therefore test it, while the benchmark bodies use it directly and
// need a finished setup.
Gear* g_gear = nullptr;

// Yields an empty pointer while there is no registry yet. makeGear uses that to tell whether the
// gear was built, and the bench controllers below resolve their entity through it.
QSharedPointer<E::ProviderObject> benchProvider(int id)
{
    return g_gear && g_gear->registry ? g_gear->registry->getProvider(id) : QSharedPointer<E::ProviderObject>();
}

// The two pages over the bench's registry instead of the session's.
class BenchDaliLightingCtrl : public H::DaliLightingCtrl
{
    Q_OBJECT
protected:
    // entityId() is the number pageComponent writes into the page text, 56 for the gear. Looking
    // it up here ties the page to a provider whose sends end in the recording manager instead of
    // the session.
    QSharedPointer<E::ProviderObject> lookupProvider() const override { return benchProvider(entityId()); }
};

class BenchDali2InstanceCtrl : public H::Dali2InstanceCtrl
{
    Q_OBJECT
protected:
    QSharedPointer<E::ProviderObject> lookupProvider() const override { return benchProvider(entityId()); }
};

// The default page needs the same redirection, otherwise the two sides of the page load comparison
// would not show the same gear.
class BenchDefaultPvdCtrl : public H::DefaultPvdCtrl
{
    Q_OBJECT
protected:
    QSharedPointer<E::ProviderObject> lookupProvider() const override { return benchProvider(entityId()); }
};

// Builds the shared state in dependency order: demo classes and QML types first, then the session
// with its project, and the bench's own registry last. Returns false when the project does not
// arrive or the gear cannot be found afterwards.
bool makeGear()
{
    g_gear = new Gear;
    g_gear->options = UiSessionTest::registerDemoClasses();
    Vesk::Orvel::Engine::initInspectorResources();
    Vesk::Orvel::Engine::registerInspectorQmlTypes();
    // The three names registered here must equal the benchRoot strings given to pageComponent,
    // since those become the root element of the rewritten page text.
    qmlRegisterType<BenchDaliLightingCtrl>("Orvel", 1, 0, "BenchDaliLightingCtrl");
    qmlRegisterType<BenchDefaultPvdCtrl>("Orvel", 1, 0, "BenchDefaultPvdCtrl");
    qmlRegisterType<BenchDali2InstanceCtrl>("Orvel", 1, 0, "BenchDali2InstanceCtrl");
    g_gear->session = std::make_unique<UiSessionTest::Fixture>();
    g_gear->session->startOn(QJsonObject{{"type", "embedded"}, {"path", "://Project1"}});
    // Leaving here keeps g_gear set but its registry empty, a state that benchProvider and the
    // teardown in main both accept.
    if (!g_gear->session->waitForProject(1001))
        return false;
    // A minimal project of one server, one Dali manager with id 11 and two providers under it.
    // Gear and button differ in their device number, 8 and 9, so they are separate devices on the
    // same line.
    RegistryTest::ProjectJson records;
    records.server(1, "Sopra").manager(11, "Dali", 1);
    records.provider(kGear, "DaliEmergency", 11, QJsonObject{{"binding", "Device"}, {"group", 0}, {"device", 8}});
    records.provider(kButton, "DaliPushButton", 11, QJsonObject{{"binding", "Device"}, {"group", 0}, {"device", 9}});
    g_gear->factory = std::make_unique<E::EntityFactory>(E::FactorySide::Live);
    // The registration functions fill a live and a simulated factory together. Only the live one
    // goes into the registry, so the simulated one can be a local that ends with this function.
    E::EntityFactory simulated(E::FactorySide::Simulated);
    E::registerCoreEntities(*g_gear->factory, simulated);
    E::registerHardwareEntities(*g_gear->factory, simulated);
    RegistryTest::addGenericClasses(*g_gear->factory);
    // The registry is built over the recording manager, which is why the save benchmarks can read
    // the sent bundles from manager.synBundles.
    g_gear->registry = BelvoBench::buildOnLoader(records.root(), g_gear->manager, nullptr, *g_gear->factory);
    return benchProvider(kGear) != nullptr;
}

// A page document compiled once, its root element named for the bench's class.
QQmlComponent* pageComponent(const char* file, const char* root, const char* benchRoot, int id = kGear,
                             bool initialGet = false)
{
    // The same file is named twice: the qrc URL serves as the base for the page's relative
    // imports, while QFile needs the plain resource path to read the text.
    const QString url = QStringLiteral("qrc:/Classic/Common/Bars/EntityInspector/Controls/") + QLatin1String(file);
    QFile source(QStringLiteral(":/Classic/Common/Bars/EntityInspector/Controls/") + QLatin1String(file));
    source.open(QIODevice::ReadOnly);
    QString text = QString::fromUtf8(source.readAll());
    // The leading line break limits the match to an element that starts in the first column, which
    // is the root. So "DaliLightingCtrl {" becomes "BenchDaliLightingCtrl {" while indented uses
    // stay as they are. With equal names, as in the light sensor benchmark, the text does not
    // change.
    text.replace(QStringLiteral("\n%1 {").arg(QLatin1String(root)), QStringLiteral("\n%1 {").arg(QLatin1String(benchRoot)));
    // Puts the entity and the initial get right below the root's id, so they are set as part of
    // creation. For the gear this adds "entityId: 56" and "initialGet: false". The match depends
    // on the page's exact four-space indentation; a page laid out otherwise would keep its own
    // values.
    text.replace(QStringLiteral("    id: ctrl\n"), QStringLiteral("    id: ctrl\n    entityId: %1\n    initialGet: %2\n")
                                                       .arg(id)
                                                       .arg(initialGet ? "true" : "false"));
    // Parented to the shell host, which frees it, so the benchmarks can hold a bare pointer and
    // create many pages from one compiled component.
    auto* component = new QQmlComponent(host());
    component->setData(text.toUtf8(), QUrl(url));
    if (!component->isReady())
        qWarning() << component->errors();
    return component;
}

// QQmlComponent::create leaves the object to its caller. Holding it in a unique_ptr lets the load
// benchmarks destroy the page at a chosen point inside the measured round.
std::unique_ptr<QObject> create(QQmlComponent* component)
{
    std::unique_ptr<QObject> made(component->create());
    return made;
}

// Reads a view through the page's root property of that name. A missing property or one of another
// type gives null, and the callers dereference the result at once, so the names must match the
// page document.
StoredChannelView* view(QObject* page, const char* name)
{
    return qobject_cast<StoredChannelView*>(page->property(name).value<QObject*>());
}

// Searches the whole subtree for the model behind a view's cells. The class name is compared as
// text because Qt keeps QQmlListModel in its private headers, which rules out a cast. The first
// match wins, and null means the view has none.
QObject* cells(QObject* view)
{
    for (QObject* child : view->findChildren<QObject*>())
        if (QByteArray(child->metaObject()->className()) == "QQmlListModel")
            return child;
    return nullptr;
}

// Every writable view of the page holds an edit; every scene and group too.
void editAll(QObject* page)
{
    // Gives the eight byte views distinct values within 1 to 97: 100 % 97 + 1 is 4 for curLevel,
    // then 5, and so on up to 11 for weeksBetweenDurationTest. The direct variant of the save
    // repeats this formula in the same order, so both must change together.
    int level = 100;
    for (const char* name : {"curLevel", "minLevel", "maxLevel", "powerOnLevel", "sysFailLevel", "emergencyLevel",
                             "daysBetweenFunctionTest", "weeksBetweenDurationTest"})
        view(page, name)->setValue(level++ % 97 + 1);
    // These three numbers return as the FadeTime, FadeRate and DMCurve values of the direct
    // variant.
    view(page, "fadeTime")->setValue(4);
    view(page, "fadeRate")->setValue(5);
    view(page, "dimmingCurve")->setValue(1);
    // Scenes are edited by writing the "val" role of each row, giving 10 to 25, and groups by
    // calling the grid's own toggle function. Both go through the meta-object because these
    // functions are reachable only by name.
    QObject* scenes = view(page, "scenes");
    QObject* groups = view(page, "groups");
    for (int i = 0; i < 16; ++i) {
        QMetaObject::invokeMethod(cells(scenes), "setProperty", Q_ARG(int, i), Q_ARG(QString, "val"), Q_ARG(QVariant, 10 + i));
        QMetaObject::invokeMethod(groups, "toggle", Q_ARG(QVariant, i));
    }
    // The scene rows were written straight into the list model and not through the view, so the
    // view's edit flag is set by hand.
    scenes->setProperty("changed", true);
}

} // namespace

// (a) The page's save of every writable view against the same items built directly.
static void BM_DaliSave(benchmark::State& state)
{
    // The page is created and edited once, outside the measured part. Each round then saves the
    // same set of edits again, so creation and editing do not enter the ratio.
    QQmlComponent* component = pageComponent("DaliLighting.qml", "DaliLightingCtrl", "BenchDaliLightingCtrl");
    const auto page = create(component);
    auto* ctrl = qobject_cast<H::EntityCtrl*>(page.get());
    editAll(page.get());
    E::ProviderObject* gear = benchProvider(kGear).data();
    // The gear is one object with several interfaces. The cross cast reaches its lighting side,
    // and elInterface leads on to the emergency units.
    auto* lighting = dynamic_cast<R::JIOVLDaliLighting*>(gear);
    R::JIOVLDaliEL* el = lighting->elInterface();
    // Turns a unit into its address on this gear by way of its class id, so the direct variant
    // names the same targets as the page.
    const auto address = [gear](const R::JIItemReader* unit) {
        return gear->makeAddress(R::ClassId::Enum(unit->clsId()), true);
    };
    using Level = R::OVLFUnit<unsigned char, 0>;
    // Listed in the order in which editAll numbers the first five levels; the emergency list below
    // continues that count. Reordering either list would give units other values than the page
    // has.
    const QVector<Level*> levels{lighting->curLevelRaw(), lighting->minLevelRaw(), lighting->maxLevelRaw(),
                                 lighting->powerOnLevelRaw(), lighting->sysFailLevelRaw()};
    const QVector<Level*> emergency{el->emergencyLevelRaw(), el->daysBetweenFunctionTest(), el->weeksBetweenDurationTest()};
    int items = 0;
    BelvoBench::sideBySide(state, {{"set", [&] {
                                        ctrl->save();
                                        // Counts the items before the bundle is cleared, with 0
                                        // standing for a save that sent nothing. Clearing in each
                                        // round keeps front() on the current save and stops the
                                        // recorded list from growing over 2000 iterations.
                                        items = g_gear->manager.synBundles.isEmpty() ? 0 : g_gear->manager.synBundles.front().items.size();
                                        g_gear->manager.synBundles.clear();
                                    }},
                                   {"direct", [&] {
                                        // Makes 13 items: five levels, one vector of scenes, one
                                        // of groups, three enumerations and three emergency
                                        // values.
                                        QVector<R::SynItem*> made;
                                        int level = 100;
                                        for (const R::JIItemReader* unit : levels)
                                            made.append(R::prepareAtom<unsigned char>((unsigned char)(level++ % 97 + 1), address(unit)));
                                        // Sixteen scenes travel as index and value pairs in a
                                        // single item, and the groups likewise, so these 32 edits
                                        // add only two items to the bundle.
                                        QVector<R::IdxVal<unsigned char>> scenes;
                                        QVector<R::IdxVal<bool>> groups;
                                        for (int i = 0; i < 16; ++i) {
                                            scenes.append({(unsigned char)(i), (unsigned char)(10 + i)});
                                            groups.append({(unsigned char)(i), true});
                                        }
                                        made.append(R::prepareIdxValVector(scenes, address(lighting->sceneLevelsRaw())));
                                        made.append(R::prepareIdxValVector(groups, address(lighting->groups())));
                                        made.append(R::Detail::newItem(R::Action::set, address(lighting->fadeTime()),
                                                                       R::createEnum(R::FadeTime::Enum(4), QString())));
                                        made.append(R::Detail::newItem(R::Action::set, address(lighting->fadeRate()),
                                                                       R::createEnum(R::FadeRate::Enum(5), QString())));
                                        made.append(R::Detail::newItem(R::Action::set, address(lighting->dimmingCurve()),
                                                                       R::createEnum(R::DMCurve::Enum(1), QString())));
                                        // The level counter carries on from the first loop. It
                                        // stands at 105 here, and 105 % 97 + 1 gives 9, the value
                                        // editAll put into emergencyLevel.
                                        for (const R::JIItemReader* unit : emergency)
                                            made.append(R::prepareAtom<unsigned char>((unsigned char)(level++ % 97 + 1), address(unit)));
                                        // Sending belongs to this variant too, so the ratio
                                        // compares ways of making the items and not sending with
                                        // not sending.
                                        gear->sendBundle(made);
                                        g_gear->manager.synBundles.clear();
                                    }}});
    // Holds the size of the page's last recorded bundle, to be compared with the 13 items of the
    // direct variant.
    state.counters["items"] = double(items);
    BelvoBench::checkGoal(state, "save", "set/direct", kSaveGoal);
}
BENCHMARK(BM_DaliSave)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// (b) The emergency gear's page loaded against the default provider page of the same gear.
static void BM_DaliPageLoad(benchmark::State& state)
{
    // Both documents are compiled before the comparison starts. The rounds cover creating the
    // objects, binding them and taking them down again.
    QQmlComponent* dali = pageComponent("DaliLighting.qml", "DaliLightingCtrl", "BenchDaliLightingCtrl");
    QQmlComponent* plain = pageComponent("DefaultProvider.qml", "DefaultPvdCtrl", "BenchDefaultPvdCtrl");
    int bound = 0;
    BelvoBench::sideBySide(state, {{"gear page", [&] {
                                        auto page = create(dali);
                                        // The count restarts in each round, so the counter shows
                                        // the last page alone. Five views are sampled, and 5 means
                                        // that each of them had a channel.
                                        bound = 0;
                                        for (const char* name : {"minPhLevel", "scenes", "groups", "chargeLevel", "untilNextDurationTest"})
                                            bound += view(page.get(), name)->channel() ? 1 : 0;
                                        page.reset();
                                        // No event loop runs between rounds, so objects handed to
                                        // deleteLater would pile up. Delivering their deletion
                                        // here charges each page with its own teardown, in both
                                        // variants alike.
                                        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                                    }},
                                   {"default page", [&] {
                                        auto page = create(plain);
                                        page.reset();
                                        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                                    }}});
    state.counters["sampled_bound"] = bound;
}
BENCHMARK(BM_DaliPageLoad)->Unit(benchmark::kMillisecond)->Iterations(101);

// (c) The push button's save of every writable view against the same items built directly.
static void BM_Dali2Save(benchmark::State& state)
{
    QQmlComponent* component = pageComponent("Dali2Instance.qml", "Dali2InstanceCtrl", "BenchDali2InstanceCtrl", kButton);
    const auto page = create(component);
    auto* ctrl = qobject_cast<H::EntityCtrl*>(page.get());
    // One button object answers to three interfaces: the device description, the instance and the
    // push button timings. The units edited below are spread over them.
    E::ProviderObject* button = benchProvider(kButton).data();
    auto* desc = dynamic_cast<R::JIOVLDali2Desc*>(button);
    auto* instance = dynamic_cast<R::JIOVLDali2Instance*>(button);
    auto* pb = dynamic_cast<R::JIOVLDali2PushButton*>(button);
    using Byte = R::OVLFUnit<unsigned char, 0>;
    // Every writable byte with its edited value, in the order the page writes them.
    const QVector<QPair<const char*, Byte*>> bytes{{"operationMode", desc->operationMode()}, {"groups0", instance->group0()},
                                                   {"groups1", instance->group1()},         {"groups2", instance->group2()},
                                                   {"eventPriority", instance->eventPriority()}};
    // Kept apart from the bytes because the direct variant appends the timings last, after the
    // event filter.
    const QVector<QPair<const char*, Byte*>> timings{{"shortTime", pb->shortTime()}, {"doubleTime", pb->doubleTime()},
                                                     {"repeatTime", pb->repeatTime()}, {"stuckTime", pb->stuckTime()}};
    // Numbers the edits in one run over both lists: operationMode gets 20, groups0 to groups2 get
    // 21 to 23, eventPriority 24, and the timings 25 to 28. The direct variant counts k the same
    // way, so its appends must keep this order.
    const auto edited = [](int n) { return (unsigned char)(20 + n); };
    int n = 0;
    for (const auto& row : bytes + timings)
        view(page.get(), row.first)->setValue(edited(n++));
    // The remaining views are not plain bytes, so they get fixed values, which the direct variant
    // repeats. The filter value 0xAA sets every second bit of the byte.
    view(page.get(), "enabledCheckBox")->setValue(true);
    view(page.get(), "eventScheme")->setValue(2);
    view(page.get(), "eventFilter")->setValue(0xAA);
    QObject* groups = view(page.get(), "groupsGrid");
    for (int i = 0; i < 32; ++i)
        QMetaObject::invokeMethod(groups, "toggle", Q_ARG(QVariant, i));
    const auto address = [button](const R::JIItemReader* unit) {
        return button->makeAddress(R::ClassId::Enum(unit->clsId()), true);
    };
    int items = 0;
    BelvoBench::sideBySide(state, {{"set", [&] {
                                        ctrl->save();
                                        // As in the gear's save, the count must be taken before
                                        // the bundle is cleared.
                                        items = g_gear->manager.synBundles.isEmpty() ? 0 : g_gear->manager.synBundles.front().items.size();
                                        g_gear->manager.synBundles.clear();
                                    }},
                                   {"direct", [&] {
                                        // Again 13 items: the operation mode, the device groups as
                                        // one vector, three instance groups, enabled, scheme,
                                        // priority, filter and four timings.
                                        QVector<R::SynItem*> made;
                                        int k = 0;
                                        made.append(R::prepareAtom<unsigned char>(edited(k++), address(desc->operationMode())));
                                        QVector<R::IdxVal<bool>> bits;
                                        for (int i = 0; i < 32; ++i)
                                            bits.append({(unsigned char)(i), true});
                                        made.append(R::prepareIdxValVector(bits, address(desc->groups())));
                                        // Covers entries 1 to 3, the three instance group bytes.
                                        // Entry 0 was appended above, and entry 4, the priority,
                                        // has to wait until enabled and scheme are in.
                                        for (int b = 1; b < 4; ++b)
                                            made.append(R::prepareAtom<unsigned char>(edited(k++), address(bytes.at(b).second)));
                                        made.append(R::prepareAtom<bool>(true, address(instance->enabled())));
                                        made.append(R::Detail::newItem(R::Action::set, address(instance->eventScheme()),
                                                                       R::createEnum(R::EventScheme::Enum(2), QString())));
                                        made.append(R::prepareAtom<unsigned char>(edited(k++), address(instance->eventPriority())));
                                        // The filter is a set of flags and not a single
                                        // enumerator, so its item carries a FlagsData holder
                                        // instead of one from createEnum.
                                        made.append(R::Detail::newItem(
                                            R::Action::set, address(pb->eventFilterBtn()),
                                            new R::FlagsData<R::BtnEventFilter::Enum>(QFlags<R::BtnEventFilter::Enum>(0xAA))));
                                        for (const auto& row : timings)
                                            made.append(R::prepareAtom<unsigned char>(edited(k++), address(row.second)));
                                        button->sendBundle(made);
                                        g_gear->manager.synBundles.clear();
                                    }}});
    state.counters["items"] = double(items);
    BelvoBench::checkGoal(state, "DALI-2 save", "set/direct", kSaveGoal);
}
BENCHMARK(BM_Dali2Save)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// (d) The demo's light sensor page with its initial get until its twin's 26 answers are in,
// against the same 26 gets by getBundle alone until their answers are in.
static void BM_Dali2Load(benchmark::State& state)
{
    // Taken from the session's registry and not the bench's, because this benchmark needs a
    // provider that receives answers. The recording manager behind the other two only collects
    // what is sent.
    const QSharedPointer<E::ProviderObject> sensor = g_gear->session->session().entities()->getProvider(kDemoLightSensor);
    auto* desc = dynamic_cast<R::JIOVLDali2Desc*>(sensor.data());
    auto* instance = dynamic_cast<R::JIOVLDali2Instance*>(sensor.data());
    auto* ls = dynamic_cast<R::JIOVLDali2LightSensor*>(sensor.data());
    auto* info = dynamic_cast<R::JIOVLKestraDaliInfo*>(sensor.data());
    // A sensor that was not found makes each dynamic_cast yield null, so this one test covers both
    // a missing provider and one of another class.
    if (!desc || !instance || !ls || !info) {
        state.SkipWithError("the demo's light sensor is missing");
        return;
    }
    // The page's own request, then its identity's: the same units in the same order.
    const QVector<QMutable*> own{desc->operationMode(), desc->groups(),          desc->instancesNumber(),
                                 instance->discovery(), instance->group0(),      instance->group1(),
                                 instance->group2(),    instance->resolution(),  instance->enabled(),
                                 instance->eventScheme(), instance->eventPriority(), instance->instanceIndex(),
                                 instance->instanceType(), instance->featureTypes(), ls->eventFilterLS(),
                                 ls->deadTime(),        ls->reportTime(),        ls->hysteresis(),
                                 ls->hysteresisMin(),   ls->curLuminosity()};
    const QVector<QMutable*> identity{info->gtin(), info->gtinOem(), info->serial(), info->serialOem(),
                                      info->firmwareVersion(), info->hardwareVersion()};
    // Keeps the order of the units, so the direct requests list their classes as the page does.
    // Each unit must also be a JIItemReader, since the cast result is used unchecked.
    const auto classesOf = [](const QVector<QMutable*>& units) {
        QVector<R::ClassId::Enum> classes;
        for (QMutable* unit : units)
            classes << R::ClassId::Enum(dynamic_cast<const R::JIItemReader*>(unit)->clsId());
        return classes;
    };
    // The class lists are worked out before the comparison, which leaves only sending and waiting
    // in the getBundle variant.
    const QVector<R::ClassId::Enum> ownClasses = classesOf(own);
    const QVector<R::ClassId::Enum> identityClasses = classesOf(identity);
    // Each unit's settled answers since the start of a variant.
    QHash<QMutable*, int> answered;
    // Kept for the disconnects at the end: the handlers refer to the local answered table and must
    // not outlive it.
    QVector<QMetaObject::Connection> connections;
    for (QMutable* unit : own + identity)
        connections << QObject::connect(unit, &QMutable::changed, [&answered, unit](bool synced) {
            // Only a change reported as synced counts as an answer; other changes of the unit
            // leave the table alone.
            if (synced)
                ++answered[unit];
        });
    const auto awaitAll = [&] {
        QElapsedTimer waited;
        waited.start();
        // Compares the number of distinct units, so one unit that answers twice cannot stand in
        // for another that is still silent. After ten seconds the wait ends anyway, and the
        // shortfall goes into the missing counter.
        while (answered.size() < own.size() + identity.size() && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    };
    // The root keeps its own class here, so the page finds its provider through the session. The
    // last argument turns on the initial get that this benchmark waits for.
    QQmlComponent* component = pageComponent("Dali2Instance.qml", "Dali2InstanceCtrl", "Dali2InstanceCtrl",
                                             kDemoLightSensor, true);
    // A reference of the bench's own keeps the sensor subscribed in both variants alike.
    H::addRefUnderLock(*sensor);
    // Adds up over the rounds of both variants; 0 at the end means that no round ran into the time
    // limit.
    int missing = 0;
    BelvoBench::sideBySide(state, {{"page", [&] {
                                        // Cleared before the page exists, because its creation
                                        // already starts the requests and an answer must not be
                                        // wiped out afterwards.
                                        answered.clear();
                                        auto page = create(component);
                                        awaitAll();
                                        missing += own.size() + identity.size() - answered.size();
                                        page.reset();
                                        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                                    }},
                                   {"getBundle", [&] {
                                        answered.clear();
                                        // Two requests, 20 classes and then 6, mirror the page's
                                        // own request and that of its identity.
                                        sensor->getBundle(ownClasses.constData(), ownClasses.size());
                                        sensor->getBundle(identityClasses.constData(), identityClasses.size());
                                        awaitAll();
                                        missing += own.size() + identity.size() - answered.size();
                                    }}});
    // Gives back the reference taken before the comparison, while the shared pointer still holds
    // the sensor.
    H::releaseUnderLock(*sensor);
    for (const auto& connection : connections)
        QObject::disconnect(connection);
    // This is the expected number per round, 20 + 6 = 26, and not a measured one. The missing
    // counter tells whether the answers came.
    state.counters["answers"] = double(own.size() + identity.size());
    state.counters["missing"] = double(missing);
}
BENCHMARK(BM_Dali2Load)->Unit(benchmark::kMillisecond)->Iterations(21);

int main(int argc, char** argv)
{
    // The conditions run from left to right, so makeGear starts only once the host and its window
    // exist; it relies on a running application.
    const int code = runShellHostBenchmarks(argc, argv, BelvoShellTest::ShellHost::defaultDocument(), [] {
        return host() != nullptr && host()->window() != nullptr && makeGear();
    });
    BelvoBench::printGoals();
    // g_gear is a bare pointer, so no destructor would take these parts down by itself. The
    // registry goes first, then the session, and the simulated registry is cleared last.
    if (g_gear) {
        g_gear->registry.reset();
        g_gear->session.reset();
        Vesk::Orvel::Logic::Entities::clearSimulatedRegistry();
    }
    return code;
}

#include "bench_dalilighting.moc"

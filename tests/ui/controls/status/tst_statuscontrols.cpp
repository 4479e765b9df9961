// The status bar's icons and its demo button in the program's engine host: the icons a location
// builds from its status-bar list with the program's makers, what a tap on each does (a dashboard
// opened through the opener, a portal through its scene control, a scenario toggled and followed),
// then the demo button's lists, its idle check and both of its ticks driven directly with a
// scripted random source, and a tick after the project went.
#include "ui/scene/support/RecordingControl.h"
#include "ui/scene/support/SceneHost.h"
#include "ui/scene/support/SceneProject.h"
#include "ui/controls/lighting/support/LightItems.h"

#include "entities/lighting/LightFixture.h"
#include "support/RecordingNavoManager.h"

#include "app/settings/CoreOptions.h"
#include "app/settings/SessionSettings.h"
#include "entities/core/base/StatusControl.h"
#include "entities/core/project/ILocation.h"
#include "entities/core/project/Project.h"
#include "entities/core/registry/DeviceCommands.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/generic/GenericEntities.h"
#include "entities/generic/live/DashboardObject.h"
#include "entities/lighting/LightingEntities.h"
#include "entities/security/SecurityEntities.h"
#include "packets/holders/AtomData.h"
#include "sync/variables/VarId.h"
#include "sync/variables/Variable.h"
#include "ui/controls/ControlsQml.h"
#include "ui/controls/status/DashboardStatusControl.h"
#include "ui/controls/status/DemoModeControl.h"
#include "ui/controls/status/PortalStatusControl.h"
#include "ui/controls/status/ScenarioStatusControl.h"
#include "ui/controls/status/StatusControls.h"
#include "ui/scene/Dadod.h"
#include "ui/shell/root/RootUIControl.h"

#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace O = Vesk::Orvel;
namespace E = Vesk::Orvel::Engine;
namespace C = Vesk::Orvel::Engine::Controls;
namespace L = Vesk::Orvel::Logic;
namespace R = Vesk::Orvel::Rozodu;
using Cls = Vesk::Orvel::Rozodu::ClassId;
using namespace BelvoSceneTest;

namespace {

constexpr int kProjectId = 4203;
// The building holds the two offices; it has no devices of its own.
constexpr int kBuilding = 1;
constexpr int kOfficeA = 2;
constexpr int kOfficeB = 3;
constexpr int kLightA = 11;
constexpr int kLightA2 = 12;
constexpr int kLightB = 13;
// On office A's model but not clickable: not the demo's.
constexpr int kHiddenLight = 15;
constexpr int kLightSensor = 6;
constexpr int kFire = 71;
constexpr int kIntruder = 72;
// Armed, and on both offices' models.
constexpr int kArmedIntruder = 73;
constexpr int kLeakage = 74;
constexpr int kEvening = 85;
constexpr int kNight = 86;
constexpr int kDashboard = 92;
constexpr int kPortal = 93;
// A portal of office B's list that no model shows.
constexpr int kLostPortal = 94;
constexpr int kNoEntity = 999;

// A random source that hands out a script and counts what it was asked for; 0 once the script is
// used up.
struct Script
{
    QList<int> numbers;
    int draws = 0;
    C::DemoModeControl::RandomSource source()
    {
        return [this] {
            ++draws;
            return numbers.isEmpty() ? 0 : numbers.takeFirst();
        };
    }
};

// What the entities sent, one line each: the items as the light tests write them ("<device>
// <class> <value>"), then "<device> trigger true|false" for an alarm sensor's demo request.
QStringList sent(const BelvoTest::RecordingNavoManager& manager)
{
    QStringList out = LightTestSupport::itemsOf(manager);
    for (const auto& send : manager.variableSends) {
        for (const auto& variable : send.variables)
            out << QStringLiteral("%1 trigger %2")
                       .arg(O::Synchronizer::getDevId(variable.getId()))
                       .arg(variable.getVal().GetBool() ? "true" : "false");
    }
    return out;
}

QString describe(const E::StatusControl* control)
{
    return QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(control->metaObject()->className()).section("::", -1),
                                          control->logo(), control->label());
}

QStringList rowOf(const L::Entities::ILocation* location)
{
    QStringList out;
    for (const E::StatusControl* control : location->engineries())
        out << describe(control);
    return out;
}

// The dashboard opener's calls.
QStringList g_opened;
void recordOpening(const QString& header, const QUrl& url)
{
    g_opened << header + QLatin1Char(' ') + url.toString();
}

QJsonObject room(int id, const QString& name, int modelId, const QJsonArray& transitions, const QJsonArray& devices,
                 const QJsonArray& statusBar)
{
    QJsonObject record = location(id, name, {view("front", {0, -800, 400}, {0, 0, 0}, {placed(modelId)})},
                                  {locationModel(modelId, transitions, devices)});
    record.insert(QStringLiteral("statusBar"), statusBar);
    return record;
}

void realClasses(L::Entities::EntityFactory& factory)
{
    L::Entities::EntityFactory simulated(L::Entities::FactorySide::Simulated);
    L::Entities::registerLightingEntities(factory, simulated);
    L::Entities::registerSecurityEntities(factory, simulated);
    L::Entities::registerGenericEntities(factory, simulated);
}

// The two offices under the building, with the status lists, lights and alarm sensors above.
void house(SceneProject& project)
{
    auto& records = project.records();
    for (int dev : {kLightA, kLightA2, kLightB, kHiddenLight})
        records.enginery(dev, "SwitchingLight");
    records.enginery(kLightSensor, "LightSensor");
    records.enginery(kFire, "FireSensor");
    records.enginery(kIntruder, "IntruderSensor");
    records.enginery(kArmedIntruder, "IntruderSensor");
    records.enginery(kLeakage, "LeakageSensor");
    records.enginery(kEvening, "Scenario", {}, QJsonObject{{"title", "Evening"}, {"icon", 7}});
    records.enginery(kNight, "Scenario", {}, QJsonObject{{"title", "Night"}, {"icon", 10}});
    records.enginery(kDashboard, "Dashboard", {},
                     QJsonObject{{"title", "Energy"}, {"icon", 5}, {"url", "http://127.0.0.1:9/energy"}});
    records.enginery(kPortal, "Portal", {}, QJsonObject{{"title", "Office B"}, {"icon", 2}, {"locationID", kOfficeB}});
    records.enginery(kLostPortal, "Portal", {}, QJsonObject{{"title", "Nowhere"}, {"icon", 2}});
    const QJsonArray floor{construction("#808080", {boxSubsurface({-300, -100, -20}, {300, 100, 0})})};
    project.model(model(10, floor));
    project.model(model(20, floor, {}, {enginerySurface(kPortal, 'S', {boxSubsurface({0, -20, 0}, {40, 20, 40})})}));
    project.model(model(30, floor));
    project.location(room(kBuilding, "Building", 10, {transition(kOfficeA, false), transition(kOfficeB, false)}, {}, {}));
    project.location(room(kOfficeA, "Office A", 20, {transition(kOfficeB, true)},
                          {device(kLightA), device(kLightA2), device(kHiddenLight, false), device(kFire),
                           device(kIntruder), device(kArmedIntruder), device(kPortal)},
                          {kLightSensor, kDashboard, kNoEntity, kPortal, kEvening}));
    project.location(room(kOfficeB, "Office B", 30, {transition(kOfficeA, true)},
                          {device(kLightA), device(kLightB), device(kArmedIntruder), device(kLeakage)},
                          {kNight, kLostPortal}));
    project.header(QJsonObject{{"id", kProjectId}, {"name", "status"}});
    project.classes(&realClasses);
    project.build();
}

} // namespace

class tst_StatusControls : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void rows_data();
    void rows();
    void scenarioIcon();
    void dashboardIcon();
    void portalIcon();
    void noIconLightsOnClick();

    void demoLists_data();
    void demoLists();
    void idleCheck_data();
    void idleCheck();
    void lightingTick_data();
    void lightingTick();
    void topLeafTogglesEveryTick();
    void alarmTick_data();
    void alarmTick();
    void twoTaps();
    void tickAfterUnload();

private:
    L::Entities::EngineryObject* entity(int id) const { return m_project.registry()->getEnginery(id).data(); }
    BelvoTest::RecordingNavoManager& manager() const { return *m_project.manager(); }
    void report(int devId, Cls::Enum cls, bool value)
    {
        LightTest::deliverFlagged(manager(), devId, cls, R::createAtom(value), 0);
    }
    // Triggered and armed as given, for each alarm sensor of the house.
    void alarms(bool fire, bool intruder, bool armedIntruder, bool leakage);

    SceneProject m_project;
    std::unique_ptr<E::Dadod> m_scene;
};

void tst_StatusControls::initTestCase()
{
    O::GetCoreOptions()->setUseJSONPacketsInDemo(true);
    QVERIFY(L::Entities::DeviceCommands::itemMode());
    C::registerControlsQmlTypes();
    // The program's icon makers, then a recording control for the portal's place in the scene,
    // where the portal's own control is not this family's.
    C::registerStatusControls();
    C::setDashboardOpener(&recordOpening);
    setRecordingMakers({O::Zir::EngineryType::Portal});
    QVERIFY(mainWindow());
    mainWindow()->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));

    house(m_project);
    for (const auto& device : m_project.registry()->engineries())
        device->invalidateAccessRights(false);
    QVERIFY(showInSession(m_project, kProjectId));
    m_scene = createScene();
    QVERIFY(m_scene);
    // Declared inside the root UI, as the main window has it.
    m_scene->setParent(rootUI());
    rootUI()->setProject(m_project.project(), kOfficeA);
    m_scene->setProject(m_project.project());
    QVERIFY(QTest::qWaitFor([&] { return m_scene->models().size() == 3 && !m_scene->animated(); }, 10000));
    QVERIFY(m_scene->findControl(kPortal));
}

void tst_StatusControls::init()
{
    rootUI()->setProject(m_project.project(), kOfficeA);
    O::GetCoreOptions()->setProjectSrc(O::ProjectSrc::Demo);
    O::GetCoreOptions()->setStart3D(true);
    O::GetCoreOptions()->setKorvCity(false);
    rootUI()->setCurrentLocId(kOfficeA);
    alarms(false, false, false, false);
    g_opened.clear();
    manager().clear();
}

void tst_StatusControls::cleanupTestCase()
{
    m_scene.reset();
    flushDeletions();
    rootUI()->setProject(nullptr);
    C::setDashboardOpener(nullptr);
}

void tst_StatusControls::alarms(bool fire, bool intruder, bool armedIntruder, bool leakage)
{
    report(kFire, Cls::FireSensor_Triggered, fire);
    report(kIntruder, Cls::IntruderSensor_Triggered, intruder);
    report(kIntruder, Cls::IntruderSensor_Guard, false);
    report(kArmedIntruder, Cls::IntruderSensor_Triggered, armedIntruder);
    report(kArmedIntruder, Cls::IntruderSensor_Guard, true);
    report(kLeakage, Cls::LeakageSensor_Triggered, leakage);
}

void tst_StatusControls::rows_data()
{
    QTest::addColumn<int>("location");
    QTest::addColumn<QStringList>("row");
    // The light sensor and the id without entity leave no gap; icon numbers two wide.
    QTest::newRow("office A") << kOfficeA
                              << QStringList{"DashboardStatusControl Dashboard.svg Energy",
                                             "PortalStatusControl Portal.svg Office B",
                                             "ScenarioStatusControl StatusBarIco07.svg Evening"};
    QTest::newRow("office B") << kOfficeB
                              << QStringList{"ScenarioStatusControl StatusBarIco10.svg Night",
                                             "PortalStatusControl Portal.svg Nowhere"};
    QTest::newRow("building") << kBuilding << QStringList{};
}

void tst_StatusControls::rows()
{
    QFETCH(int, location);
    QFETCH(QStringList, row);
    const L::Entities::ILocation* place = m_project.project()->location(location);
    QVERIFY(place);
    QCOMPARE(rowOf(place), row);
    for (const E::StatusControl* control : place->engineries()) {
        QCOMPARE(control->parent(), place);
        QVERIFY(!control->active());
    }
    QCOMPARE(C::ScenarioStatusControl::logoOf(1), QStringLiteral("StatusBarIco01.svg"));
    QCOMPARE(C::ScenarioStatusControl::logoOf(13), QStringLiteral("StatusBarIco13.svg"));
}

void tst_StatusControls::scenarioIcon()
{
    E::StatusControl* icon = m_project.project()->location(kOfficeA)->engineries().back();
    QVERIFY(qobject_cast<C::ScenarioStatusControl*>(icon));
    report(kEvening, Cls::Scenario_On, false);
    QVERIFY(!icon->active());
    // Two quick taps before any answer: two requests to switch on, and the icon still dark.
    QVERIFY(QMetaObject::invokeMethod(icon, "clicked"));
    QVERIFY(QMetaObject::invokeMethod(icon, "clicked"));
    QCOMPARE(sent(manager()), QStringList({"85 Scenario_On true", "85 Scenario_On true"}));
    QVERIFY(!icon->active());
    // The icon shows what is reported, the last report winning; a closing bar changes nothing.
    report(kEvening, Cls::Scenario_On, true);
    QVERIFY(icon->active());
    QVERIFY(QMetaObject::invokeMethod(icon, "closed"));
    QVERIFY(icon->active());
    report(kEvening, Cls::Scenario_On, false);
    QVERIFY(!icon->active());
    // Now reported on, a tap asks for off.
    report(kEvening, Cls::Scenario_On, true);
    manager().clear();
    QVERIFY(QMetaObject::invokeMethod(icon, "clicked"));
    QCOMPARE(sent(manager()), QStringList({"85 Scenario_On false"}));
}

void tst_StatusControls::dashboardIcon()
{
    E::StatusControl* icon = m_project.project()->location(kOfficeA)->engineries().front();
    auto* dashboard = qobject_cast<L::Entities::DashboardObject*>(entity(kDashboard));
    QVERIFY(dashboard);
    QVERIFY(QMetaObject::invokeMethod(icon, "clicked"));
    QCOMPARE(g_opened, QStringList({"Energy http://127.0.0.1:9/energy"}));
    // The caption was copied at construction; the opener gets the title the dashboard has now.
    dashboard->title()->resetValue<QString>(QStringLiteral("Power"));
    QVERIFY(QMetaObject::invokeMethod(icon, "clicked"));
    QCOMPARE(g_opened.last(), QStringLiteral("Power http://127.0.0.1:9/energy"));
    QCOMPARE(icon->label(), QStringLiteral("Energy"));
    dashboard->title()->resetValue<QString>(QStringLiteral("Energy"));
    QVERIFY(!icon->active());
    // Without an opener the tap only logs.
    C::setDashboardOpener(nullptr);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("no way to open dashboard 92"));
    QVERIFY(QMetaObject::invokeMethod(icon, "clicked"));
    C::setDashboardOpener(&recordOpening);
    QCOMPARE(g_opened.size(), 2);
}

void tst_StatusControls::portalIcon()
{
    auto* recording = qobject_cast<RecordingControl*>(m_scene->findControl(kPortal));
    QVERIFY(recording);
    recording->calls.clear();
    E::StatusControl* icon = m_project.project()->location(kOfficeA)->engineries()[1];
    QVERIFY(qobject_cast<C::PortalStatusControl*>(icon));
    // The scene control's own tap, reached through the scene's base.
    QVERIFY(QMetaObject::invokeMethod(icon, "clicked"));
    QCOMPARE(recording->calls, QStringList({"click 0"}));
    QVERIFY(!icon->active());
    // A portal no model shows: nothing, and nothing sent.
    E::StatusControl* lost = m_project.project()->location(kOfficeB)->engineries()[1];
    QVERIFY(QMetaObject::invokeMethod(lost, "clicked"));
    QVERIFY(!lost->active());
    QCOMPARE(recording->calls.size(), 1);
    QCOMPARE(sent(manager()), QStringList());
}

void tst_StatusControls::noIconLightsOnClick()
{
    // The bar calls the slots by name: each icon's own, never the base's that lights it.
    report(kEvening, Cls::Scenario_On, false);
    for (int id : {kOfficeA, kOfficeB}) {
        for (E::StatusControl* icon : m_project.project()->location(id)->engineries()) {
            QVERIFY(QMetaObject::invokeMethod(icon, "clicked"));
            QVERIFY2(!icon->active(), qPrintable(describe(icon)));
        }
    }
    C::DemoModeControl demo;
    QCOMPARE(demo.logo(), QStringLiteral("image://orvel/Classic/Images/demo_mode.svg"));
    QCOMPARE(demo.label(), QString());
}

void tst_StatusControls::demoLists_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<bool>("ready");
    QTest::newRow("demo") << int(O::ProjectSrc::Demo) << true;
    QTest::newRow("broker") << int(O::ProjectSrc::MQTT) << false;
    QTest::newRow("server") << int(O::ProjectSrc::Sopra) << false;
}

void tst_StatusControls::demoLists()
{
    QFETCH(int, source);
    QFETCH(bool, ready);
    O::GetCoreOptions()->setProjectSrc(O::ProjectSrc::Enum(source));
    C::DemoModeControl demo;
    // Light 11 is on both offices' models, the armed intruder too; the unclickable light and the
    // light sensor are no one's.
    QCOMPARE(demo.lightCount(), 4);
    QCOMPARE(demo.alarmCount(), 5);
    QCOMPARE(demo.readyToDemo(), ready);
    QVERIFY(!demo.active());
    // A project change rebuilds and tells; none leaves nothing to show.
    QSignalSpy told(&demo, &C::DemoModeControl::readyToDemoChanged);
    rootUI()->setProject(nullptr);
    QCOMPARE(told.count(), 1);
    QVERIFY(!demo.readyToDemo());
    QCOMPARE(demo.lightCount() + demo.alarmCount(), 0);
    rootUI()->setProject(m_project.project(), kOfficeA);
    QCOMPARE(told.count(), 2);
    QCOMPARE(demo.readyToDemo(), ready);
}

void tst_StatusControls::idleCheck_data()
{
    QTest::addColumn<bool>("demoFlag");
    QTest::addColumn<bool>("start3D");
    QTest::addColumn<bool>("korvCity");
    QTest::addColumn<bool>("touring");
    QTest::newRow("away") << true << true << false << true;
    QTest::newRow("flag off: present") << false << true << false << false;
    QTest::newRow("1D page") << true << false << false << false;
    QTest::newRow("door screen") << true << true << true << false;
}

void tst_StatusControls::idleCheck()
{
    QFETCH(bool, demoFlag);
    QFETCH(bool, start3D);
    QFETCH(bool, korvCity);
    QFETCH(bool, touring);
    // Nobody has touched anything within no time at all.
    O::System::SessionSettings idle(0);
    idle.setEnableDemoMode(demoFlag);
    O::GetCoreOptions()->setStart3D(start3D);
    O::GetCoreOptions()->setKorvCity(korvCity);
    C::DemoModeControl demo(nullptr, &idle);
    QTimerEvent check(0);
    QCoreApplication::sendEvent(&demo, &check);
    QCOMPARE(demo.touring(), touring);
    if (!touring)
        return;
    // Input makes the user present: the next check stops the tour; no input, the next starts it.
    O::System::SessionSettings present;
    C::DemoModeControl watched(nullptr, &present);
    QCoreApplication::sendEvent(&watched, &check);
    QVERIFY(!watched.touring());
    idle.setEnableDemoMode(false);
    QCoreApplication::sendEvent(&demo, &check);
    QVERIFY(!demo.touring());
    // Not ready, never.
    O::GetCoreOptions()->setProjectSrc(O::ProjectSrc::MQTT);
    C::DemoModeControl broker(nullptr, &idle);
    idle.setEnableDemoMode(true);
    QCoreApplication::sendEvent(&broker, &check);
    QVERIFY(!broker.touring());
}

void tst_StatusControls::lightingTick_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<int>("draws");
    QTest::addColumn<int>("end");
    QTest::addColumn<QStringList>("sent");
    // Office A lists lights 11 and 12, office B 11 and 13.
    QTest::newRow("a toggling tick") << kOfficeA << 1 << QList<int>{1} << 1 << kOfficeA << QStringList{"12 SwitchingLight_GroupLevel 100"};
    QTest::newRow("two toggles, the third goes back from a leaf")
        << kOfficeA << 3 << QList<int>{0, 3, 1} << 3 << kBuilding << QStringList{"11 SwitchingLight_GroupLevel 100", "12 SwitchingLight_GroupLevel 100"};
    QTest::newRow("an even third tick goes back")
        << kOfficeB << 3 << QList<int>{2, 3, 0} << 3 << kBuilding << QStringList{"11 SwitchingLight_GroupLevel 100", "13 SwitchingLight_GroupLevel 100"};
    // The building has no lights: its toggling ticks draw nothing.
    QTest::newRow("an odd third tick goes to a child")
        << kBuilding << 3 << QList<int>{5, 3} << 2 << kOfficeB << QStringList{};
    QTest::newRow("an odd third tick picks the child by number")
        << kBuilding << 3 << QList<int>{1, 4} << 2 << kOfficeA << QStringList{};
}

void tst_StatusControls::lightingTick()
{
    QFETCH(int, start);
    QFETCH(int, ticks);
    QFETCH(QList<int>, numbers);
    QFETCH(int, draws);
    QFETCH(int, end);
    QFETCH(QStringList, sent);
    report(kLightA, Cls::SwitchingLight_On, false);
    report(kLightA2, Cls::SwitchingLight_On, false);
    report(kLightB, Cls::SwitchingLight_On, false);
    manager().clear();
    Script script{numbers};
    C::DemoModeControl demo(nullptr, nullptr, script.source());
    rootUI()->setCurrentLocId(start);
    for (int n = 0; n < ticks; ++n)
        QVERIFY(QMetaObject::invokeMethod(&demo, "onLightingDemoTimer"));
    QCOMPARE(demo.tickCount(), unsigned(ticks));
    QCOMPARE(script.draws, draws);
    QCOMPARE(rootUI()->currentLocId(), end);
    QCOMPARE(::sent(manager()), sent);
    // A light reported on is switched off.
    if (start != kOfficeA || ticks != 1)
        return;
    report(kLightA2, Cls::SwitchingLight_On, true);
    manager().clear();
    rootUI()->setCurrentLocId(kOfficeA);
    script.numbers = {1};
    QVERIFY(QMetaObject::invokeMethod(&demo, "onLightingDemoTimer"));
    QCOMPARE(::sent(manager()), QStringList({"12 SwitchingLight_GroupLevel 0"}));
}

void tst_StatusControls::topLeafTogglesEveryTick()
{
    // A project of one room that is the user's top location: every tick toggles.
    SceneProject single;
    single.records().enginery(kLightA, "SwitchingLight");
    single.model(model(10, {}));
    single.location(room(kBuilding, "Room", 10, {}, {device(kLightA)}, {}));
    single.classes(&realClasses);
    single.build();
    single.registry()->getEnginery(kLightA)->invalidateAccessRights(false);
    rootUI()->setProject(single.project(), kBuilding);
    Script script;
    C::DemoModeControl demo(nullptr, nullptr, script.source());
    QVERIFY(demo.readyToDemo());
    for (int n = 0; n < 6; ++n)
        QVERIFY(QMetaObject::invokeMethod(&demo, "onLightingDemoTimer"));
    QCOMPARE(::sent(*single.manager()), QStringList({"11 SwitchingLight_GroupLevel 100", "11 SwitchingLight_GroupLevel 100", "11 SwitchingLight_GroupLevel 100", "11 SwitchingLight_GroupLevel 100", "11 SwitchingLight_GroupLevel 100", "11 SwitchingLight_GroupLevel 100"}));
    QCOMPARE(rootUI()->currentLocId(), kBuilding);
    rootUI()->setProject(m_project.project(), kOfficeA);
}

void tst_StatusControls::alarmTick_data()
{
    QTest::addColumn<QList<bool>>("triggered");
    QTest::addColumn<int>("number");
    QTest::addColumn<QStringList>("sent");
    // triggered: fire, intruder, armed intruder, leakage. The unarmed intruder is never a
    // candidate; the armed one is one candidate though on two models.
    QTest::newRow("first candidate") << QList<bool>{false, false, false, false} << 0
                                     << QStringList{"71 trigger true"};
    QTest::newRow("once each") << QList<bool>{false, false, false, false} << 2
                               << QStringList{"74 trigger true"};
    QTest::newRow("wraps") << QList<bool>{false, false, false, false} << 3 << QStringList{"71 trigger true"};
    QTest::newRow("triggered ones skipped") << QList<bool>{true, false, false, false} << 0
                                            << QStringList{"73 trigger true"};
    QTest::newRow("none left") << QList<bool>{true, false, true, true} << 0 << QStringList{};
}

void tst_StatusControls::alarmTick()
{
    QFETCH(QList<bool>, triggered);
    QFETCH(int, number);
    QFETCH(QStringList, sent);
    alarms(triggered[0], triggered[1], triggered[2], triggered[3]);
    manager().clear();
    Script script{{number}};
    C::DemoModeControl demo(nullptr, nullptr, script.source());
    QVERIFY(QMetaObject::invokeMethod(&demo, "onAlarmDemoTimer"));
    QCOMPARE(::sent(manager()), sent);
    QCOMPARE(script.draws, sent.isEmpty() ? 0 : 1);
}

void tst_StatusControls::twoTaps()
{
    QSignalSpy messages(rootUI(), &E::RootUIControl::showMessage);
    Script script;
    C::DemoModeControl demo(nullptr, nullptr, script.source());
    QVERIFY(QMetaObject::invokeMethod(&demo, "clicked"));
    QVERIFY(demo.active());
    QVERIFY(QMetaObject::invokeMethod(&demo, "onAlarmDemoTimer"));
    QCOMPARE(::sent(manager()), QStringList({"71 trigger true"}));
    // The sensors answer: fire and leakage raised.
    alarms(true, false, false, true);
    manager().clear();
    QVERIFY(QMetaObject::invokeMethod(&demo, "clicked"));
    QVERIFY(!demo.active());
    QCOMPARE(::sent(manager()), QStringList({"71 trigger false", "74 trigger false"}));
    QCOMPARE(messages.count(), 2);
    QCOMPARE(messages[0][0].toString(), QStringLiteral("Demo mode on"));
    QCOMPARE(messages[1][0].toString(), QStringLiteral("Demo mode off"));
    QCOMPARE(messages[1][1].value<QColor>(), QColor(Qt::white));
    // A project change stops the alarms without resetting what they raised.
    QVERIFY(QMetaObject::invokeMethod(&demo, "clicked"));
    manager().clear();
    rootUI()->setProject(nullptr);
    rootUI()->setProject(m_project.project(), kOfficeA);
    QVERIFY(!demo.active());
    QCOMPARE(::sent(manager()), QStringList());
}

void tst_StatusControls::tickAfterUnload()
{
    // The project and its registry go while the root UI still names none of it anew: the lists
    // empty with it, and no tick, tap or check reaches a device that is gone.
    auto gone = std::make_unique<SceneProject>();
    house(*gone);
    for (const auto& device : gone->registry()->engineries())
        device->invalidateAccessRights(false);
    rootUI()->setProject(gone->project(), kOfficeA);
    O::System::SessionSettings idle(0);
    C::DemoModeControl demo(nullptr, &idle);
    QVERIFY(demo.readyToDemo());
    QVERIFY(QMetaObject::invokeMethod(&demo, "clicked"));
    QTimerEvent check(0);
    QCoreApplication::sendEvent(&demo, &check);
    QVERIFY(demo.touring());
    gone.reset();
    QVERIFY(!demo.readyToDemo());
    QVERIFY(!demo.touring());
    QCOMPARE(demo.lightCount() + demo.alarmCount(), 0);
    QVERIFY(QMetaObject::invokeMethod(&demo, "onLightingDemoTimer"));
    QVERIFY(QMetaObject::invokeMethod(&demo, "onAlarmDemoTimer"));
    QVERIFY(QMetaObject::invokeMethod(&demo, "clicked"));
    QVERIFY(QMetaObject::invokeMethod(&demo, "clicked"));
    QCoreApplication::sendEvent(&demo, &check);
    QVERIFY(!demo.touring());
    rootUI()->setProject(m_project.project(), kOfficeA);
}

int main(int argc, char** argv)
{
    return BelvoSceneTest::runSceneTest(argc, argv, [] { return std::make_unique<tst_StatusControls>(); });
}

#include "tst_statuscontrols.moc"

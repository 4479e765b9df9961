// The lighting area's scene control on a real scene in the program's engine host: the area, its
// lights and sensors are the real lighting entities over the registry tests' DALI stand-ins and
// the recording session manager, their models built on the scene's build threads, where the
// area collects its members. Which members it takes, when it is drawn and as what, its colours
// at given blink times, the tap and the hold by work state, the confirmation of the target
// level, the area bar's opening and closing on the scene, the group level and DALI limits, and
// what happens when a bar cannot be made or goes early.
#include "ui/controls/lighting/support/LightScene.h"
#include "ui/shell/support/VeskRun.h"

#include "entities/registry/DaliLights.h"
#include "entities/registry/GenericEntities.h"
#include "support/RecordingNavoManager.h"

#include "app/settings/CoreOptions.h"
#include "entities/core/dali/ZirConfigurator.h"
#include "entities/core/project/Arrangement.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/lighting/LightLayouts.h"
#include "entities/lighting/live/DimmingLightObject.h"
#include "entities/lighting/live/LightingAreaObject.h"
#include "packets/classid/ClassId.h"
#include "packets/holders/AtomData.h"
#include "ui/controls/lighting/BaseLightControl.h"
#include "ui/controls/lighting/BaseSensorControl.h"
#include "ui/controls/lighting/LightSensorControl.h"
#include "ui/controls/lighting/PresenceSensorControl.h"
#include "ui/controls/lighting/LightingAreaControl.h"
#include "ui/controls/lighting/LightingControls.h"
#include "ui/controls/lighting/LightLooks.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/models/DadodModel.h"
#include "ui/scene/render/DadodGraph.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/DuvovodazState.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinSettings.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace E = Vesk::Orvel::Engine;
namespace C = Vesk::Orvel::Engine::Controls;
namespace L = Vesk::Orvel::Logic;
namespace R = Vesk::Orvel::Rozodu;
namespace Zir = Vesk::Orvel::Zir;
using Cls = R::ClassId;
using E::DuvovodazState;
using E::WorkState;
using Vesk::Orvel::GetCoreOptions;
using namespace BelvoSceneTest;
using namespace LightTestSupport;

namespace {

// The ids below are shared by the records, the models and the expected values. Anything added to
// the area's providers also shifts the member lists, the highlighted set and the provider list
// that the tests compare.
constexpr int kProjectId = 964;
// Model 10: dimmable lights 1 and 2, switched light 3 on the light sensor's gear first (so no
// DALI light, and in two of the area's sets) and a DALI relay, switched light 4 on a DALI relay,
// light sensor 5, presence sensor 6, the area 7 over all their providers, light sensor 8 on a
// dimmer the area names (a light id of another class), area 10 over switched light 12 alone,
// area 11 without members. Model 20: dimmable light 9 on a gear the area names, in another model.
constexpr int kDim1 = 1;
constexpr int kDim2 = 2;
constexpr int kSensorSwitch = 3;
constexpr int kDaliSwitch = 4;
constexpr int kLightSensor = 5;
constexpr int kPresence = 6;
constexpr int kArea = 7;
constexpr int kSensorOnDimmer = 8;
constexpr int kElsewhere = 9;
constexpr int kSwitchedArea = 10;
constexpr int kEmptyArea = 11;
constexpr int kLoneSwitch = 12;

const char kAreaBarDoc[] = "qrc:/Classic/Duvovodaz/Lighting/ModalBars/LightAreaBarv5.qml";
const char kConfirmDoc[] = "qrc:/Classic/Common/Bars/ModalBars/Centered/Requesting/ConfirmModalBar.qml";
const char kInspectorDoc[] = "qrc:/Classic/Common/Bars/EntityInspector/EntityInspectorModalBar.qml";
// A document that does not exist: a bar asked for it cannot be made.
const char kMissingDoc[] = "qrc:/lighttest/NoSuchBar.qml";

// Expected colours are read from the same skin settings at the time of the check, so the colour
// tests hold a choice of skin entry, not a colour value.
const L::LightingDuvovodazColors& skinColours()
{
    return Vesk::Orvel::Engine::skinSettings()->lighting();
}

// Mixes all four channels, alpha included: x = 0 gives a, x = 1 gives b, and 0.5 from alpha 1.0 to
// 0.0 gives 0.5. x is not clamped, so callers keep it between 0 and 1.
QColor lerp(const QColor& a, const QColor& b, double x)
{
    return QColor::fromRgbF(a.redF() * (1 - x) + b.redF() * x, a.greenF() * (1 - x) + b.greenF() * x,
                            a.blueF() * (1 - x) + b.blueF() * x, a.alphaF() * (1 - x) + b.alphaF() * x);
}

} // namespace

// One scene serves all the test functions: initTestCase() builds it, init() resets the areas, the
// bar and the recorders before each data row, and cleanup() closes bars and waits for the view to
// rest. State that a test changes outside those resets, such as the active flag or the reviewer,
// it has to put back itself.
class tst_LightAreaControl : public QObject, protected LightSceneFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void members();
    void fullScreenMode();
    void visibility_data();
    void visibility();
    void interfaceSwitchedWhileShown();
    void colours_data();
    void colours();
    void click_data();
    void click();
    void longClickInConfiguration_data();
    void longClickInConfiguration();
    void barCannotBeMade_data();
    void barCannotBeMade();
    void confirmTarget_data();
    void confirmTarget();
    void openAndClose();
    void meanLevel_data();
    void meanLevel();
    void groupLevelAndDaliLimits();
    void barGoneEarly();

private:
    // The cast gives null when the device has no control or one of another class; initTestCase()
    // checks the three areas once, so the tests use the result directly.
    C::LightingAreaControl* area(int devId = kArea) const
    {
        return qobject_cast<C::LightingAreaControl*>(control(devId));
    }
    L::Entities::LightingAreaObject* areaObject() const
    {
        return qobject_cast<L::Entities::LightingAreaObject*>(entity(kArea));
    }
    QList<int> idsOf(const QList<C::BaseLightControl*>& list) const;
    // A template because the light sensor and presence sensor lists hold different pointer types;
    // a list of derived pointers does not convert to a list of base pointers.
    template<class Sensor>
    QList<int> sensorIds(const QList<Sensor*>& list) const
    {
        QList<int> ids;
        for (const Sensor* s : list)
            ids << s->devId();
        return ids;
    }
    void reportArea(bool on, bool paused);
    void reportLevel(int devId, int level);
    // Changes the validity of the On value of area 7 alone; the other two areas have no such reset
    // in init(), so tests should not make them invalid.
    void setAreaValid(bool valid) { entity(kArea)->setValid(int(Cls::LightingArea_On), valid); }
    // Serves the document asked for from another, from now on. The engine keeps what it loaded
    // for a document, a failure too: this comes before the document's first use in the process
    // and stays (the failing case runs in a process of its own).
    static void serve(const char* asked, const char* served);
    // The area bars and confirmations up now.
    QList<E::ModalBar*> areaBars() const { return barsNamed(rootUI(), QStringLiteral("lightAreaBar")); }
    // The bar the area itself holds, which need not be one that areaBars() finds by object name.
    // Tests use it to see whether the area has forgotten a bar.
    E::ModalBar* keptBar() const { return area()->bar(); }
};

// Keeps the order of the list, which lets members() check the order of the members as well as
// their ids.
QList<int> tst_LightAreaControl::idsOf(const QList<C::BaseLightControl*>& list) const
{
    QList<int> ids;
    for (const C::BaseLightControl* c : list)
        ids << c->devId();
    return ids;
}

// Sends both values as device reports, on before pause, so the area gets them by the same way as
// real state and not through its setters.
void tst_LightAreaControl::reportArea(bool on, bool paused)
{
    deliver(kArea, Cls::LightingArea_On, R::createAtom(on));
    deliver(kArea, Cls::LightingArea_Pause, R::createAtom(paused));
}

// The level travels as one byte, so it must fit 0 to 255. The attribute is taken from the dimming
// light's layout, so devId has to be a dimmable light.
void tst_LightAreaControl::reportLevel(int devId, int level)
{
    using Row = L::Entities::LightLayout::DimmingLight;
    deliver(devId, Row::level.single, R::createAtom(static_cast<unsigned char>(level)));
}

// The cast checks that the host's interceptor is the redirecting one. A failed QVERIFY returns
// from this helper only, so the calling test goes on but is already marked as failed.
void tst_LightAreaControl::serve(const char* asked, const char* served)
{
    auto* redirect = dynamic_cast<BelvoShellTest::DocumentRedirect*>(host()->urlInterceptor());
    QVERIFY(redirect);
    redirect->serve(QUrl(QString::fromLatin1(asked)), QUrl(QString::fromLatin1(served)));
}

void tst_LightAreaControl::initTestCase()
{
    // Switched on before the session and the scene exist, and switched off again in
    // cleanupTestCase() after the scene is closed.
    GetCoreOptions()->setUseJSONPacketsInDemo(true);
    // The control classes have to be known before the scene is opened, since its controls are made
    // while the scene is built.
    C::registerLightingControls();
    QVERIFY(mainWindow());
    mainWindow()->show();
    // Waits until the window is really on screen; the tests that fade bars in and move the view
    // depend on a window that renders.
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));

    auto& records = m_project.records();
    records.server(1, "Sopra").manager(7, "Dali", 1);
    // Light 3 takes providers 31 and 15, light 4 takes 16 and light 12 takes 20. These numbers
    // come back in the DALI limits test, which compares provider ids and not light ids.
    records.provider(13, "DaliDimmer", 7)
        .provider(14, "DaliDimmer", 7)
        .provider(16, "DaliRelay", 7)
        .provider(17, "DaliDimmer", 7)
        .provider(15, "DaliRelay", 7)
        .provider(19, "DaliDimmer", 7)
        .provider(20, "DaliRelay", 7)
        .provider(31, "DaliLightSensor", 7)
        .provider(33, "DaliPresenceSensor", 7);
    // The range 0 to 100 with 101 positions makes one position per unit, so a reported level such
    // as 30 needs no rounding to fit the scale.
    const QJsonObject limits{{"power", 40}, {"lowerLimit", 0}, {"upperLimit", 100}, {"positionCount", 101}};
    records.enginery(kDim1, "DimmingLight", {13}, limits);
    records.enginery(kDim2, "DimmingLight", {14}, limits);
    records.enginery(kSensorSwitch, "SwitchingLight", {31, 15});
    records.enginery(kDaliSwitch, "SwitchingLight", {16});
    records.enginery(kLightSensor, "LightSensor", {31});
    records.enginery(kPresence, "PresenceSensor", {33});
    // Providers 17 and 19 are named on purpose although neither yields a member: 17 belongs to a
    // light sensor, 19 to a light in model 20. Both still count when the area bar highlights
    // devices.
    records.enginery(kArea, "LightingArea", {13, 14, 15, 16, 17, 19, 31, 33});
    records.enginery(kSensorOnDimmer, "LightSensor", {17});
    records.enginery(kElsewhere, "DimmingLight", {19}, limits);
    records.enginery(kSwitchedArea, "LightingArea", {20});
    records.enginery(kEmptyArea, "LightingArea");
    records.enginery(kLoneSwitch, "SwitchingLight", {20});

    // The order of this list is the model order, and with it the order in which members() expects
    // the lights: 1, 2, 3, 4.
    const QVector<int> here{kDim1, kDim2, kSensorSwitch, kDaliSwitch, kLightSensor, kPresence,
                            kArea, kSensorOnDimmer, kSwitchedArea, kEmptyArea, kLoneSwitch};
    QJsonArray surfaces;
    QJsonArray placedHere;
    for (int i = 0; i < here.size(); ++i) {
        // Spaces the eleven surfaces 50 apart around the origin: index 0 lies at -250, index 5 at
        // 0 and index 10 at 250, so they do not share a position.
        surfaces.append(spotSurface(here[i], float(i - 5) * 50.0f));
        placedHere.append(device(here[i]));
    }
    m_project.model(model(10, floorOf(), {}, surfaces));
    m_project.model(model(20, {}, {}, {spotSurface(kElsewhere, 0.0f)}));
    // Both models stand in one location, so light 9 is in the same scene as the area and is left
    // out for its model alone. The name ends in a star, which openAndClose() expects to be gone in
    // the bar's area name.
    m_project.location(location(1, "Office*",
                                {view("front", {0, -800, 400}, {0, 0, 0}, {placed(10), placed(20, true, {0, 200, 0})})},
                                {locationModel(10, {}, placedHere), locationModel(20, {}, {device(kElsewhere)})}));
    // The factory gets the classes that the records name, so this comes before build().
    m_project.classes([](L::Entities::EntityFactory& factory) {
        registerLighting(factory);
        RegistryTest::addDaliClasses(factory);
        RegistryTest::addGenericClasses(factory);
    });
    m_project.build();
    QVERIFY(showInSession(m_project, kProjectId));
    QCOMPARE(rootUI()->currentLocId(), 1);

    QVERIFY(openScene(true, true));
    // The controls exist only once the build threads are done; looking up the areas before this
    // wait could find nothing.
    QVERIFY(sceneBuilt(2, 1));
    QVERIFY(area());
    QVERIFY(area(kSwitchedArea));
    QVERIFY(area(kEmptyArea));
    swapConfigurator();
}

void tst_LightAreaControl::cleanupTestCase()
{
    closeScene();
    GetCoreOptions()->setUseJSONPacketsInDemo(false);
}

// Brings the areas to the normal work state, not pressed, valid, switched off and not paused. A
// test that needs anything else sets it after this.
void tst_LightAreaControl::init()
{
    resetLightingBar();
    GetCoreOptions()->setLaEweryWhere(false);
    resetConfigurator();
    for (int dev : {kArea, kSwitchedArea, kEmptyArea}) {
        area(dev)->setWorkState(WorkState::Normal);
        area(dev)->setPressed(false);
    }
    setAreaValid(true);
    reportArea(false, false);
    // The recorders are cleared last, so nothing recorded during the resets above counts as sent
    // or opened by the test.
    manager().clear();
    m_log.clear();
}

void tst_LightAreaControl::cleanup()
{
    // Closes the bars found by name first, then the one the area still holds, since a bar with
    // another object name would be missed by the first loop.
    for (E::ModalBar* bar : areaBars())
        closeBar(bar);
    if (E::ModalBar* bar = keptBar())
        closeBar(bar);
    deleteLoggedBars();
    // Closing an area bar moves the view back over time. Without this wait the next test could
    // start in mid-movement and save a passing arrangement as its starting point.
    QTRY_VERIFY(!m_scene->animated());
    area()->setFullScreenMode(false);
    m_scene->setHighlightControls({});
    if (QTest::currentTestFailed())
        manager().releaseAR();
}

// In model order, each id once, for the first of its sets that names it; a member of another
// class or in another model is left out; every member knows the area.
void tst_LightAreaControl::members()
{
    // Light 3 is reached twice, through provider 31 and through 15, yet appears once and in its
    // model place. Sensor 8 is reached through 17 and light 9 through 19, and neither is in the
    // list.
    QCOMPARE(idsOf(area()->lightControls()), (QList<int>{kDim1, kDim2, kSensorSwitch, kDaliSwitch}));
    QCOMPARE(sensorIds(area()->lSensorsControls()), QList<int>{kLightSensor});
    QCOMPARE(sensorIds(area()->pSensorsControls()), QList<int>{kPresence});
    for (int dev : {kDim1, kDim2, kSensorSwitch, kDaliSwitch})
        QCOMPARE(qobject_cast<C::BaseLightControl*>(control(dev))->laId(), uint(kArea));
    for (int dev : {kLightSensor, kPresence})
        QCOMPARE(qobject_cast<C::BaseSensorControl*>(control(dev))->laId(), uint(kArea));
    // Provider 17 is in the area's set of lights, but its control is a light sensor, so it joins
    // neither list and keeps the value for no area.
    QCOMPARE(qobject_cast<C::BaseSensorControl*>(control(kSensorOnDimmer))->laId(), C::BaseSensorControl::kNoArea);
    // Looked up with its model id, because the light stands in model 20 and not in the area's own
    // model.
    QCOMPARE(qobject_cast<C::BaseLightControl*>(m_scene->findControl(20, kElsewhere))->laId(),
             C::BaseLightControl::kNoArea);
    QCOMPARE(idsOf(area(kSwitchedArea)->lightControls()), QList<int>{kLoneSwitch});
    QVERIFY(area(kEmptyArea)->lightControls().isEmpty());
}

// The area's flag and every member's, each announced once.
void tst_LightAreaControl::fullScreenMode()
{
    // Seven objects: the area and its six members. They are held as QObject so that one kind of
    // spy can watch lights, sensors and the area alike.
    QList<QObject*> all{area()};
    for (int dev : {kDim1, kDim2, kSensorSwitch, kDaliSwitch, kLightSensor, kPresence})
        all << control(dev);
    // QSignalSpy is a QObject and can be neither copied nor moved, so the vector holds pointers to
    // the spies.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    // The string form of the signal is resolved by name at run time, which works through a plain
    // QObject pointer for the different classes.
    for (QObject* o : all)
        spies.push_back(std::make_unique<QSignalSpy>(o, SIGNAL(fullScreenModeChanged())));
    area()->setFullScreenMode(true);
    // The second call with the same value must be silent. The count stays at 1 here and reaches 2
    // only after the mode is switched off below.
    area()->setFullScreenMode(true);
    for (const auto& spy : spies)
        QCOMPARE(spy->count(), 1);
    QVERIFY(area()->fullScreen());
    for (int dev : {kDim1, kDim2, kSensorSwitch, kDaliSwitch})
        QVERIFY(qobject_cast<C::BaseLightControl*>(control(dev))->fullScreen());
    for (int dev : {kLightSensor, kPresence})
        QVERIFY(qobject_cast<C::BaseSensorControl*>(control(dev))->fullScreen());
    area()->setFullScreenMode(false);
    for (const auto& spy : spies)
        QCOMPARE(spy->count(), 2);
    QVERIFY(!qobject_cast<C::BaseLightControl*>(control(kDim1))->fullScreen());
}

// The two results are separate: an area can be hidden while its surface stays enabled. In these
// rows the surface is off exactly when the state is expanded and the area is not full screen,
// whatever the interface version.
void tst_LightAreaControl::visibility_data()
{
    QTest::addColumn<bool>("v5");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("layer");
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("surfaceDrawn");

    const int collapsed = DuvovodazState::COLLAPSED;
    const int expanded = DuvovodazState::EXPANDED;
    const int monopoly = DuvovodazState::MONOPOLY;
    QTest::newRow("v5, expanded: the graph") << true << expanded << 3 << false << true << false;
    QTest::newRow("v5, expanded, full screen: hidden, surface on") << true << expanded << 3 << true << false << true;
    QTest::newRow("v4, expanded: hidden") << false << expanded << 3 << false << false << false;
    QTest::newRow("v5, full page on the areas page: the surface") << true << monopoly << 2 << false << true << true;
    QTest::newRow("v4, full page on the areas page: the surface") << false << monopoly << 2 << false << true << true;
    QTest::newRow("v5, full page on the lights page: hidden") << true << monopoly << 3 << false << false << true;
    // Uses layer 2, on which the full page would show the area, so it is the collapsed state alone
    // that hides it.
    QTest::newRow("v5, collapsed: hidden") << true << collapsed << 2 << false << false << true;
}

void tst_LightAreaControl::visibility()
{
    QFETCH(bool, v5);
    QFETCH(int, state);
    QFETCH(int, layer);
    QFETCH(bool, fullScreen);
    QFETCH(bool, visible);
    QFETCH(bool, surfaceDrawn);

    GetCoreOptions()->setInterfaceV5(v5);
    lightingBar()->setLayer(layer);
    lightingBar()->setState(DuvovodazState::Enum(state));
    area()->setFullScreen(fullScreen);
    QCOMPARE(area()->visible(), visible);
    QCOMPARE(area()->surface('S')->enabled, surfaceDrawn);
    // Surface "C" may be absent; the expected value is then compared with itself and the line
    // passes. Where it exists it has to follow "S".
    QCOMPARE(area()->surface('C') ? area()->surface('C')->enabled : surfaceDrawn, surfaceDrawn);
    // The list of surfaces to render stays the same in every row, even where "S" is disabled:
    // showing and hiding go through the enabled flag and not through the list.
    QCOMPARE(signaturesOf(*area(), area()->renderSurfaceInds()), QStringList{"S"});
    area()->setFullScreen(false);
}

// Switching the interface version re-registers the surfaces and decides again at once.
void tst_LightAreaControl::interfaceSwitchedWhileShown()
{
    // The layer is left at 3, which hides the area on the full page but not in the expanded state,
    // so the next change of state alone must bring it back.
    lightingBar()->setState(DuvovodazState::MONOPOLY);
    lightingBar()->setLayer(3);
    QVERIFY(!area()->visible());
    lightingBar()->setState(DuvovodazState::EXPANDED);
    QVERIFY(area()->visible());
    // Clears the mark left by the state changes, so that changed() below can only come from the
    // switch of version.
    area()->clearChanged();
    GetCoreOptions()->setInterfaceV5(false);
    QVERIFY(!area()->visible());
    QVERIFY(area()->changed());
    QCOMPARE(signaturesOf(*area(), area()->renderSurfaceInds()), QStringList{"S"});
    QCOMPARE(signaturesOf(*area(), area()->clickSurfaceInds()), (QStringList{"S"}));
    GetCoreOptions()->setInterfaceV5(true);
    QVERIFY(area()->visible());
}

void tst_LightAreaControl::colours_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<qint64>("t");
    // The graph: "on", "off", "transparent", "blink" or the pulse's position x.
    QTest::addColumn<QString>("graph");
    QTest::addColumn<double>("x");
    // Surface "S": "invisible" (fill and border), "on", "off", "pressed" or "blink".
    QTest::addColumn<QString>("surface");
    QTest::addColumn<bool>("kept");

    // The last column tells whether the repaint leaves the area changed and animated, that is,
    // asks for another one. Only the pulse of a paused area does; the blinking rows depend on the
    // time too but expect false.
    QTest::newRow("expanded, on") << "on" << qint64(0) << "on" << 0.0 << "invisible" << false;
    QTest::newRow("expanded, off") << "off" << qint64(0) << "off" << 0.0 << "invisible" << false;
    // The position x runs from the "on" colour at 0 to the "off" colour at 1 and back. At t = 3050
    // and again at 3250 it is halfway, at 3150 it is fully "off", and at 3000 and 3400 it is "on".
    for (const auto& [e, x] : {std::pair<qint64, double>{0, 0.0}, {50, 0.5}, {150, 1.0}, {250, 0.5}, {400, 0.0}})
        QTest::addRow("paused, e %lld", e) << "paused" << qint64(3000 + e) << "pulse" << x << "invisible" << true;
    QTest::newRow("inactive") << "inactive" << qint64(0) << "transparent" << 0.0 << "invisible" << false;
    // Differs from the row above by one option, which keeps the graph coloured although the area
    // is not active.
    QTest::newRow("inactive, everywhere") << "inactive everywhere" << qint64(0) << "on" << 0.0 << "invisible" << false;
    QTest::newRow("version 4") << "v4" << qint64(0) << "untouched" << 0.0 << "invisible" << false;
    QTest::newRow("areas page, on") << "page on" << qint64(0) << "transparent" << 0.0 << "on" << false;
    QTest::newRow("areas page, off") << "page off" << qint64(0) << "transparent" << 0.0 << "off" << false;
    QTest::newRow("areas page, pressed") << "page pressed" << qint64(0) << "transparent" << 0.0 << "pressed" << false;
    QTest::newRow("areas page, invalid") << "page invalid" << qint64(600) << "blink" << 0.0 << "blink" << false;
    // The same time as the row above but in the expanded state: an invalid area then shows neither
    // graph nor border, while on the areas page both blink.
    QTest::newRow("expanded, invalid") << "invalid" << qint64(600) << "transparent" << 0.0 << "invisible" << false;
}

// The setup text is read by parts, so one word can serve several rows: "page" chooses the full
// page on layer 2, "off" the reported state, "invalid" the validity. A new setup must not contain
// one of these words by chance.
void tst_LightAreaControl::colours()
{
    QFETCH(QString, setup);
    QFETCH(qint64, t);
    QFETCH(QString, graph);
    QFETCH(double, x);
    QFETCH(QString, surface);
    QFETCH(bool, kept);

    C::LightingAreaControl* a = area();
    QVERIFY(a->graph());
    const L::LightingDuvovodazColors& skin = skinColours();
    reportArea(!setup.contains("off"), setup == "paused");
    if (setup.startsWith("page")) {
        lightingBar()->setState(DuvovodazState::MONOPOLY);
        lightingBar()->setLayer(2);
    }
    if (setup.contains("invalid"))
        setAreaValid(false);
    if (setup.contains("pressed"))
        a->setPressed(true);
    if (setup.contains("everywhere"))
        GetCoreOptions()->setLaEweryWhere(true);
    if (setup == "v4")
        GetCoreOptions()->setInterfaceV5(false);
    // init() does not reset the active flag, so the value found here is put back after the checks.
    const bool wasActive = a->active();
    if (setup.startsWith("inactive"))
        a->setActive(false);
    // An unlikely colour set beforehand. It tells "not painted at all", as in version 4, from
    // "painted transparent", where only the alpha is checked.
    const QColor marker(1, 2, 3, 4);
    a->graph()->color = marker;
    // Cleared just before the repaint, so the changed() check below sees only what repaintAt()
    // asked for.
    a->clearChanged();

    // The time is passed in, so blink and pulse are checked at exact moments without waiting for a
    // clock.
    a->repaintAt(t);

    // Plain skin colours are compared exactly. Mixed and blinking ones are compared with a
    // tolerance, since they are calculated in floating point and rounded. A new graph label needs
    // a branch of its own here, or nothing is checked for it.
    const QColor drawn = a->graph()->color;
    if (graph == "on")
        QCOMPARE(drawn, skin.lightingAreaGraphIsOn);
    else if (graph == "off")
        QCOMPARE(drawn, skin.lightingAreaGraphIsOff);
    else if (graph == "transparent")
        QCOMPARE(drawn.alpha(), 0);
    else if (graph == "untouched")
        QCOMPARE(drawn, marker);
    else if (graph == "pulse")
        QVERIFY2(nearArgb(drawn, lerp(skin.lightingAreaGraphIsOn, skin.lightingAreaGraphIsOff, x)), qPrintable(argb(drawn)));
    else if (graph == "blink")
        QVERIFY2(nearArgb(drawn, C::LightLooks::withAlpha(skin.lightInvalid, blinkAlpha(t))), qPrintable(argb(drawn)));
    QCOMPARE(a->changed(), kept);
    QCOMPARE(a->animated(), kept);

    const E::DadodSurface* s = a->surface('S');
    if (surface == "invisible") {
        QCOMPARE(s->fillColor, skin.switchingLightInvisible);
        QCOMPARE(s->edgeColor, skin.switchingLightInvisible);
    } else if (surface == "blink") {
        // Only the border blinks; the fill stays invisible. The alpha expected for it is worked
        // out from the same t as the repaint.
        QCOMPARE(s->fillColor, skin.switchingLightInvisible);
        QVERIFY(nearArgb(s->edgeColor, C::LightLooks::withAlpha(skin.lightInvalid, blinkAlpha(t))));
    } else {
        // On the areas page an area that is off loses its fill but keeps the normal border, so it
        // can still be seen. Pressing changes the border's colour and thickness and leaves the
        // fill.
        QCOMPARE(s->fillColor, surface == "off" ? skin.switchingLightInvisible : skin.lightingAreaFill);
        const bool pressed = surface == "pressed";
        QCOMPARE(s->edgeColor, pressed ? skin.lightingAreaBorderPressed : skin.lightingAreaBorder);
        // The skin's value is narrowed to float before both sides are compared as double.
        // Otherwise a value such as 0.1, which becomes about 0.1000000015 as a float, would differ
        // from its own double.
        QCOMPARE(double(s->edgeThickness),
                 double(float(pressed ? skin.lightingAreaBorderThicknessPressed : skin.lightingAreaBorderThickness)));
    }
    a->setActive(wasActive);
    // The pulse stops with the pause, which asks for a repaint of its own.
    a->clearChanged();
    reportArea(true, false);
    QVERIFY(a->changed());
    a->repaintAt(t);
    QVERIFY(!a->animated());
}

// Each expected text is device id, attribute and value, so "7 LightingArea_On true" is the area
// itself being switched on. The area sends one command of its own and leaves its lights to follow.
void tst_LightAreaControl::click_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("wasOn");
    QTest::addColumn<QStringList>("sent");

    QTest::newRow("off: on") << "" << false << QStringList{"7 LightingArea_On true"};
    QTest::newRow("on: off") << "" << true << QStringList{"7 LightingArea_On false"};
    QTest::newRow("invalid: nothing") << "invalid" << false << QStringList{};
    QTest::newRow("own manager configured: nothing") << "own" << false << QStringList{};
    QTest::newRow("other manager configured: nothing") << "other" << false << QStringList{};
    QTest::newRow("reviewer: nothing") << "reviewer" << false << QStringList{};
}

void tst_LightAreaControl::click()
{
    QFETCH(QString, setup);
    QFETCH(bool, wasOn);
    QFETCH(QStringList, sent);

    reportArea(wasOn, false);
    if (setup == "invalid")
        setAreaValid(false);
    if (setup == "own" || setup == "other")
        area()->setWorkState(setup == "own" ? WorkState::OwnManager : WorkState::OtherManager);
    // The reviewer flag is set only around the tap and taken back before the comparison, because a
    // failed QCOMPARE returns at once and init() does not reset this flag.
    if (setup == "reviewer")
        setReviewer(kArea, true);
    manager().clear();
    area()->OnClick(0);
    if (setup == "reviewer")
        setReviewer(kArea, false);
    QCOMPARE(itemsOf(manager()), sent);
}

// In configuration the hold opens the inspector of the area, even when the area is not valid.
void tst_LightAreaControl::longClickInConfiguration_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("valid");
    QTest::newRow("own manager") << int(WorkState::OwnManager) << true;
    QTest::newRow("other manager, invalid") << int(WorkState::OtherManager) << false;
}

// The area is pressed before the hold so that the check afterwards shows the hold released it. In
// configuration the inspector takes the place of the area bar: the area keeps no bar and sends
// nothing.
void tst_LightAreaControl::longClickInConfiguration()
{
    QFETCH(int, state);
    QFETCH(bool, valid);
    setAreaValid(valid);
    // The engine host opens the inspector for someone signed in to the configurator only.
    L::ZirConfigurator* session = host()->logic()->zirCfg();
    session->setLogged(true);
    area()->setWorkState(WorkState::Enum(state));
    area()->setPressed(true);
    area()->OnLongClick(0, QPoint(300, 300));
    // Signed out before the first check, since a failing check leaves the function and the session
    // would stay signed in for the tests that follow.
    session->setLogged(false);
    QVERIFY(!area()->pressed());
    QCOMPARE(m_log.kinds, QStringList{"inspector"});
    QCOMPARE(m_log.selections, QStringList{QStringLiteral("enginery %1").arg(kArea)});
    QVERIFY(!keptBar());
    QVERIFY(manager().synItems().isEmpty());
}

// With the version-4 interface the hold asks whether the measured level becomes the target: its
// button copies it, any other answer leaves it. An invalid area takes no hold.
void tst_LightAreaControl::confirmTarget_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("sent");
    QTest::newRow("confirmed") << "yes" << QStringList{"7 LightingArea_TargetLuminosity 350"};
    QTest::newRow("answered no") << "no" << QStringList{};
    QTest::newRow("closed") << "close" << QStringList{};
    QTest::newRow("invalid area") << "invalid" << QStringList{};
}

void tst_LightAreaControl::confirmTarget()
{
    QFETCH(QString, answer);
    QFETCH(QStringList, sent);

    GetCoreOptions()->setInterfaceV5(false);
    // Measured level and target differ, 350 against 200, so a sent 350 can only be the measured
    // one. Both are two-byte values, as 350 would not fit in one byte.
    deliver(kArea, Cls::LightingArea_Luminosity, R::createAtom(static_cast<unsigned short>(350)));
    deliver(kArea, Cls::LightingArea_TargetLuminosity, R::createAtom(static_cast<unsigned short>(200)));
    if (answer == "invalid")
        setAreaValid(false);
    manager().clear();
    area()->setPressed(true);
    area()->OnLongClick(0, QPoint(300, 300));
    // An ignored hold leaves the area pressed, unlike an accepted one, which releases it. There is
    // no bar to answer, so the row ends here.
    if (answer == "invalid") {
        QVERIFY(!keptBar());
        QVERIFY(area()->pressed());
        QVERIFY(manager().synItems().isEmpty());
        return;
    }
    // The guarded pointer turns null when the bar is destroyed, which is what the wait after the
    // answer looks for.
    QPointer<E::ModalBar> bar = keptBar();
    QVERIFY(bar);
    QVERIFY(!area()->pressed());
    // The question names the measured level of 350, the value that would be stored, and not the
    // present target.
    QCOMPARE(bar->property("message").toString(), langText("engineryLightingAreaSaveTarLum").arg(350));
    QVERIFY(fadedIn(bar));
    if (answer == "close")
        QVERIFY(closeBar(bar));
    else
        QVERIFY(QMetaObject::invokeMethod(bar, "done", Q_ARG(QVariant, QVariant(answer == "yes"))));
    QTRY_VERIFY(!bar);
    QVERIFY(!keptBar());
    QCOMPARE(itemsOf(manager()), sent);
}

// On the real scene: the darkened look (the bar's own vignette last), the members framed and
// highlighted, full screen and paused, navigation off, their mean level in the bar; a member's
// level rewrites it; closing brings everything back as it was.
void tst_LightAreaControl::openAndClose()
{
    reportLevel(kDim1, 30);
    reportLevel(kDim2, 45);
    // A layer other than the areas or lights page, so the check at the end shows that closing
    // brings back the layer in use before.
    lightingBar()->setLayer(1);
    const L::Entities::Arrangement before = m_scene->arrangement();
    const QColor vignette = m_scene->vigettingColor();
    const QColor background = m_scene->backgroundColor();
    QList<QColor> vignettes;
    // Serves as the connection's context and is declared after the list, so it is destroyed first.
    // The connection ends with it, even on an early return, and the lambda cannot write to a list
    // that is gone.
    QObject listening;
    connect(m_scene.get(), &E::Dadod::vigettingColorChanged, &listening,
            [&] { vignettes << m_scene->vigettingColor(); });
    QVERIFY(area()->objectName().isEmpty());
    manager().clear();

    area()->OnLongClick(0, QPoint(300, 300));
    QPointer<E::ModalBar> bar = keptBar();
    QVERIFY(bar);
    QVERIFY(fadedIn(bar));
    // The vignette changes in two steps: first the general dark grey, 64 per channel, then the
    // bar's own darker one, 32 per channel. The order matters because the later one stays.
    // value(0) gives an invalid colour for an empty list, so a missing change fails the comparison
    // without a crash.
    QCOMPARE(vignettes.value(0), QColor(64, 64, 64));
    QCOMPARE(m_scene->vigettingColor(), QColor("#202020"));
    QCOMPARE(m_scene->vigettingRange(), QVector3D(0.3f, 0.7f, 0.0f));
    QCOMPARE(m_scene->backgroundColor(), QColor(Qt::black));
    QCOMPARE(bar->property("areaName").toString(), QStringLiteral("Office"));
    // Wider than the member lists: devices 8 and 9 are highlighted too, because the area names
    // their providers, and so is the area itself. Light 12 and the other two areas are not.
    QCOMPARE(m_scene->highlightControls(),
             (QSet<qint32>{kDim1, kDim2, kSensorSwitch, kDaliSwitch, kLightSensor, kPresence, kSensorOnDimmer, kElsewhere, kArea}));
    QVERIFY(area()->fullScreen());
    QVERIFY(qobject_cast<C::BaseLightControl*>(control(kDim1))->fullScreen());
    QVERIFY(qobject_cast<C::BaseSensorControl*>(control(kPresence))->fullScreen());
    QVERIFY(!m_scene->useNavigation());
    // Only asks that the pause is among the items sent on opening; on closing, the comparison is
    // exact and allows nothing but the end of the pause.
    QVERIFY(itemsOf(manager()).contains("7 LightingArea_Pause true"));
    auto* dimmer = qvariant_cast<QQuickItem*>(bar->property("dimSlider"));
    QVERIFY(dimmer);
    // (30 + 45) / 2 is 37.5 and the integer mean drops the half. With the second light at 71, (30
    // + 71) / 2 gives 50.5 and so 50, now without the bar being opened again.
    QCOMPARE(dimmer->property("value").toInt(), 37);
    reportLevel(kDim2, 71);
    QCOMPARE(dimmer->property("value").toInt(), 50);
    // The view moves to the members over time, so its arrangement is compared only when the scene
    // has come to rest, here and again after closing.
    QTRY_VERIFY(!m_scene->animated());
    QVERIFY(m_scene->arrangement().aspect != before.aspect);

    manager().clear();
    QVERIFY(closeBar(bar));
    QVERIFY(!keptBar());
    QCOMPARE(itemsOf(manager()), QStringList{"7 LightingArea_Pause false"});
    QVERIFY(m_scene->highlightControls().isEmpty());
    QCOMPARE(m_scene->vigettingColor(), vignette);
    // Closing sets a fixed range and does not bring back a saved one, so this is compared with
    // numbers, while the colours are compared with what was read before opening.
    QCOMPARE(m_scene->vigettingRange(), QVector3D(0.5f, 0.7f, 0.0f));
    QCOMPARE(m_scene->backgroundColor(), background);
    QVERIFY(!area()->fullScreen());
    QVERIFY(!qobject_cast<C::BaseLightControl*>(control(kDim1))->fullScreen());
    QVERIFY(m_scene->useNavigation());
    QCOMPARE(lightingBar()->layer(), 1);
    QTRY_VERIFY(!m_scene->animated());
    QCOMPARE(m_scene->arrangement().aspect, before.aspect);
}

// The integer mean of the members with a level of their own; 0 without one.
void tst_LightAreaControl::meanLevel_data()
{
    QTest::addColumn<int>("areaId");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<int>("mean");
    QTest::newRow("30 and 45, switched lights aside") << kArea << 30 << 45 << 37;
    // A level of 0 counts as a level: (0 + 99) / 2 is 49.5, so 49, and not 99 as it would be if
    // dark lights were skipped.
    QTest::newRow("0 and 99") << kArea << 0 << 99 << 49;
    // The levels are still reported to lights 1 and 2, which this area does not hold. Its one
    // light has no level, so there is nothing to divide by and the mean is 0.
    QTest::newRow("only a switched light") << kSwitchedArea << 30 << 45 << 0;
    QTest::newRow("no member") << kEmptyArea << 30 << 45 << 0;
}

void tst_LightAreaControl::meanLevel()
{
    QFETCH(int, areaId);
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(int, mean);
    reportLevel(kDim1, first);
    reportLevel(kDim2, second);
    QCOMPARE(area(areaId)->meanLevel(), mean);
}

// The group level goes to the four kinds with a level, each light by itself; the DALI limits to
// the DALI lights alone.
void tst_LightAreaControl::groupLevelAndDaliLimits()
{
    reportLevel(kDim1, 30);
    reportLevel(kDim2, 45);
    // The switched lights 3 and 4 are members as well but get no command, as they have no level to
    // set.
    area()->setDimValues(60);
    QCOMPARE(itemsOf(manager()), (QStringList{"1 DimmingLight_BrightnessLevel 60", "2 DimmingLight_BrightnessLevel 60"}));

    for (const bool maximum : {false, true}) {
        manager().clear();
        if (maximum)
            area()->saveDaliMax(80);
        else
            area()->saveDaliMin(20);
        // Limits are addressed to providers: 13 and 14 are the dimmers, 16 the relay of light 4.
        // Light 3 has the sensor's provider 31 first and so gets nothing, not even on its relay
        // 15. The order follows the members.
        QList<int> providers;
        for (const R::SynItem* item : manager().synItems()) {
            providers << item->get_address()->id();
            QVERIFY2(className(item->get_address()->cls()).endsWith(maximum ? "_MaxLevelRaw" : "_MinLevelRaw"),
                     qPrintable(itemsOf(manager()).join(", ")));
        }
        QVERIFY2(providers == (QList<int>{13, 14, 16}), qPrintable(itemsOf(manager()).join(", ")));
    }
}

// A bar that cannot be made leaves the scene as it was and keeps nothing. Alone in its process.
void tst_LightAreaControl::barCannotBeMade_data()
{
    QTest::addColumn<bool>("v5");
    QTest::newRow("area bar") << true;
    QTest::newRow("confirmation") << false;
}

void tst_LightAreaControl::barCannotBeMade()
{
    QFETCH(bool, v5);
    GetCoreOptions()->setInterfaceV5(v5);
    const char* doc = v5 ? kAreaBarDoc : kConfirmDoc;
    // Has to come before the hold, which is what loads the document.
    serve(doc, kMissingDoc);
    const QColor vignette = m_scene->vigettingColor();
    const QVector3D range = m_scene->vigettingRange();
    const QColor background = m_scene->backgroundColor();
    // Must be set before the hold that causes the message. Qt Test also fails the test if the
    // expected message never comes, so this checks that loading was really tried.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(".*NoSuchBar.*"));
    area()->OnLongClick(0, QPoint(300, 300));
    QVERIFY(!keptBar());
    QCOMPARE(m_scene->vigettingColor(), vignette);
    // The area bar's opening is undone by setting the fixed range, whatever was there before; the
    // confirmation leaves the range alone, so there the value read before must still stand.
    QCOMPARE(m_scene->vigettingRange(), v5 ? QVector3D(0.5f, 0.7f, 0.0f) : range);
    QCOMPARE(m_scene->backgroundColor(), background);
    QVERIFY(!area()->fullScreen());
    QVERIFY(!qobject_cast<C::BaseLightControl*>(control(kDim1))->fullScreen());
    QVERIFY(m_scene->useNavigation());
    QVERIFY(m_scene->highlightControls().isEmpty());
    // The area was not paused either: a pause sent without a bar would have nothing to end it.
    QVERIFY(manager().synItems().isEmpty());
}

// A bar destroyed without closing is forgotten (the area bar's opening undone all the same), and
// the next hold opens a new one.
void tst_LightAreaControl::barGoneEarly()
{
    // The confirmation comes first, then the area bar. The second hold of each round shows that no
    // dead pointer stops the area from opening a bar again.
    for (const bool v5 : {false, true}) {
        GetCoreOptions()->setInterfaceV5(v5);
        area()->OnLongClick(0, QPoint(300, 300));
        QPointer<E::ModalBar> bar = keptBar();
        QVERIFY(bar);
        QVERIFY(fadedIn(bar));
        // Drops what the opening sent, including the area bar's pause, so that the comparison
        // below sees only what the destruction causes.
        manager().clear();
        // Deleted directly, without going through closing. For the area bar the pause must still
        // end, or the area would stay paused with no bar to release it; the confirmation had
        // paused nothing.
        delete bar.data();
        QVERIFY(!keptBar());
        QVERIFY(!area()->fullScreen());
        QVERIFY(m_scene->useNavigation());
        QCOMPARE(itemsOf(manager()), v5 ? QStringList{"7 LightingArea_Pause false"} : QStringList{});
        area()->OnLongClick(0, QPoint(300, 300));
        QVERIFY(keptBar());
        QVERIFY(closeBar(keptBar()));
        // The bar must be forgotten before the next round switches the interface version and opens
        // one of the other kind.
        QTRY_VERIFY(!keptBar());
    }
}

// The runner gets a function that makes the test object, so the object is created when the runner
// calls for it and not before. The inspector's document is redirected from the start, while the
// area bar and the confirmation load their real documents unless barCannotBeMade() redirects them.
int main(int argc, char** argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    return BelvoSceneTest::runSceneTest(
        argc, argv, [] { return std::make_unique<tst_LightAreaControl>(); },
        {{QUrl(QString::fromLatin1(kInspectorDoc)), QUrl(QStringLiteral("qrc:/lighttest/InspectorBar.qml"))}});
}

#include "tst_lightareacontrol.moc"

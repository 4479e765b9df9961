// The climate family's scene controls and side bar on a real scene in the program's engine host:
// the devices are the real climate entities of a small project on the recording session manager,
// shown by the UI session from the same records. The fading by the climate bar's state, the
// looks as functions of the blink clock, the taps (what reaches the devices' gates and what is
// sent), the temperature graph bar over the location's climate subsystem, and the side bar and
// its legend as the shell's group manager builds them over the project's climate subsystem.
#include "ui/controls/lighting/support/LightItems.h"
#include "ui/scene/support/SceneHost.h"
#include "ui/scene/support/SceneProject.h"

#include "entities/lighting/LightFixture.h"
#include "support/RecordingNavoManager.h"

#include "app/channels/IStoredChannelProp.h"
#include "app/settings/CoreOptions.h"
#include "entities/climate/ClimateEntities.h"
#include "entities/climate/live/ClimateObject.h"
#include "entities/climate/live/TmpSensorObject.h"
#include "entities/core/project/ILocation.h"
#include "entities/core/project/Project.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/core/tiers/EngineryObject.h"
#include "history/chart/ChartAssistant.h"
#include "packets/classid/ClassId.h"
#include "packets/holders/AtomData.h"
#include "packets/holders/EnumData.h"
#include "model/ClimateEnums.h"
#include "packets/interfaces/live/lighting/JIOVLOn.h"
#include "packets/items/ActionMode.h"
#include "packets/items/SynItem.h"
#include "sync/session/INavoManager.h"
#include "ui/controls/climate/ClimateControls.h"
#include "ui/controls/climate/ClimateLooks.h"
#include "ui/controls/climate/FanControl.h"
#include "ui/controls/climate/HeatedFloorControl.h"
#include "ui/controls/climate/TemperatureSensorControl.h"
#include "ui/controls/climate/ThermoregulatorControl.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/controls/ControlMakers.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/groups/EngineryGroup.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/DuvovodazState.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinSettings.h"
#include "ui/shell/support/ItemTree.h"
#include "ui/views/charts/ChartView.h"

#include <QJsonDocument>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSequentialIterable>
#include <QtTest>

#include <memory>

namespace E = Vesk::Orvel::Engine;
namespace C = Vesk::Orvel::Engine::Controls;
namespace L = Vesk::Orvel::Logic;
namespace R = Vesk::Orvel::Rozodu;
namespace Zir = Vesk::Orvel::Zir;
namespace Looks = Vesk::Orvel::Engine::Controls::ClimateLooks;
using Vesk::Orvel::GetCoreOptions;
using Vesk::Orvel::IStoredChannelProp;
using Cls = Vesk::Orvel::Rozodu::ClassId;
using State = Vesk::Orvel::Engine::DuvovodazState;
using namespace BelvoSceneTest;
using LightTestSupport::argb;

namespace {

constexpr int kProjectId = 4101;
constexpr int kLocation = 1;
constexpr int kStore = 2;
constexpr int kHall = 3;
constexpr int kClimate = 50;
// The hall's climate: a thermoregulator alone, the subsystem without a thermoregulators'
// description.
constexpr int kHallClimate = 51;
constexpr int kHallThermo = 8;
// Members of the climate subsystem: a fan, a heated floor, a thermoregulator, two sensors; a
// sensor of no subsystem.
constexpr int kFan = 1;
constexpr int kFloor = 2;
constexpr int kThermo = 3;
constexpr int kSensor = 4;
constexpr int kSecondSensor = 5;
constexpr int kLoneSensor = 6;
const QVector<int> kSwitches{kFan, kFloor, kThermo};
const QVector<int> kDevices{kFan, kFloor, kThermo, kSensor, kSecondSensor, kLoneSensor};
const char kGraphBarName[] = "dynamicGraphsBar";

Cls::Enum onClass(int device)
{
    return device == kFan ? Cls::Fan_On : device == kFloor ? Cls::HeatedFloor_On : Cls::Thermoregulator_On;
}

bool near(double a, double b)
{
    return qAbs(a - b) < 1.5 / 255;
}

QString rgbaF(const QColor& c)
{
    return QStringLiteral("%1 %2 %3 %4")
        .arg(c.redF(), 0, 'f', 3)
        .arg(c.greenF(), 0, 'f', 3)
        .arg(c.blueF(), 0, 'f', 3)
        .arg(c.alphaF(), 0, 'f', 3);
}

} // namespace

class tst_ClimateControls : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void madeForTheirRows();
    void fadingRule_data();
    void fadingRule();
    void fadingOnTheScene_data();
    void fadingOnTheScene();
    void switchLooks_data();
    void switchLooks();
    void temperatureColour_data();
    void temperatureColour();
    void sensorLooks();
    void repaintUsesTheBlinkClock();
    void clicks_data();
    void clicks();
    void graphBar_data();
    void graphBar();
    void graphBarWithoutSubsystem();

    void sideBarSizes();
    void sideBarRows();
    void temperatureTexts_data();
    void temperatureTexts();
    void thermoregulatorButton_data();
    void thermoregulatorButton();
    void presetRows();
    void levers_data();
    void levers();
    void targetSlider();
    void presetPicker();
    void sideBarGraph();
    void legend_data();
    void legend();

private:
    E::DadodControl* control(int devId) const { return m_scene->findControl(devId); }
    L::Entities::EngineryObject* entity(int devId) const { return m_project.registry()->getEnginery(devId).data(); }
    L::Entities::ClimateObject* climate() const
    {
        return qobject_cast<L::Entities::ClimateObject*>(m_project.registry()->getDuvovodaz(kClimate).data());
    }
    BelvoTest::RecordingNavoManager& manager() const { return *m_project.manager(); }
    State* climateBar() const { return rootUI()->subgStates()[size_t(Zir::DuvovodazType::Climate)]; }
    void deliverOn(int devId, bool on, bool invalid = false)
    {
        LightTest::deliverFlagged(manager(), devId, onClass(devId), R::createAtom(on), invalid ? 1 : 0);
    }
    void deliverTemperature(int devId, unsigned short raw)
    {
        LightTest::deliverState(manager(), devId, Cls::TemperatureSensor_Temperature, R::createAtom(raw));
    }
    void deliverClimate(Cls::Enum cls, R::SynDataBase* data, bool inconsistent = false);
    // What was sent since the last clear: "<id> <class> <value>" per item.
    QStringList sent() const;
    QList<E::ModalBar*> graphBars() const
    {
        return LightTestSupport::barsNamed(mainWindow()->contentItem(), QString::fromLatin1(kGraphBarName));
    }
    void closeGraphBars();
    // The side bar over the test's own project (its subsystem on the recording manager).
    void showSideBar(State::Enum state);
    QQuickItem* sideItem(const char* name) const { return LightTestSupport::child(m_sideBar, name); }

    SceneProject m_project;
    std::unique_ptr<E::Dadod> m_scene;
    std::unique_ptr<QObject> m_groups;
    QPointer<QQuickItem> m_sideBar;
    L::Entities::Project* m_sessionProject = nullptr;
};

void tst_ClimateControls::deliverClimate(Cls::Enum cls, R::SynDataBase* data, bool inconsistent)
{
    // The subsystem is addressed as its class id says (by default its location's id).
    LightTest::deliverFlagged(manager(), climate()->devClassId(), cls, data,
                              inconsistent ? int(R::ActionMode::inconsistent) : 0);
}

QStringList tst_ClimateControls::sent() const
{
    QStringList out;
    for (const R::SynItem* item : manager().synItems()) {
        const QJsonObject json = item->save();
        const QJsonObject address = json.value("address").toObject();
        out << QStringLiteral("%1 %2 %3")
                   .arg(address.value("id").toInt())
                   .arg(address.value("class").toInt())
                   .arg(QString::fromUtf8(QJsonDocument(QJsonArray{json.value("data").toObject().value("value")})
                                              .toJson(QJsonDocument::Compact)));
    }
    return out;
}

void tst_ClimateControls::closeGraphBars()
{
    for (E::ModalBar* bar : graphBars())
        QVERIFY(LightTestSupport::closeBar(bar));
}

void tst_ClimateControls::initTestCase()
{
    GetCoreOptions()->setUseJSONPacketsInDemo(true);
    C::registerClimateControls();
    QVERIFY(mainWindow());
    mainWindow()->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));
    QVERIFY(LightTestSupport::installConversions(host()->rootContext()));
    QMetaObject::invokeMethod(host()->rootContext()->contextProperty("ui").value<QObject*>(), "calculate",
                              Q_ARG(int, mainWindow()->width()), Q_ARG(int, mainWindow()->height()));

    auto& records = m_project.records();
    records.enginery(kFan, "Fan").enginery(kFloor, "HeatedFloor").enginery(kThermo, "Thermoregulator");
    records.enginery(kSensor, "TemperatureSensor").enginery(kSecondSensor, "TemperatureSensor");
    records.enginery(kLoneSensor, "TemperatureSensor").enginery(kHallThermo, "Thermoregulator");
    records.subsystem(kHallClimate, "Climate", kHall, {kHallThermo});
    const QJsonObject thermo{{"presets", QJsonArray{"Auto", "Comfort", "Standby"}},
                             {"modes", QJsonArray{"Heating"}},
                             {"fanSpeedModes", QJsonArray{}},
                             {"louverModes", QJsonArray{}},
                             {"target", QJsonObject{{"min", 289.15}, {"max", 299.15}, {"step", 0.5}}}};
    records.subsystem(kClimate, "Climate", kLocation, {kFan, kFloor, kThermo, kSensor, kSecondSensor},
                      QJsonObject{{"fan", QJsonObject()},
                                  {"heatedFloor", QJsonObject()},
                                  {"temperatureSensor", QJsonObject()},
                                  {"thermoregulator", thermo}});
    // Each device's symbol, a box 40 wide; the fan has its invisible hit area too.
    QJsonArray surfaces;
    QJsonArray placedDevices;
    for (int dev : kDevices) {
        const float x = float(dev - 3) * 60.0f;
        surfaces.append(enginerySurface(dev, 'S', {boxSubsurface({x, -20, 0}, {x + 40, 20, 40})}));
        placedDevices.append(device(dev));
    }
    surfaces.append(enginerySurface(kFan, 'C', {boxSubsurface({-300, -20, 0}, {-260, 20, 40})}));
    m_project.model(model(10, {construction("#808080", {boxSubsurface({-300, -100, -20}, {300, 100, 0})})}, {},
                          surfaces));
    m_project.location(location(kLocation, "Office", {view("front", {0, -800, 400}, {0, 0, 0}, {placed(10)})},
                                {locationModel(10, {transition(kStore, false), transition(kHall, false)},
                                               placedDevices)}));
    // A store room below the office, without a climate subsystem.
    m_project.location(location(kStore, "Store", {}));
    m_project.location(location(kHall, "Hall", {}));
    m_project.classes([](L::Entities::EntityFactory& factory) {
        L::Entities::EntityFactory simulated(L::Entities::FactorySide::Simulated);
        L::Entities::registerClimateEntities(factory, simulated);
    });
    m_project.build();
    QVERIFY(climate());
    for (int dev : kDevices)
        entity(dev)->invalidateAccessRights(false);
    climate()->invalidateAccessRights(false);
    m_project.registry()->getDuvovodaz(kHallClimate)->invalidateAccessRights(false);
    QVERIFY(showInSession(m_project, kProjectId));
    m_sessionProject = rootUI()->project();
    QVERIFY(m_sessionProject);

    // The program's bars open over the root UI control, as in the main window.
    host()->setContextProperty(QStringLiteral("dynBarsContainer"), QVariant::fromValue<QObject*>(rootUI()));
    m_scene = createScene();
    QVERIFY(m_scene);
    host()->setContextProperty(QStringLiteral("dadod"), QVariant::fromValue<QObject*>(m_scene.get()));
    m_scene->setProject(m_project.project());
    QVERIFY(QTest::qWaitFor([&] { return m_scene->models().size() == 1 && !m_scene->animated(); }, 10000));
    for (int dev : kDevices)
        QVERIFY2(control(dev), qPrintable(QString::number(dev)));

    // The shell's group manager over the root UI, as the main window declares it.
    QQmlComponent groups(host(), QUrl(QStringLiteral("qrc:/Classic/Duvovodaz/EngineryGroupsManager.qml")));
    QObject* made = groups.beginCreate(host()->rootContext());
    QVERIFY2(made, qPrintable(groups.errorString()));
    auto* item = qobject_cast<QQuickItem*>(made);
    item->setParentItem(rootUI());
    item->setSize(rootUI()->size());
    groups.completeCreate();
    m_groups.reset(made);
    QQuickItem* column = BelvoShellTest::findItem(item, QStringLiteral("rightColumn"));
    QVERIFY(column);
    for (QQuickItem* candidate : column->childItems()) {
        auto* group = qobject_cast<E::EngineryGroup*>(candidate);
        if (group && group->duvovodaz() == Zir::DuvovodazType::Climate)
            m_sideBar = group;
    }
    QVERIFY(m_sideBar);
    QCOMPARE(m_sideBar->objectName(), QStringLiteral("ClimateSideBar"));
}

void tst_ClimateControls::cleanupTestCase()
{
    closeGraphBars();
    m_groups.reset();
    host()->setContextProperty(QStringLiteral("dadod"), QVariant());
    host()->setContextProperty(QStringLiteral("dynBarsContainer"), QVariant());
    m_scene.reset();
    GetCoreOptions()->setUseJSONPacketsInDemo(false);
}

void tst_ClimateControls::init()
{
    climateBar()->setState(State::MONOPOLY);
    for (int dev : kSwitches) {
        deliverOn(dev, false);
        control(dev)->setWorkState(E::WorkState::Normal);
    }
    for (int dev : {kSensor, kSecondSensor, kLoneSensor})
        deliverTemperature(dev, 29565);
    manager().clear();
}

void tst_ClimateControls::cleanup()
{
    closeGraphBars();
    manager().releaseAR();
    for (int dev : kDevices)
        entity(dev)->invalidateAccessRights(false);
    climate()->invalidateAccessRights(false);
    if (rootUI()->project() != m_sessionProject)
        rootUI()->setProject(m_sessionProject, kLocation);
    climateBar()->setState(State::EXPANDED);
}

// Each row makes its own class over the device, drawn on its symbol; the switched kinds take taps
// on the invisible hit area too, the sensors on the symbol alone.
void tst_ClimateControls::madeForTheirRows()
{
    const QStringList classes{"FanControl", "HeatedFloorControl", "ThermoregulatorControl", "TemperatureSensorControl"};
    const QVector<int> devices{kFan, kFloor, kThermo, kSensor};
    for (int n = 0; n < devices.size(); ++n) {
        E::DadodControl* c = control(devices[n]);
        QCOMPARE(QString::fromLatin1(c->metaObject()->className()),
                 QStringLiteral("Vesk::Orvel::Engine::Controls::") + classes[n]);
        QCOMPARE(static_cast<L::Entities::EngineryShell*>(c->entity()),
                 static_cast<L::Entities::EngineryShell*>(entity(devices[n])));
        QCOMPARE(LightTestSupport::signaturesOf(*c, c->renderSurfaceInds()), QStringList({"S"}));
        QCOMPARE(LightTestSupport::signaturesOf(*c, c->clickSurfaceInds()),
                 devices[n] == kFan ? QStringList({"S", "C"}) : QStringList({"S"}));
        QCOMPARE(c->group(), int(Zir::DuvovodazType::Climate));
    }
}

// Seen only on the full-page climate bar, faded over the move into and out of it.
void tst_ClimateControls::fadingRule_data()
{
    QTest::addColumn<float>("state");
    QTest::addColumn<float>("opacity");
    QTest::newRow("collapsed") << 0.0f << 0.0f;
    QTest::newRow("expanded") << 1.0f << 0.0f;
    QTest::newRow("full page") << 2.0f << 1.0f;
    QTest::newRow("halfway to full page") << 1.5f << 0.5f;
    QTest::newRow("a quarter of the way") << 1.25f << 0.25f;
    QTest::newRow("halfway between collapsed and expanded") << 0.5f << 0.0f;
    QTest::newRow("below") << -1.0f << 0.0f;
    QTest::newRow("above") << 3.0f << 1.0f;
    QTest::newRow("no number") << std::numeric_limits<float>::quiet_NaN() << 0.0f;
}

void tst_ClimateControls::fadingRule()
{
    QFETCH(float, state);
    QFETCH(float, opacity);
    QCOMPARE(Looks::subjectOpacity(state), opacity);
}

// On the scene, whatever the layer's own opacity, once the bar has moved.
void tst_ClimateControls::fadingOnTheScene_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<float>("opacity");
    QTest::newRow("collapsed") << int(State::COLLAPSED) << 0.0f;
    QTest::newRow("expanded") << int(State::EXPANDED) << 0.0f;
    QTest::newRow("full page") << int(State::MONOPOLY) << 1.0f;
}

void tst_ClimateControls::fadingOnTheScene()
{
    QFETCH(int, state);
    QFETCH(float, opacity);
    climateBar()->setState(State::Enum(state));
    for (int dev : kDevices) {
        QTRY_COMPARE(control(dev)->subjOpacity(), opacity);
        control(dev)->subgChanged();
        QCOMPARE(control(dev)->subjOpacity(), opacity);
    }
}

// On: filled and outlined in the climate colour; off: outlined only; invalid: the invisible
// fill under the invalid contour, its alpha the clock's phase in 1.5 s, the width untouched.
void tst_ClimateControls::switchLooks_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("on");
    QTest::addColumn<qint64>("t");
    for (int dev : kSwitches) {
        QTest::addRow("%d on", dev) << dev << true << true << qint64(0);
        QTest::addRow("%d off", dev) << dev << true << false << qint64(0);
        for (qint64 t : {qint64(0), qint64(750), qint64(1499), qint64(1500), qint64(2250)})
            QTest::addRow("%d invalid at %lld", dev, t) << dev << false << true << t;
    }
}

void tst_ClimateControls::switchLooks()
{
    QFETCH(int, device);
    QFETCH(bool, valid);
    QFETCH(bool, on);
    QFETCH(qint64, t);

    const auto* skin = E::skinSettings();
    const QColor main = skin->climate().main;
    deliverOn(device, on, !valid);
    QCOMPARE(control(device)->valid(), valid);
    auto* c = qobject_cast<C::ClimateSwitchControl*>(control(device));
    E::DadodSurface* s = c->surface('S');
    s->edgeThickness = 7.0f;
    c->repaintAt(t);
    if (valid) {
        QCOMPARE(argb(s->fillColor), argb(on ? main : QColor(Qt::transparent)));
        QCOMPARE(argb(s->edgeColor), argb(main));
        QCOMPARE(s->edgeThickness, float(skin->lighting().switchingLightBorderThickness));
    } else {
        QCOMPARE(argb(s->fillColor), argb(skin->lighting().switchingLightInvisible));
        QColor contour = skin->lighting().lightInvalid;
        QCOMPARE(argb(QColor(s->edgeColor.rgb())), argb(QColor(contour.rgb())));
        QVERIFY2(near(s->edgeColor.alphaF(), double(t % 1500) / 1500.0), qPrintable(rgbaF(s->edgeColor)));
        QCOMPARE(s->edgeThickness, 7.0f);
    }
}

void tst_ClimateControls::temperatureColour_data()
{
    QTest::addColumn<double>("celsius");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("22.5") << 22.5 << QColor::fromRgbF(0.5, 1, 0);
    QTest::newRow("17.5") << 17.5 << QColor::fromRgbF(0, 1, 0.5);
    QTest::newRow("7.5") << 7.5 << QColor::fromRgbF(0, 0.5, 1);
    QTest::newRow("0") << 0.0 << QColor::fromRgbF(0, 0, 1);
    QTest::newRow("below zero") << -12.0 << QColor::fromRgbF(0, 0, 1);
    QTest::newRow("15") << 15.0 << QColor::fromRgbF(0, 1, 1);
    QTest::newRow("20") << 20.0 << QColor::fromRgbF(0, 1, 0);
    QTest::newRow("25 and above") << 40.0 << QColor::fromRgbF(1, 1, 0);
}

void tst_ClimateControls::temperatureColour()
{
    QFETCH(double, celsius);
    QFETCH(QColor, colour);
    QCOMPARE(rgbaF(Looks::temperatureColour(celsius)), rgbaF(colour));
}

// The sensor's fill is its temperature's colour, read at repaint time; its contour stays as the
// model (or the last invalid period) left it; without data it blinks like the switched kinds.
void tst_ClimateControls::sensorLooks()
{
    auto* c = qobject_cast<C::TemperatureSensorControl*>(control(kSensor));
    QVERIFY(c);
    E::DadodSurface* s = c->surface('S');
    const QColor marker(1, 2, 3, 4);
    s->edgeColor = marker;
    s->edgeThickness = 5.0f;
    deliverTemperature(kSensor, 29565);
    QCOMPARE(rgbaF(c->getColor()), rgbaF(QColor::fromRgbF(0.5, 1, 0)));
    c->repaintAt(0);
    QCOMPARE(rgbaF(s->fillColor), rgbaF(QColor::fromRgbF(0.5, 1, 0)));
    QCOMPARE(s->edgeColor, marker);
    QCOMPARE(s->edgeThickness, 5.0f);
    deliverTemperature(kSensor, 28065);
    c->repaintAt(0);
    QCOMPARE(rgbaF(s->fillColor), rgbaF(QColor::fromRgbF(0, 0.5, 1)));

    LightTest::deliverFlagged(manager(), kSensor, Cls::TemperatureSensor_Temperature, R::createAtom(quint16(29565)), 1);
    QVERIFY(!c->valid());
    c->repaintAt(300);
    const auto& lighting = E::skinSettings()->lighting();
    QCOMPARE(argb(s->fillColor), argb(lighting.switchingLightInvisible));
    QVERIFY(near(s->edgeColor.alphaF(), 0.2));
    QCOMPARE(s->edgeThickness, 5.0f);
}

// The scene's repaint paints at the scene's clock; the rule itself needs no clock.
void tst_ClimateControls::repaintUsesTheBlinkClock()
{
    deliverOn(kFan, true, true);
    auto* c = qobject_cast<C::ClimateSwitchControl*>(control(kFan));
    QMetaObject::invokeMethod(c, "repaint_Editor");
    const QColor fromClock = c->surface('S')->edgeColor;
    QCOMPARE(fromClock.rgb(), E::skinSettings()->lighting().lightInvalid.rgb());
    // One frame's clock later the alpha is another, or wrapped round: in [0, 1) either way.
    QVERIFY(fromClock.alphaF() >= 0.0 && fromClock.alphaF() < 1.0);
}

// A tap in normal use on a device with valid data sends the negation of its on state, through
// the device's gate; in another work state, without data or without the right, nothing.
void tst_ClimateControls::clicks_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("workState");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("on");
    QTest::addColumn<bool>("reviewer");
    QTest::addColumn<bool>("sends");
    for (int dev : kSwitches) {
        QTest::addRow("%d off: on", dev) << dev << 0 << true << false << false << true;
        QTest::addRow("%d on: off", dev) << dev << 0 << true << true << false << true;
        QTest::addRow("%d own manager", dev) << dev << 1 << true << false << false << false;
        QTest::addRow("%d other manager", dev) << dev << 2 << true << true << false << false;
        QTest::addRow("%d invalid", dev) << dev << 0 << false << false << false << false;
        QTest::addRow("%d reviewer", dev) << dev << 0 << true << false << true << false;
    }
}

void tst_ClimateControls::clicks()
{
    QFETCH(int, device);
    QFETCH(int, workState);
    QFETCH(bool, valid);
    QFETCH(bool, on);
    QFETCH(bool, reviewer);
    QFETCH(bool, sends);

    deliverOn(device, on, !valid);
    if (reviewer) {
        manager().initAR(Vesk::Orvel::Synchronizer::INavoManager::AbsRights{
            {device, Vesk::Orvel::Auth::AccessRights::Reviewer}});
        entity(device)->invalidateAccessRights(true);
    }
    E::DadodControl* c = control(device);
    c->setWorkState(E::WorkState::Enum(workState));
    manager().clear();
    c->OnClick('S');
    const QStringList expected = sends ? QStringList{QStringLiteral("%1 %2 [%3]")
                                                         .arg(device)
                                                         .arg(int(onClass(device)))
                                                         .arg(on ? "false" : "true")}
                                       : QStringList();
    QCOMPARE(sent(), expected);
    // The look follows the device's answer, not the tap.
    QCOMPARE(dynamic_cast<R::JIOVLOn*>(entity(device))->on()->value().toBool(), on);
}

// A sensor's tap opens the graph bar over the location's climate subsystem: the average first,
// then the subsystem's sensors in member order, captioned; the bar's chart holds every one; the
// tapped sensor's graph is on when it is one of them. Neither the work state nor the data
// matter.
void tst_ClimateControls::graphBar_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("shown");
    QTest::newRow("first sensor") << kSensor << true << 1;
    QTest::newRow("second sensor") << kSecondSensor << true << 2;
    QTest::newRow("invalid sensor") << kSensor << false << 1;
    QTest::newRow("no member") << kLoneSensor << true << -1;
}

void tst_ClimateControls::graphBar()
{
    QFETCH(int, device);
    QFETCH(bool, valid);
    QFETCH(int, shown);

    if (!valid)
        LightTest::deliverFlagged(manager(), device, Cls::TemperatureSensor_Temperature, R::createAtom(quint16(1)), 1);
    QCOMPARE(control(device)->valid(), valid);
    control(device)->setWorkState(E::WorkState::OtherManager);
    control(device)->OnClick('S');
    const QList<E::ModalBar*> bars = graphBars();
    QCOMPARE(bars.size(), 1);
    E::ModalBar* bar = bars.first();

    // What the location shows: the session's project, whose climate subsystem the bar lists.
    const L::Entities::ILocation* location = E::currentLocation();
    QVERIFY(location);
    L::Entities::ClimateObject* subsystem = nullptr;
    for (L::Entities::DuvovodazShell* s : location->subgineries())
        subsystem = subsystem ? subsystem : qobject_cast<L::Entities::ClimateObject*>(s);
    QVERIFY(subsystem);

    // The list reached the chart whole, through the vector's conversion to a sequence.
    QVERIFY(QMetaType::hasRegisteredConverterFunction(
        QMetaType::type("std::vector<Vesk::Orvel::Logic::Entities::ChartAssistant*>"),
        qMetaTypeId<QtMetaTypePrivate::QSequentialIterableImpl>()));
    auto* chart = qobject_cast<E::Charts::ChartView*>(bar->property("chart").value<QObject*>());
    QVERIFY(chart);
    QTRY_COMPARE(chart->assistants().size(), 3);
    const QList<L::Entities::ChartAssistant*> list = chart->assistants();
    const QString unit = QStringLiteral("Temperature, \u0970C");
    QCOMPARE(list[0]->name(), subsystem->projectName());
    QCOMPARE(list[0], subsystem->assistant(subsystem));
    QCOMPARE(list[0]->type(), QStringLiteral("Average temperature"));
    QCOMPARE(list[0]->param(), unit);
    QCOMPARE(list[0]->parent(), static_cast<QObject*>(subsystem));
    const QStringList sensors{QStringLiteral("record %1").arg(kSensor), QStringLiteral("record %1").arg(kSecondSensor)};
    for (int n = 1; n < 3; ++n) {
        QCOMPARE(list[n]->name(), sensors[n - 1]);
        QCOMPARE(list[n]->type(), QStringLiteral("Thermo sensor"));
        QCOMPARE(list[n]->param(), unit);
        QCOMPARE(list[n]->parent(), static_cast<QObject*>(subsystem));
    }
    for (int n = 0; n < 3; ++n)
        QCOMPARE(list[n]->show(), n == shown);
    // Released with the chart when the bar goes; the next tap is given new ones.
    QPointer<L::Entities::ChartAssistant> first(list[1]);
    QVERIFY(LightTestSupport::closeBar(bar));
    QTRY_VERIFY(!first);
}

// Without a location shown, or without a climate subsystem there, nothing opens.
void tst_ClimateControls::graphBarWithoutSubsystem()
{
    rootUI()->setProject(nullptr, -1);
    QVERIFY(!E::currentLocation());
    control(kSensor)->OnClick('S');
    QVERIFY(graphBars().isEmpty());

    // The test's own project at the store room, which has no subsystem.
    rootUI()->setProject(m_project.project(), kStore);
    QVERIFY(E::currentLocation());
    QVERIFY(E::currentLocation()->subgineries().empty());
    control(kSensor)->OnClick('S');
    QVERIFY(graphBars().isEmpty());

    // At the office, with its subsystem, it opens.
    rootUI()->setProject(m_project.project(), kLocation);
    control(kSensor)->OnClick('S');
    QCOMPARE(graphBars().size(), 1);
    closeGraphBars();
}

void tst_ClimateControls::showSideBar(State::Enum state)
{
    if (rootUI()->project() != m_project.project())
        rootUI()->setProject(m_project.project(), kLocation);
    QTRY_COMPARE(m_sideBar->property("climate").value<QObject*>(), static_cast<QObject*>(climate()));
    climateBar()->setState(state);
    QTRY_VERIFY(!m_sideBar->property("animating").toBool() && m_sideBar->isVisible());
    if (state == State::MONOPOLY)
        QTRY_VERIFY(m_sideBar->property("tall").toBool());
    QTRY_VERIFY(BelvoShellTest::laidOut(m_sideBar));
}

// Expanded 3c + 2i wide with the subsystem's icon alone; full page 4c + 3i by 15c + 14i.
void tst_ClimateControls::sideBarSizes()
{
    QObject* ui = host()->rootContext()->contextProperty("ui").value<QObject*>();
    const double c = ui->property("c").toDouble();
    const double i = ui->property("i").toDouble();
    showSideBar(State::EXPANDED);
    QTRY_COMPARE(m_sideBar->width(), 3 * c + 2 * i);
    QVERIFY(sideItem("subsystemIcon")->isVisible());
    QVERIFY(!sideItem("monopolyColumn")->isVisible());
    showSideBar(State::MONOPOLY);
    QTRY_COMPARE(m_sideBar->width(), 4 * c + 3 * i);
    QTRY_COMPARE(m_sideBar->height(), 15 * c + 14 * i);
    QVERIFY(!sideItem("subsystemIcon")->isVisible());
    QVERIFY(sideItem("monopolyColumn")->isVisible());
}

// Every part only with its devices: this subsystem has them all; rows of settings only with
// values offered (no fan speeds, no louver modes here).
void tst_ClimateControls::sideBarRows()
{
    showSideBar(State::MONOPOLY);
    for (const char* name : {"temperatureButton", "thermoButton", "targetCell", "presetRow", "modeRow", "fanLever",
                             "floorLever"})
        QVERIFY2(sideItem(name)->isVisible(), name);
    for (const char* name : {"fanSpeedRow", "louverRow"})
        QVERIFY2(!sideItem(name)->isVisible(), name);

    // The hall's subsystem has a thermoregulator alone, and nothing to set on it.
    rootUI()->setProject(m_project.project(), kHall);
    QObject* hall = m_project.registry()->getDuvovodaz(kHallClimate).data();
    QTRY_COMPARE(m_sideBar->property("climate").value<QObject*>(), hall);
    climateBar()->setState(State::MONOPOLY);
    QTRY_VERIFY(m_sideBar->property("tall").toBool());
    // The rows follow the new subsystem's devices as their bindings come round, which a loaded
    // machine may bring after the bar has grown.
    QTRY_VERIFY(sideItem("thermoButton")->isVisible());
    for (const char* name : {"temperatureButton", "targetCell", "presetRow", "modeRow", "fanSpeedRow", "louverRow",
                             "fanLever", "floorLever"})
        QTRY_VERIFY2(!sideItem(name)->isVisible(), name);
}

void tst_ClimateControls::temperatureTexts_data()
{
    QTest::addColumn<int>("raw");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("text");
    QTest::newRow("above zero") << 29565 << true << QStringLiteral("+22.5\u00BAC");
    QTest::newRow("zero") << 27315 << true << QStringLiteral("0.0\u00BAC");
    QTest::newRow("below zero") << 26815 << true << QStringLiteral("-5.0\u00BAC");
    QTest::newRow("just above zero") << 27317 << true << QStringLiteral("+0.0\u00BAC");
    QTest::newRow("invalid") << 29565 << false << QStringLiteral("-");
}

// The average, signed above zero, one decimal, "ºC" (U+00BA); a bold "-" while not valid.
void tst_ClimateControls::temperatureTexts()
{
    QFETCH(int, raw);
    QFETCH(bool, valid);
    QFETCH(QString, text);
    showSideBar(State::MONOPOLY);
    climate()->attach();
    deliverClimate(Cls::Climate_Temperature, R::createAtom(quint16(raw)));
    if (!valid)
        LightTest::deliverFlagged(manager(), climate()->devClassId(), Cls::Climate_Temperature,
                                  R::createAtom(quint16(raw)), 1);
    QQuickItem* shown = sideItem("temperatureText");
    QTRY_COMPARE(shown->property("text").toString(), text);
    QVERIFY(shown->property("font").value<QFont>().bold());
    climate()->detach();
}

// Active (outlined in the climate colour) while the thermoregulators are on and agree; a click
// writes the negation of the group's value, whatever the agreement.
void tst_ClimateControls::thermoregulatorButton_data()
{
    QTest::addColumn<bool>("on");
    QTest::addColumn<bool>("inconsistent");
    QTest::addColumn<bool>("active");
    QTest::newRow("on") << true << false << true;
    QTest::newRow("off") << false << false << false;
    QTest::newRow("on, members disagree") << true << true << false;
}

void tst_ClimateControls::thermoregulatorButton()
{
    QFETCH(bool, on);
    QFETCH(bool, inconsistent);
    QFETCH(bool, active);
    showSideBar(State::MONOPOLY);
    climate()->attach();
    deliverClimate(Cls::Climate_ThermoregulatorsOn, R::createAtom(on), inconsistent);
    QQuickItem* button = sideItem("thermoButton");
    QTRY_COMPARE(button->property("active").toBool(), active);
    QCOMPARE(m_sideBar->property("trsActive").toBool(), active);
    if (active)
        QCOMPARE(button->property("border").value<QObject*>()->property("color").value<QColor>(),
                 E::skinSettings()->climate().main);
    manager().clear();
    LightTestSupport::clickItem(mainWindow(), button, 0.1);
    QTRY_COMPARE(sent(), QStringList{QStringLiteral("%1 %2 [%3]")
                                         .arg(climate()->devClassId())
                                         .arg(int(Cls::Climate_ThermoregulatorsOn))
                                         .arg(on ? "false" : "true")});
    climate()->detach();
}

// A row's values are the single bits of its set from the lowest; its value icon only while the
// value is valid and agreed.
void tst_ClimateControls::presetRows()
{
    showSideBar(State::MONOPOLY);
    QQuickItem* row = sideItem("presetRow");
    QVariantList presets = row->property("presets").toList();
    QVariantList expected;
    const int flags = int(climate()->presets());
    for (int bit = 1; bit <= flags && bit > 0; bit <<= 1) {
        if (flags & bit)
            expected << bit;
    }
    QCOMPARE(presets.size(), 3);
    QCOMPARE(presets.size(), expected.size());
    for (int n = 0; n < presets.size(); ++n)
        QCOMPARE(presets[n].toInt(), expected[n].toInt());
    QVERIFY(presets[0].toInt() < presets[1].toInt());
    QVariant out;
    QVERIFY(QMetaObject::invokeMethod(row, "singleBits", Q_RETURN_ARG(QVariant, out), Q_ARG(QVariant, 0)));
    QCOMPARE(out.toList().size(), 0);
    QVERIFY(QMetaObject::invokeMethod(row, "singleBits", Q_RETURN_ARG(QVariant, out), Q_ARG(QVariant, 0x15)));
    QCOMPARE(out.toList(), (QVariantList{1, 4, 16}));

    climate()->attach();
    QQuickItem* icon = LightTestSupport::child(row, "valueIcon");
    const auto comfort = Zir::Preset::Enum(expected[1].toInt());
    deliverClimate(Cls::Climate_Preset, R::createEnum(comfort, QString()), true);
    QTRY_VERIFY(!icon->isVisible());
    deliverClimate(Cls::Climate_Preset, R::createEnum(comfort, QString()));
    QTRY_VERIFY(icon->isVisible());
    QVERIFY(icon->property("source").toString().contains(QStringLiteral("Preset")));
    climate()->detach();
}

// On, off, or in the middle while not valid or the members disagree; a throw writes the value.
void tst_ClimateControls::levers_data()
{
    QTest::addColumn<QString>("lever");
    QTest::addColumn<int>("cls");
    for (const auto& [name, cls] : {std::pair<QString, int>{"fanLever", int(Cls::Climate_FansOn)},
                                    std::pair<QString, int>{"floorLever", int(Cls::Climate_HeatedFloorsOn)}})
        QTest::newRow(qPrintable(name)) << name << cls;
}

void tst_ClimateControls::levers()
{
    QFETCH(QString, lever);
    QFETCH(int, cls);
    showSideBar(State::MONOPOLY);
    climate()->attach();
    QQuickItem* item = LightTestSupport::child(m_sideBar, lever);
    deliverClimate(Cls::Enum(cls), R::createAtom(true));
    QTRY_COMPARE(item->property("value").toInt(), 0);   // On
    deliverClimate(Cls::Enum(cls), R::createAtom(false));
    QTRY_COMPARE(item->property("value").toInt(), 1);   // Off
    deliverClimate(Cls::Enum(cls), R::createAtom(true), true);
    QTRY_COMPARE(item->property("value").toInt(), 2);   // middle
    manager().clear();
    QVERIFY(QMetaObject::invokeMethod(item, "setOn"));
    QCOMPARE(sent(), QStringList{QStringLiteral("%1 %2 [true]").arg(climate()->devClassId()).arg(cls)});
    climate()->detach();
}

// Over the subsystem's range by its step, opened on a long press of the target on an active
// button; the release writes the value in hundredths of kelvin.
void tst_ClimateControls::targetSlider()
{
    showSideBar(State::MONOPOLY);
    climate()->attach();
    deliverClimate(Cls::Climate_ThermoregulatorsOn, R::createAtom(true));
    deliverClimate(Cls::Climate_TargetTemperature, R::createAtom(quint16(29315)));
    QTRY_VERIFY(m_sideBar->property("trsActive").toBool());
    QQuickItem* cell = sideItem("targetCell");
    QTRY_VERIFY(LightTestSupport::child(cell, "targetText")->isVisible());
    QCOMPARE(LightTestSupport::textOf(cell, "targetText"), QStringLiteral("+20.0\u00BAC"));
    QVERIFY(QMetaObject::invokeMethod(m_sideBar, "openTargetPicker", Q_ARG(QVariant, QPointF(5, 5))));
    auto* picker = m_sideBar->property("picker").value<QQuickItem*>();
    QVERIFY(picker);
    QVERIFY(picker->isVisible());
    QCOMPARE(picker->property("minVal").toDouble(), 16.0);
    QCOMPARE(picker->property("maxVal").toDouble(), 26.0);
    QCOMPARE(picker->property("step").toDouble(), 0.5);
    QCOMPARE(picker->property("positionCount").toInt(), 21);
    QCOMPARE(picker->property("curVal").toDouble(), 20.0);
    QCOMPARE(picker->property("valueText").toString(), QStringLiteral("20.0"));
    // The finger at the top of the track is the top of the range.
    QVERIFY(QMetaObject::invokeMethod(picker, "move", Q_ARG(QVariant, QPointF(picker->x(), picker->y() - 100))));
    QCOMPARE(picker->property("curVal").toDouble(), 26.0);
    manager().clear();
    QVERIFY(QMetaObject::invokeMethod(m_sideBar, "closePicker"));
    QCOMPARE(sent(), QStringList{QStringLiteral("%1 %2 [29915]")
                                     .arg(climate()->devClassId())
                                     .arg(int(Cls::Climate_TargetTemperature))});
    QVERIFY(!m_sideBar->property("picker").value<QQuickItem*>());

    // A value that does not convert sends nothing.
    QVERIFY(QMetaObject::invokeMethod(m_sideBar, "openTargetPicker", Q_ARG(QVariant, QPointF(5, 5))));
    picker = m_sideBar->property("picker").value<QQuickItem*>();
    QVERIFY(picker);
    picker->setProperty("curVal", std::numeric_limits<double>::quiet_NaN());
    manager().clear();
    QVERIFY(QMetaObject::invokeMethod(m_sideBar, "closePicker"));
    QCOMPARE(sent(), QStringList());

    // Inactive (the thermoregulators off): no picker.
    deliverClimate(Cls::Climate_ThermoregulatorsOn, R::createAtom(false));
    QTRY_VERIFY(!m_sideBar->property("trsActive").toBool());
    QVERIFY(QMetaObject::invokeMethod(m_sideBar, "openTargetPicker", Q_ARG(QVariant, QPointF(5, 5))));
    QVERIFY(!m_sideBar->property("picker").value<QQuickItem*>());
    climate()->detach();
}

// A long press on a setting row of an active button opens the flags slider beside it with the
// row's values, the current one under the finger; the release writes the one chosen.
void tst_ClimateControls::presetPicker()
{
    showSideBar(State::MONOPOLY);
    climate()->attach();
    deliverClimate(Cls::Climate_ThermoregulatorsOn, R::createAtom(true));
    QQuickItem* row = sideItem("presetRow");
    const QVariantList presets = row->property("presets").toList();
    QCOMPARE(presets.size(), 3);
    deliverClimate(Cls::Climate_Preset, R::createEnum(Zir::Preset::Enum(presets[1].toInt()), QString()));
    QTRY_VERIFY(m_sideBar->property("trsActive").toBool());
    QVERIFY(QMetaObject::invokeMethod(m_sideBar, "openPresetPicker",
                                      Q_ARG(QVariant, QVariant::fromValue<QObject*>(row)),
                                      Q_ARG(QVariant, QPointF(5, 5))));
    auto* picker = m_sideBar->property("picker").value<QQuickItem*>();
    QVERIFY(picker);
    QVERIFY(picker->isVisible());
    QCOMPARE(picker->property("presets").toList().size(), 3);
    QCOMPARE(picker->property("selectedIndex").toInt(), 1);
    // The finger on the last value.
    const double step = picker->property("step").toDouble();
    QVERIFY(QMetaObject::invokeMethod(picker, "move",
                                      Q_ARG(QVariant, QPointF(picker->x(), picker->y() + 2.5 * step))));
    QCOMPARE(picker->property("selectedIndex").toInt(), 2);
    manager().clear();
    QVERIFY(QMetaObject::invokeMethod(m_sideBar, "closePicker"));
    QCOMPARE(sent().size(), 1);
    const QString presetItem = QStringLiteral("%1 %2 ").arg(climate()->devClassId()).arg(int(Cls::Climate_Preset));
    QVERIFY2(sent().first().startsWith(presetItem), qPrintable(sent().first()));
    QVERIFY(!m_sideBar->property("picker").value<QQuickItem*>());
    climate()->detach();
}

// The side bar's graph bar: the average first and shown, then every sensor, the bar itself
// owning what it is handed.
void tst_ClimateControls::sideBarGraph()
{
    showSideBar(State::MONOPOLY);
    QVariant made;
    QVERIFY(QMetaObject::invokeMethod(m_sideBar, "showGraph", Q_RETURN_ARG(QVariant, made)));
    auto* bar = qobject_cast<E::ModalBar*>(made.value<QObject*>());
    QVERIFY(bar);
    auto* chart = qobject_cast<E::Charts::ChartView*>(bar->property("chart").value<QObject*>());
    QVERIFY(chart);
    QTRY_COMPARE(chart->assistants().size(), 3);
    const QList<L::Entities::ChartAssistant*> list = chart->assistants();
    QCOMPARE(list[0]->type(), QStringLiteral("Average temperature"));
    QVERIFY(list[0]->show());
    for (int n = 0; n < 3; ++n) {
        QCOMPARE(list[n]->parent(), static_cast<QObject*>(bar));
        QCOMPARE(list[n]->param(), QStringLiteral("Temperature, \u0970C"));
    }
    QCOMPARE(list[1]->name(), QStringLiteral("record %1").arg(kSensor));
    QCOMPARE(list[2]->type(), QStringLiteral("Thermo sensor"));
    QPointer<L::Entities::ChartAssistant> guard(list[2]);
    QVERIFY(LightTestSupport::closeBar(bar));
    QTRY_VERIFY(!guard);
}

void tst_ClimateControls::legend_data()
{
    QTest::addColumn<double>("t");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("0") << 0.0 << QColor::fromRgbF(0, 0, 1);
    QTest::newRow("15") << 15.0 << QColor::fromRgbF(0, 1, 1);
    QTest::newRow("20") << 20.0 << QColor::fromRgbF(0, 1, 0);
    QTest::newRow("25") << 25.0 << QColor::fromRgbF(1, 1, 0);
    QTest::newRow("40") << 40.0 << QColor::fromRgbF(1, 0, 0);
}

// Made by the group manager while the bar is full page, beside it, and gone after.
void tst_ClimateControls::legend()
{
    QFETCH(double, t);
    QFETCH(QColor, colour);
    showSideBar(State::MONOPOLY);
    auto* groups = qobject_cast<QQuickItem*>(m_groups.get());
    QQuickItem* layer = BelvoShellTest::findItem(groups, QStringLiteral("legendLayer"));
    QVERIFY(layer);
    QTRY_COMPARE(layer->childItems().size(), 1);
    QQuickItem* legend = layer->childItems().first();
    QCOMPARE(legend->objectName(), QStringLiteral("thermoLegend"));
    QCOMPARE(legend->property("engGroup").value<QObject*>(), static_cast<QObject*>(m_sideBar.data()));
    QVariant out;
    QVERIFY(QMetaObject::invokeMethod(legend, "colourAt", Q_RETURN_ARG(QVariant, out), Q_ARG(QVariant, t)));
    QCOMPARE(rgbaF(out.value<QColor>()), rgbaF(colour));
    QPointer<QQuickItem> guard(legend);
    climateBar()->setState(State::EXPANDED);
    QTRY_VERIFY(!guard);
}

int main(int argc, char** argv)
{
    return BelvoSceneTest::runSceneTest(argc, argv, [] { return std::make_unique<tst_ClimateControls>(); });
}

#include "tst_climatecontrols.moc"

// The air-handling family's scene controls on a real scene in the program's engine host: the
// devices are the real ventilation entities of a small project on the recording session manager,
// shown by the UI session from the same records. The members' looks and alarms as functions of
// the blink clock, the shake on the scene's clock and its 20 ms step, the levers and the water
// valve's tap and slider with what reaches the devices' gates, the unit's look, its bar's
// full-screen mode over the real camera animator, its charts' captions, the pipes; the bar's rows
// and the Air side bar as the shell's group manager builds them.
#include "ui/controls/lighting/support/LightItems.h"
#include "ui/scene/support/SceneHost.h"
#include "ui/scene/support/SceneProject.h"

#include "entities/lighting/LightFixture.h"
#include "support/RecordingNavoManager.h"

#include "app/channels/IStoredChannelProp.h"
#include "app/settings/CoreOptions.h"
#include "app/settings/SessionSettings.h"
#include "entities/core/project/Project.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/tiers/EngineryObject.h"
#include "entities/generic/GenericEntities.h"
#include "entities/ventilation/VentilationEntities.h"
#include "entities/ventilation/live/AirValveObject.h"
#include "entities/ventilation/live/DuctFanObject.h"
#include "entities/ventilation/live/VentilationUnitObject.h"
#include "entities/ventilation/live/WaterValveObject.h"
#include "history/chart/ChartAssistant.h"
#include "packets/enums/MotionFlapState.h"
#include "packets/holders/AtomData.h"
#include "packets/holders/EnumData.h"
#include "packets/items/ActionMode.h"
#include "packets/items/JIItemReader.h"
#include "packets/items/SynItem.h"
#include "ui/controls/air/AirChartCaptions.h"
#include "ui/controls/air/AirControls.h"
#include "ui/controls/air/AirLooks.h"
#include "ui/controls/air/AirPipeControl.h"
#include "ui/controls/air/BaseAirControl.h"
#include "ui/controls/air/VentilationUnitControl.h"
#include "ui/controls/air/WaterValveControl.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/camera/DadodAnimator.h"
#include "ui/scene/controls/ControlMakers.h"
#include "ui/scene/render/RenderGlobals.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/DuvovodazState.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinSettings.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

namespace E = Vesk::Orvel::Engine;
namespace C = Vesk::Orvel::Engine::Controls;
namespace L = Vesk::Orvel::Logic;
namespace R = Vesk::Orvel::Rozodu;
namespace Zir = Vesk::Orvel::Zir;
namespace Looks = Vesk::Orvel::Engine::Controls::AirLooks;
using Vesk::Orvel::GetCoreOptions;
using Vesk::Orvel::GetSessionSettings;
using Vesk::Orvel::IStoredChannelProp;
using Vesk::Orvel::StoreType;
using Cls = Vesk::Orvel::Rozodu::ClassId;
using State = Vesk::Orvel::Engine::DuvovodazState;
using namespace BelvoSceneTest;
using LightTestSupport::argb;

namespace {

constexpr int kProjectId = 4201;
constexpr int kPlant = 1;
constexpr int kOther = 2;
constexpr int kAir = 70;
// The unit and its members, one of each kind; a second unit with a pipe of its own and no view.
constexpr int kUnit = 1;
// Where the unit's own view puts the camera's eye.
const QVector3D kUnitEye(100, -300, 500);
constexpr int kFan = 2;
constexpr int kOutFan = 3;
constexpr int kValve = 4;
constexpr int kFilter = 5;
constexpr int kOutFilter = 6;
constexpr int kWaterValve = 7;
constexpr int kPump = 8;
constexpr int kHeater = 9;
constexpr int kThermo = 10;
constexpr int kHumidifier = 11;
constexpr int kHumidity = 12;
constexpr int kPressure = 13;
constexpr int kThermostat = 14;
constexpr int kRecuperator = 15;
constexpr int kCooler = 16;
constexpr int kWaterHeater = 17;
constexpr int kInPipe = 18;
constexpr int kOutPipe = 19;
constexpr int kSecondUnit = 20;
constexpr int kSecondPipe = 21;
// A generic indicator among the unit's members, with no scene control here: two of its metrics
// are charted.
constexpr int kIndicator = 22;
// A unit with a view of its own that no location shows (placed, not clickable), and the store's
// Air subsystem, which holds only the second unit.
constexpr int kHiddenUnit = 23;
constexpr int kStoreAir = 71;

struct Member
{
    int id;
    const char* type;
    const char* control;
};
const Member kMembers[] = {
    {kFan, "InflowDuctFan", "DuctFanControl"},
    {kOutFan, "OutflowDuctFan", "DuctFanControl"},
    {kValve, "InflowAirValve", "AirValveControl"},
    {kFilter, "InflowAirFilter", "AirFilterControl"},
    {kOutFilter, "OutflowAirFilter", "AirFilterControl"},
    {kWaterValve, "HeaterWaterValve", "WaterValveControl"},
    {kPump, "HeaterWaterPump", "WaterPumpControl"},
    {kHeater, "ElectricAirHeater", "ElectricAirHeaterControl"},
    {kThermo, "DuctTemperatureSensor", "ThermoSensorControl"},
    {kHumidifier, "DuctHumidifier", "DuctHumidifierControl"},
    {kHumidity, "DuctHumiditySensor", "DuctHumiditySensorControl"},
    {kPressure, "AirDifferentialPressureSensor", "AirPressureSensorControl"},
    {kThermostat, "CapillaryThermostat", "CapillaryThermostatControl"},
    {kRecuperator, "PlateRecuperator", "RecuperatorControl"},
    {kCooler, "WaterAirCooler", "WaterAirCoolerControl"},
    {kWaterHeater, "WaterAirHeater", "WaterAirHeaterControl"},
    {kInPipe, "InflowAirPipe", "AirPipeControl"},
    {kOutPipe, "OutflowAirPipe", "AirPipeControl"},
};

// The channel of a device by its property name.
IStoredChannelProp* channelOf(QObject* device, const char* name)
{
    return device ? device->property(name).value<IStoredChannelProp*>() : nullptr;
}

Cls::Enum classOf(IStoredChannelProp* channel)
{
    auto* reader = dynamic_cast<R::JIItemReader*>(channel);
    return reader ? Cls::Enum(reader->clsId()) : Cls::Unknown;
}

bool near(double a, double b)
{
    return qAbs(a - b) < 1.5 / 255;
}

} // namespace

class tst_AirControls : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void madeForTheirRows();
    void blinkOpacity_data();
    void blinkOpacity();
    void alarms_data();
    void alarms();
    void alarmFollowsOnlyWhileAwake();
    void memberLooks_data();
    void memberLooks();
    void airValveLook_data();
    void airValveLook();
    void shake();
    void levers_data();
    void levers();
    void leverGoesWithItsControl();
    void sliderGoesWithItsControl();
    void waterValveLook_data();
    void waterValveLook();
    void waterValveTap_data();
    void waterValveTap();
    void waterValveSlider_data();
    void waterValveSlider();
    void sliderWithoutNumberSendsNothing();
    void unitLook_data();
    void unitLook();
    void openAndCloseBar();
    void barOpensNothing();
    void closeAllBarsRunsOnlyTheDestruction();
    void unitGoingWithItsBarOpen();
    void chartCaptions_data();
    void chartCaptions();
    void graphBar();
    void pipes_data();
    void pipes();
    void pipeFading_data();
    void pipeFading();
    void pipeClickOpensOwnersBar();
    void barRows();
    void targetSlider_data();
    void targetSlider();
    void barInNoLocation();
    void sideBar();
    void sideBarSelectionFollowsTheList();

private:
    E::DadodControl* control(int devId) const { return m_scene->findControl(devId); }
    C::BaseAirControl* air(int devId) const { return qobject_cast<C::BaseAirControl*>(control(devId)); }
    C::VentilationUnitControl* unit() const { return qobject_cast<C::VentilationUnitControl*>(control(kUnit)); }
    L::Entities::EngineryObject* entity(int devId) const { return m_project.registry()->getEnginery(devId).data(); }
    IStoredChannelProp* channel(int devId, const char* name) const { return channelOf(entity(devId), name); }
    BelvoTest::RecordingNavoManager& manager() const { return *m_project.manager(); }
    State* airBar() const { return rootUI()->subgStates()[size_t(Zir::DuvovodazType::Air)]; }
    // A state item of the device's channel; flags as ActionMode values.
    void deliver(int devId, const char* name, R::SynDataBase* data, int modes = 0)
    {
        IStoredChannelProp* c = channel(devId, name);
        QVERIFY2(c, name);
        LightTest::deliverFlagged(manager(), devId, classOf(c), data, modes);
    }
    void deliverBool(int devId, const char* name, bool value, bool valid = true)
    {
        deliver(devId, name, R::createAtom(value), valid ? 0 : int(R::ActionMode::invalid));
    }
    void deliverPosition(int devId, unsigned short value, bool valid = true)
    {
        deliver(devId, "positionLevel", R::createAtom(value), valid ? 0 : int(R::ActionMode::invalid));
    }
    void deliverMotion(R::MotionFlapState::Enum motion, bool valid = true)
    {
        deliver(kValve, "motion", new R::EnumData<R::MotionFlapState::Enum>(motion, QString()),
                valid ? 0 : int(R::ActionMode::invalid));
    }
    // Every member and both units valid and quiet.
    void settle();
    // What was sent since the last clear: "<id> <channel> <value>" per item.
    QStringList sent() const;
    QList<E::ModalBar*> barsNamed(const char* name) const
    {
        return LightTestSupport::barsNamed(mainWindow()->contentItem(), QString::fromLatin1(name));
    }
    // The unit's bar is named after the unit.
    QList<E::ModalBar*> unitBars() const { return barsNamed("Plant unit"); }
    void closeBars();
    // Shows the Air side bar of the shell's group manager over the test's project; null on failure.
    QQuickItem* showSideBar();
    // Opens the unit's bar from the plant and lets its 100 ms step run.
    E::ModalBar* openUnitBar();

    SceneProject m_project;
    std::unique_ptr<E::Dadod> m_scene;
    std::unique_ptr<QObject> m_groups;
    L::Entities::Project* m_sessionProject = nullptr;
    QHash<int, QString> m_channelNames;
    E::Dadod* scene() const { return m_scene.get(); }
};

void tst_AirControls::settle()
{
    deliverBool(kUnit, "on", false);
    deliverBool(kUnit, "failure", false);
    deliverBool(kSecondUnit, "on", false);
    for (int dev : {kFan, kOutFan, kPump, kHeater, kHumidifier})
        deliverBool(dev, "on", false);
    for (int dev : {kFan, kOutFan, kPump, kHeater})
        deliverBool(dev, "overheat", false);
    for (int dev : {kFan, kOutFan})
        deliverBool(dev, "noPressureDrop", false);
    for (int dev : {kFilter, kOutFilter})
        deliverBool(dev, "dirty", false);
    for (int dev : {kThermo, kHumidity, kPressure})
        deliverBool(dev, "failure", false);
    for (int dev : {kRecuperator, kCooler, kWaterHeater})
        deliverBool(dev, "freezingThreat", false);
    deliverBool(kThermostat, "triggeried", false);
    deliver(kThermo, "temperature", R::createAtom(quint16(29315)));
    deliver(kHumidity, "humidity", R::createAtom(quint16(4500)));
    deliver(kPressure, "pressureDrop", R::createAtom(short(120)));
    deliverMotion(R::MotionFlapState::Stopped);
    deliverPosition(kValve, 0);
    deliverPosition(kWaterValve, 0);
}

QStringList tst_AirControls::sent() const
{
    QStringList out;
    for (const R::SynItem* item : manager().synItems()) {
        const QJsonObject json = item->save();
        const QJsonObject address = json.value("address").toObject();
        const int id = address.value("id").toInt();
        QString name = QString::number(address.value("class").toInt());
        for (const char* candidate : {"on", "motion", "positionLevel", "failure", "fanSpeed", "remote", "targetTemperature"}) {
            IStoredChannelProp* c = channel(id, candidate);
            if (c && int(classOf(c)) == address.value("class").toInt())
                name = QString::fromLatin1(candidate);
        }
        out << QStringLiteral("%1 %2 %3")
                   .arg(id)
                   .arg(name)
                   .arg(QString::fromUtf8(QJsonDocument(QJsonArray{json.value("data").toObject().value("value")})
                                              .toJson(QJsonDocument::Compact)));
    }
    return out;
}

void tst_AirControls::closeBars()
{
    for (const char* name : {"Plant unit", "Hidden unit", "dynamicGraphsBar", "ventilationUnitsTable"}) {
        for (E::ModalBar* bar : barsNamed(name))
            QVERIFY(LightTestSupport::closeBar(bar));
    }
    QTRY_VERIFY(!unit()->fullScreenMode());
}

E::ModalBar* tst_AirControls::openUnitBar()
{
    rootUI()->setCurrentLocId(kPlant);
    unit()->OnClick('S');
    const QList<E::ModalBar*> bars = unitBars();
    if (bars.size() != 1)
        return nullptr;
    // The bar's 100 ms step puts the camera at the unit's view, which a loaded machine may run
    // well after 100 ms.
    if (!QTest::qWaitFor([&] { return scene()->arrangement().aspect.eye == kUnitEye; }, 10000))
        return nullptr;
    return bars.first();
}

void tst_AirControls::initTestCase()
{
    GetCoreOptions()->setUseJSONPacketsInDemo(true);
    C::registerAirControls();
    QVERIFY(mainWindow());
    mainWindow()->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));
    QVERIFY(LightTestSupport::installConversions(host()->rootContext()));
    QMetaObject::invokeMethod(host()->rootContext()->contextProperty("ui").value<QObject*>(), "calculate",
                              Q_ARG(int, mainWindow()->width()), Q_ARG(int, mainWindow()->height()));

    auto& records = m_project.records();
    QJsonArray members;
    for (const Member& m : kMembers) {
        records.enginery(m.id, m.type);
        members.append(m.id);
    }
    const QJsonArray metrics{QJsonObject{{"name", "power"}, {"title", "Power"}, {"units", "kW"}, {"trendable", true}},
                             QJsonObject{{"name", "state"}, {"title", "State"}, {"template", "OK"}},
                             QJsonObject{{"name", "flow"}, {"title", "Flow"}, {"trendable", true}}};
    records.enginery(kIndicator, "Indicator", {}, QJsonObject{{"title", "Meter"}, {"metrics", metrics}});
    records.named(kIndicator, QStringLiteral("Plant meter"));
    QJsonArray unitMembers = members;
    unitMembers.append(kIndicator);
    records.enginery(kUnit, "VentilationUnit", {}, QJsonObject{{"engineries", unitMembers}});
    records.enginery(kSecondPipe, "InflowAirPipe");
    records.enginery(kSecondUnit, "VentilationUnit", {}, QJsonObject{{"engineries", QJsonArray{kSecondPipe}}});
    records.enginery(kHiddenUnit, "VentilationUnit", {}, QJsonObject{{"engineries", QJsonArray{}}});
    records.named(kUnit, QStringLiteral("Plant unit")).named(kSecondUnit, QStringLiteral("Attic unit"));
    records.named(kHiddenUnit, QStringLiteral("Hidden unit"));
    QJsonArray all = members;
    all.append(kUnit);
    all.append(kSecondUnit);
    all.append(kSecondPipe);
    all.append(kHiddenUnit);
    records.subsystem(kAir, "Air", kPlant, all);
    records.subsystem(kStoreAir, "Air", kOther, QJsonArray{kSecondUnit, kSecondPipe});

    // A box 40 wide per device, in rows; the unit has its pipe stub (P) and a hit area (C).
    QJsonArray surfaces;
    QJsonArray placed;
    QVector<int> devices{kUnit, kSecondUnit, kSecondPipe, kHiddenUnit};
    for (const Member& m : kMembers)
        devices.append(m.id);
    for (int dev : devices) {
        const float x = float(dev % 8) * 60.0f - 240.0f;
        const float y = float(dev / 8) * 60.0f - 60.0f;
        surfaces.append(enginerySurface(dev, 'S', {boxSubsurface({x, y, 0}, {x + 40, y + 40, 40})}));
        QJsonObject placedDevice = device(dev, dev != kHiddenUnit);
        if (dev == kUnit || dev == kHiddenUnit)
            placedDevice.insert("controlArrangement", view("unit", kUnitEye, {100, 50, 0}, {BelvoSceneTest::placed(10)}));
        placed.append(placedDevice);
    }
    surfaces.append(enginerySurface(kUnit, 'P', {boxSubsurface({-180, -60, 0}, {-170, -50, 10})}));
    m_project.model(model(10, {construction("#808080", {boxSubsurface({-300, -100, -20}, {300, 200, 0})})}, {},
                          surfaces));
    m_project.location(location(kPlant, "Plant", {view("front", {0, -800, 400}, {0, 0, 0}, {BelvoSceneTest::placed(10)})},
                                {locationModel(10, {transition(kOther, false)}, placed)}));
    m_project.location(location(kOther, "Store", {view("front", {0, -700, 300}, {0, 0, 0}, {})}));
    m_project.classes([](L::Entities::EntityFactory& factory) {
        L::Entities::EntityFactory simulated(L::Entities::FactorySide::Simulated);
        L::Entities::registerVentilationEntities(factory, simulated);
        L::Entities::registerGenericEntities(factory, simulated);
    });
    m_project.build();
    for (int dev : devices)
        entity(dev)->invalidateAccessRights(false);
    m_project.registry()->getDuvovodaz(kAir)->invalidateAccessRights(false);
    m_project.registry()->getDuvovodaz(kStoreAir)->invalidateAccessRights(false);
    QVERIFY(showInSession(m_project, kProjectId));

    host()->setContextProperty(QStringLiteral("dynBarsContainer"), QVariant::fromValue<QObject*>(rootUI()));
    m_scene = createScene();
    QVERIFY(m_scene);
    host()->setContextProperty(QStringLiteral("dadod"), QVariant::fromValue<QObject*>(m_scene.get()));
    m_scene->setProject(m_project.project());
    QVERIFY(QTest::qWaitFor([&] { return m_scene->models().size() == 1 && !m_scene->animated(); }, 10000));
    for (int dev : devices)
        QVERIFY2(control(dev), qPrintable(QString::number(dev)));
}

void tst_AirControls::cleanupTestCase()
{
    closeBars();
    m_groups.reset();
    host()->setContextProperty(QStringLiteral("dadod"), QVariant());
    host()->setContextProperty(QStringLiteral("dynBarsContainer"), QVariant());
    m_scene.reset();
    GetCoreOptions()->setUseJSONPacketsInDemo(false);
}

void tst_AirControls::init()
{
    airBar()->setState(State::MONOPOLY);
    GetSessionSettings()->setSelectedVentUnit(-1);
    rootUI()->setCurrentLocId(kPlant);
    settle();
    m_scene->forEachControl([](E::DadodControl* c) { c->setWorkState(E::WorkState::Normal); });
    manager().clear();
}

void tst_AirControls::cleanup()
{
    closeBars();
    manager().releaseAR();
    entity(kUnit)->invalidateAccessRights(false);
    m_groups.reset();
    if (m_sessionProject && rootUI()->project() != m_sessionProject)
        rootUI()->setProject(m_sessionProject, kPlant);
    GetSessionSettings()->setSelectedVentUnit(-1);
    airBar()->setState(State::EXPANDED);
}

// Each row makes its own class over the device; the members draw their symbol and take taps on
// it and on the hit area, the unit also on its pipe stub.
void tst_AirControls::madeForTheirRows()
{
    for (const Member& m : kMembers) {
        E::DadodControl* c = control(m.id);
        QCOMPARE(QString::fromLatin1(c->metaObject()->className()),
                 QStringLiteral("Vesk::Orvel::Engine::Controls::") + QLatin1String(m.control));
        QVERIFY(qobject_cast<C::BaseAirControl*>(c));
        QCOMPARE(LightTestSupport::signaturesOf(*c, c->renderSurfaceInds()), QStringList({"S"}));
        QVERIFY(c->surface('S')->writeToDepth);
    }
    QCOMPARE(LightTestSupport::signaturesOf(*unit(), unit()->renderSurfaceInds()), QStringList({"S", "P"}));
    QCOMPARE(LightTestSupport::signaturesOf(*unit(), unit()->clickSurfaceInds()), QStringList({"S", "P"}));
    QVERIFY(!qobject_cast<C::BaseAirControl*>(unit()));
}

// t = ((clock + 500) mod 1000) / 1000: up over a quarter, down over the rest, nothing below 0.1.
void tst_AirControls::blinkOpacity_data()
{
    QTest::addColumn<qint64>("clock");
    QTest::addColumn<double>("opacity");
    QTest::newRow("peak at t 0.25") << qint64(750) << 1.0;
    QTest::newRow("t 0.975 reads 0") << qint64(475) << 0.0;
    QTest::newRow("t 0.02 reads 0") << qint64(520) << 0.0;
    QTest::newRow("t 0.025 reads 0.1") << qint64(525) << 0.1;
    QTest::newRow("t 0.5 on the fall") << qint64(0) << 2.0 / 3.0;
    QTest::newRow("a later second") << qint64(5750) << 1.0;
}

void tst_AirControls::blinkOpacity()
{
    QFETCH(qint64, clock);
    QFETCH(double, opacity);
    QVERIFY2(qAbs(double(Looks::blinkOpacity(clock)) - opacity) < 1e-4, qPrintable(QString::number(Looks::blinkOpacity(clock))));
    const qint64 kept = E::blinkTimer;
    E::blinkTimer = clock;
    QVERIFY(qAbs(double(C::BaseAirControl::getBlinkOpacity()) - opacity) < 1e-4);
    E::blinkTimer = kept;
}

// The alarm slot sets the animated flag exactly while its channel is valid and true.
void tst_AirControls::alarms_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<QString>("first");
    QTest::addColumn<int>("firstState");  // 0 invalid, 1 false, 2 true
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("secondState");
    QTest::addColumn<bool>("animated");
    QTest::newRow("fan overheat") << kFan << "overheat" << 2 << "noPressureDrop" << 1 << true;
    QTest::newRow("fan no pressure drop") << kFan << "overheat" << 1 << "noPressureDrop" << 2 << true;
    QTest::newRow("fan both invalid") << kFan << "overheat" << 0 << "noPressureDrop" << 0 << false;
    QTest::newRow("fan overheat invalid, drop true") << kOutFan << "overheat" << 0 << "noPressureDrop" << 2 << true;
    QTest::newRow("fan overheat invalid, drop false") << kFan << "overheat" << 0 << "noPressureDrop" << 1 << false;
    QTest::newRow("filter dirty") << kFilter << "dirty" << 2 << "" << 0 << true;
    QTest::newRow("filter dirty invalid") << kOutFilter << "dirty" << 0 << "" << 0 << false;
    QTest::newRow("thermo sensor failure") << kThermo << "failure" << 2 << "" << 0 << true;
    QTest::newRow("humidity sensor failure") << kHumidity << "failure" << 2 << "" << 0 << true;
    QTest::newRow("pressure sensor failure invalid") << kPressure << "failure" << 0 << "" << 0 << false;
    QTest::newRow("recuperator freezing") << kRecuperator << "freezingThreat" << 2 << "" << 0 << true;
    QTest::newRow("cooler freezing") << kCooler << "freezingThreat" << 2 << "" << 0 << true;
    QTest::newRow("water heater freezing") << kWaterHeater << "freezingThreat" << 2 << "" << 0 << true;
    QTest::newRow("heater overheat") << kHeater << "overheat" << 2 << "" << 0 << true;
    QTest::newRow("pump overheat") << kPump << "overheat" << 2 << "" << 0 << true;
    QTest::newRow("pump overheat false") << kPump << "overheat" << 1 << "" << 0 << false;
    QTest::newRow("thermostat triggered never alarms") << kThermostat << "triggeried" << 2 << "" << 0 << false;
}

void tst_AirControls::alarms()
{
    QFETCH(int, device);
    QFETCH(QString, first);
    QFETCH(int, firstState);
    QFETCH(QString, second);
    QFETCH(int, secondState);
    QFETCH(bool, animated);
    deliverBool(device, qPrintable(first), firstState == 2, firstState != 0);
    if (!second.isEmpty())
        deliverBool(device, qPrintable(second), secondState == 2, secondState != 0);
    QCOMPARE(control(device)->animated(), animated);
    // In alarm the symbol blinks red; the thermostat keeps its own colours.
    C::BaseAirControl* c = air(device);
    c->repaintAt(750);
    const QColor error = E::skinSettings()->air().inError;
    if (animated) {
        QCOMPARE(argb(c->surface('S')->fillColor), argb(error));
        QCOMPARE(argb(c->surface('S')->edgeColor), argb(error));
        QCOMPARE(c->ownOpacity(), 1.0f);
        c->repaintAt(0);
        QVERIFY(near(c->ownOpacity(), 2.0 / 3.0));
    } else {
        QVERIFY(argb(c->surface('S')->fillColor) != argb(error));
        QCOMPARE(c->ownOpacity(), 1.0f);
    }
}

// Awake runs the slot once; asleep the channel is not followed.
void tst_AirControls::alarmFollowsOnlyWhileAwake()
{
    E::DadodControl* c = control(kFilter);
    c->Sleep();
    deliverBool(kFilter, "dirty", true);
    QVERIFY(!c->animated());
    c->Awake();
    QVERIFY(c->animated());
    c->Sleep();
    QVERIFY(!c->animated());
    deliverBool(kFilter, "dirty", false);
    c->Awake();
    QVERIFY(!c->animated());
}

// Valid and quiet: each kind's still look at full opacity; invalid: the blinking invalid look.
void tst_AirControls::memberLooks_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<bool>("on");
    QTest::addColumn<bool>("onValid");
    QTest::addColumn<QString>("fill");
    QTest::addColumn<QString>("contour");
    QTest::newRow("inflow filter") << kFilter << false << true << "inFlow" << "inFlow";
    QTest::newRow("outflow filter") << kOutFilter << false << true << "outFlow" << "outFlow";
    QTest::newRow("fan off") << kFan << false << true << "inDisabled" << "inFlow";
    QTest::newRow("fan on") << kFan << true << true << "inFlow" << "inFlow";
    QTest::newRow("outflow fan on") << kOutFan << true << true << "outFlow" << "outFlow";
    QTest::newRow("pump on") << kPump << true << true << "inFlow" << "inFlow";
    QTest::newRow("pump off") << kPump << false << true << "inDisabled" << "inFlow";
    QTest::newRow("heater on") << kHeater << true << true << "inFlow" << "inFlow";
    QTest::newRow("heater off") << kHeater << false << true << "inDisabled" << "inFlow";
    QTest::newRow("thermo sensor") << kThermo << false << true << "inFlow" << "inFlow";
    QTest::newRow("cooler") << kCooler << false << true << "inFlow" << "inFlow";
    QTest::newRow("water heater") << kWaterHeater << false << true << "inFlow" << "inFlow";
    QTest::newRow("recuperator") << kRecuperator << false << true << "airRecuperatorFill" << "airRecuperatorBorder";
    QTest::newRow("pressure sensor") << kPressure << false << true << "airPressureSensorFill" << "airPressureSensorBorder";
    QTest::newRow("humidity sensor") << kHumidity << false << true << "ductHumiditySensorFill" << "ductHumiditySensorBorder";
    QTest::newRow("humidifier") << kHumidifier << false << true << "ductHumidifierFill" << "ductHumidifierBorder";
    QTest::newRow("thermostat") << kThermostat << false << true << "capillaryThermostatFill" << "capillaryThermostatBorder";
    QTest::newRow("fan without data") << kFan << true << false << "invisible" << "invalid";
    QTest::newRow("pump without data") << kPump << true << false << "invisible" << "invalid";
}

void tst_AirControls::memberLooks()
{
    QFETCH(int, device);
    QFETCH(bool, on);
    QFETCH(bool, onValid);
    QFETCH(QString, fill);
    QFETCH(QString, contour);
    const L::Skin* skin = E::skinSettings();
    const auto colour = [skin](const QString& name) {
        if (name == "invisible")
            return skin->lighting().dimmingLightInvisible;
        if (name == "invalid")
            return skin->lighting().lightInvalid;
        return skin->air().property(qPrintable(name)).value<QColor>();
    };
    if (channel(device, "on"))
        deliverBool(device, "on", on, onValid);
    else if (!onValid)
        QFAIL("rows without data need an on channel");
    QCOMPARE(control(device)->valid(), onValid);
    C::BaseAirControl* c = air(device);
    c->repaintAt(750);
    QCOMPARE(argb(c->surface('S')->fillColor), argb(colour(fill)));
    QCOMPARE(argb(c->surface('S')->edgeColor), argb(colour(contour)));
    QCOMPARE(c->ownOpacity(), 1.0f);
    if (!onValid) {
        c->repaintAt(475);
        QCOMPARE(c->ownOpacity(), 0.0f);
    }
}

// Moving: the flow colour's fill alpha on a 2 s triangle, the contour untouched; stopped: filled
// only fully open.
void tst_AirControls::airValveLook_data()
{
    QTest::addColumn<int>("motion");
    QTest::addColumn<int>("position");
    QTest::addColumn<qint64>("t");
    QTest::addColumn<QString>("fill");
    QTest::addColumn<double>("alpha");
    QTest::newRow("opening at 0") << int(R::MotionFlapState::Opening) << 3000 << qint64(0) << "inFlow" << 0.1;
    QTest::newRow("opening at 500") << int(R::MotionFlapState::Opening) << 3000 << qint64(500) << "inFlow" << 0.5;
    QTest::newRow("closing at 1000") << int(R::MotionFlapState::Closing) << 3000 << qint64(1000) << "inFlow" << 1.0;
    QTest::newRow("closing at 1500") << int(R::MotionFlapState::Closing) << 3000 << qint64(1500) << "inFlow" << 0.5;
    QTest::newRow("closing at 2250") << int(R::MotionFlapState::Closing) << 3000 << qint64(2250) << "inFlow" << 0.25;
    QTest::newRow("stopped at 9999") << int(R::MotionFlapState::Stopped) << 9999 << qint64(0) << "inDisabled" << 1.0;
    QTest::newRow("stopped at 10000") << int(R::MotionFlapState::Stopped) << 10000 << qint64(0) << "inFlow" << 1.0;
}

void tst_AirControls::airValveLook()
{
    QFETCH(int, motion);
    QFETCH(int, position);
    QFETCH(qint64, t);
    QFETCH(QString, fill);
    QFETCH(double, alpha);
    deliverPosition(kValve, quint16(position));
    deliverMotion(R::MotionFlapState::Enum(motion));
    C::BaseAirControl* c = air(kValve);
    QCOMPARE(c->animated(), motion != 0);
    const QColor marker(1, 2, 3);
    c->surface('S')->edgeColor = marker;
    c->repaintAt(t);
    const QColor expected = E::skinSettings()->air().property(qPrintable(fill)).value<QColor>();
    const QColor got = c->surface('S')->fillColor;
    QCOMPARE(argb(QColor(got.rgb())), argb(QColor(expected.rgb())));
    QVERIFY2(near(got.alphaF(), alpha * expected.alphaF()), qPrintable(QString::number(got.alphaF())));
    if (motion != 0)
        QCOMPARE(c->surface('S')->edgeColor, marker);
    else
        QCOMPARE(argb(c->surface('S')->edgeColor), argb(E::skinSettings()->air().inFlow));
    QCOMPARE(c->ownOpacity(), 1.0f);
}

// Full screen and on: the fan turns about its symbol's centre once a second, trembling within a
// fortieth of its size, stepped every 20 ms; the next repaint without either stops it at rest.
void tst_AirControls::shake()
{
    C::BaseAirControl* fan = air(kFan);
    const qint64 kept = E::blinkTimer;
    E::blinkTimer = 250;
    deliverBool(kFan, "on", true);
    fan->repaintAt(0);
    QVERIFY(!fan->shaking());
    fan->setFullScreenMode(true);
    fan->repaintAt(0);
    QVERIFY(fan->shaking());
    QCOMPARE(fan->rotationAngle(), 90.0f);
    QCOMPARE(fan->rotationCenter(), fan->surface('S')->calcCenter());
    QCOMPARE(fan->cachedSize(), fan->calcSize());
    const QVector3D size = fan->cachedSize();
    QVERIFY(size.x() > 0);
    QSet<float> seen;
    for (int n = 0; n < 8; ++n) {
        const QVector3D offset = fan->offset();
        QVERIFY(qAbs(offset.x()) <= size.x() / 40 && qAbs(offset.y()) <= size.y() / 40 && qAbs(offset.z()) <= size.z() / 40);
        seen.insert(offset.x());
        E::blinkTimer = 600;
        QTest::qWait(25);
    }
    // The steps went on by themselves, each at the clock it found (the scene's frames move it).
    QVERIFY(seen.size() > 2);
    QVERIFY(fan->rotationAngle() >= 0.0f && fan->rotationAngle() < 360.0f);
    QCOMPARE(Looks::shakeAngle(600), 216.0f);
    QCOMPARE(Looks::shakeAngle(2999), 359.64f);
    // Without data the shake goes on: nothing is touched.
    deliverBool(kFan, "on", true, false);
    fan->repaintAt(0);
    QVERIFY(fan->shaking());
    deliverBool(kFan, "on", true);
    fan->setFullScreenMode(false);
    fan->repaintAt(0);
    QVERIFY(!fan->shaking());
    QCOMPARE(fan->offset(), QVector3D());
    QCOMPARE(fan->rotationAngle(), 0.0f);
    // The step that was pending when it stopped turns nothing.
    QTest::qWait(50);
    QCOMPARE(fan->offset(), QVector3D());
    QCOMPARE(fan->rotationAngle(), 0.0f);
    // The heater turns only on a valid on; the pump on its stored value.
    for (int dev : {kHeater, kPump}) {
        deliverBool(dev, "on", true, false);
        air(dev)->setFullScreenMode(true);
        air(dev)->repaintAt(0);
        QVERIFY(!air(dev)->shaking());
        deliverBool(dev, "on", true);
        air(dev)->repaintAt(0);
        QVERIFY(air(dev)->shaking());
        air(dev)->setFullScreenMode(false);
        air(dev)->repaintAt(0);
        QVERIFY(!air(dev)->shaking());
    }
    // The full-screen flag announces only changes.
    QSignalSpy changed(fan, &C::BaseAirControl::fullScreenChanged);
    fan->setFullScreenMode(false);
    fan->setFullScreenMode(true);
    fan->setFullScreenMode(true);
    QCOMPARE(changed.size(), 1);
    fan->setFullScreenMode(false);
    fan->repaintAt(0);
    E::blinkTimer = kept;
}

// Levers: none outside work state 0, on an invalid device, or for a valve whose position is not
// valid; the start from the stored state; each end reported once, through the device's gate.
void tst_AirControls::levers_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("start");
    QTest::addColumn<QStringList>("commands");
    const QString top = QStringLiteral("top");
    for (int dev : {kFan, kHumidifier, kHeater, kPump}) {
        QTest::addRow("%d off", dev) << dev << "off" << true << int(E::LeverCtrlBase::Off)
                                     << QStringList{QStringLiteral("%1 on [true]").arg(dev), QStringLiteral("%1 on [false]").arg(dev)};
        QTest::addRow("%d on", dev) << dev << "on" << true << int(E::LeverCtrlBase::On)
                                    << QStringList{QStringLiteral("%1 on [false]").arg(dev), QStringLiteral("%1 on [true]").arg(dev)};
        QTest::addRow("%d invalid", dev) << dev << "invalid" << false << 0 << QStringList();
        QTest::addRow("%d other work state", dev) << dev << "work" << false << 0 << QStringList();
    }
    QTest::newRow("valve moving") << kValve << "moving" << true << int(E::LeverCtrlBase::Undef)
                                  << QStringList{"4 motion [\"Open\"]", "4 motion [\"Close\"]"};
    QTest::newRow("valve stopped closed") << kValve << "closed" << true << int(E::LeverCtrlBase::Off)
                                          << QStringList{"4 motion [\"Open\"]", "4 motion [\"Close\"]"};
    QTest::newRow("valve stopped open") << kValve << "open" << true << int(E::LeverCtrlBase::On)
                                        << QStringList{"4 motion [\"Close\"]", "4 motion [\"Open\"]"};
    QTest::newRow("valve without data, position valid") << kValve << "motionInvalid" << true
                                                        << int(E::LeverCtrlBase::Off)
                                                        << QStringList{"4 motion [\"Open\"]", "4 motion [\"Close\"]"};
    QTest::newRow("valve position invalid") << kValve << "positionInvalid" << false << 0 << QStringList();
    QTest::newRow("valve other work state") << kValve << "work" << false << 0 << QStringList();
}

void tst_AirControls::levers()
{
    QFETCH(int, device);
    QFETCH(QString, setup);
    QFETCH(bool, shown);
    QFETCH(int, start);
    QFETCH(QStringList, commands);
    C::BaseAirControl* c = air(device);
    if (setup == "on")
        deliverBool(device, "on", true);
    else if (setup == "invalid")
        deliverBool(device, "on", false, false);
    else if (setup == "work")
        c->setWorkState(E::WorkState::OtherManager);
    else if (setup == "moving")
        deliverMotion(R::MotionFlapState::Opening);
    else if (setup == "open")
        deliverPosition(kValve, 5000);
    else if (setup == "closed")
        deliverPosition(kValve, 4999);
    else if (setup == "motionInvalid")
        deliverMotion(R::MotionFlapState::Stopped, false);
    else if (setup == "positionInvalid")
        deliverPosition(kValve, 10000, false);
    manager().clear();

    const QPoint at(400, 300);
    c->OnPressed('S', at);
    QCOMPARE(c->lever() != nullptr, shown);
    if (!shown)
        return;
    QCOMPARE(int(c->lever()->value()), start);
    QCOMPARE(c->popup(), static_cast<QQuickItem*>(c->lever()));
    QPointer<E::LeverCtrlBase> lever(c->lever());
    const QPointF topAt = lever->mapToScene(QPointF(lever->width() / 2, 2));
    const QPointF bottomAt = lever->mapToScene(QPointF(lever->width() / 2, lever->height() - 2));
    const QPointF firstEnd = start == int(E::LeverCtrlBase::On) ? bottomAt : topAt;
    const QPointF secondEnd = start == int(E::LeverCtrlBase::On) ? topAt : bottomAt;
    c->OnMoved(firstEnd.toPoint());
    c->OnMoved(firstEnd.toPoint());
    c->OnMoved(secondEnd.toPoint());
    c->OnMoved(secondEnd.toPoint());
    const QStringList got = sent();
    c->OnReleased();
    QCOMPARE(got, commands);
    QVERIFY(!c->lever());
    QVERIFY(!c->popup());
    QTRY_VERIFY(!lever);
}

// A lever still up when its control goes goes with it.
void tst_AirControls::leverGoesWithItsControl()
{
    QPointer<E::LeverCtrlBase> lever;
    {
        std::unique_ptr<E::DadodControl> own(E::controlMaker(Zir::EngineryType::InflowDuctFan)(entity(kFan)));
        auto* fan = qobject_cast<C::BaseAirControl*>(own.get());
        QVERIFY(fan);
        fan->OnPressed('S', QPoint(300, 300));
        lever = fan->lever();
        QVERIFY(lever);
    }
    QTRY_VERIFY(!lever);
}

// A slider still up when its control goes goes with it, sending nothing.
void tst_AirControls::sliderGoesWithItsControl()
{
    deliverPosition(kWaterValve, 4000);
    manager().clear();
    QPointer<QQuickItem> slider;
    {
        std::unique_ptr<E::DadodControl> own(E::controlMaker(Zir::EngineryType::HeaterWaterValve)(entity(kWaterValve)));
        auto* valve = qobject_cast<C::WaterValveControl*>(own.get());
        QVERIFY(valve);
        valve->OnPressed('S', QPoint(300, 300));
        slider = valve->slider();
        QVERIFY(slider);
    }
    QTRY_VERIFY(!slider);
    QCOMPARE(sent(), QStringList());
}

// Drawn open from 9950 (100 %), with the disabled fill below; invalid: the blinking invalid look.
void tst_AirControls::waterValveLook_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("fill");
    QTest::newRow("9950 rounds to 100") << 9950 << true << "inFlow";
    QTest::newRow("9949") << 9949 << true << "inDisabled";
    QTest::newRow("closed") << 0 << true << "inDisabled";
    QTest::newRow("open") << 10000 << true << "inFlow";
    QTest::newRow("invalid") << 10000 << false << "invisible";
}

void tst_AirControls::waterValveLook()
{
    QFETCH(int, position);
    QFETCH(bool, valid);
    QFETCH(QString, fill);
    deliverPosition(kWaterValve, quint16(position), valid);
    C::BaseAirControl* c = air(kWaterValve);
    QCOMPARE(c->valid(), valid);
    c->repaintAt(750);
    const L::Skin* skin = E::skinSettings();
    const QColor expected = fill == "invisible" ? skin->lighting().dimmingLightInvisible
                                                : skin->air().property(qPrintable(fill)).value<QColor>();
    QCOMPARE(argb(c->surface('S')->fillColor), argb(expected));
    QCOMPARE(argb(c->surface('S')->edgeColor), argb(valid ? skin->air().inFlow : skin->lighting().lightInvalid));
    c->repaintAt(475);
    QCOMPARE(c->ownOpacity(), valid ? 1.0f : 0.0f);
}

// A tap opens a closed valve fully and closes any other; with an unknown position nothing.
void tst_AirControls::waterValveTap_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QStringList>("commands");
    QTest::newRow("closed opens") << 0 << true << QStringList{"7 positionLevel [10000]"};
    QTest::newRow("0.01 % closes") << 1 << true << QStringList{"7 positionLevel [0]"};
    QTest::newRow("open closes") << 10000 << true << QStringList{"7 positionLevel [0]"};
    QTest::newRow("unknown") << 0 << false << QStringList();
}

void tst_AirControls::waterValveTap()
{
    QFETCH(int, position);
    QFETCH(bool, valid);
    QFETCH(QStringList, commands);
    deliverPosition(kWaterValve, quint16(position), valid);
    manager().clear();
    // No work-state check for the tap.
    control(kWaterValve)->setWorkState(E::WorkState::OtherManager);
    control(kWaterValve)->OnClick('S');
    QCOMPARE(sent(), commands);
}

// A held press shows the slider at the finger with the position in percent; letting go sends it.
void tst_AirControls::waterValveSlider_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("move");
    QTest::addColumn<int>("shownValue");
    QTest::addColumn<QStringList>("commands");
    QTest::newRow("unmoved 5049") << 5049 << "" << 50 << QStringList{"7 positionLevel [5000]"};
    QTest::newRow("unmoved 5050 rounds up") << 5050 << "" << 51 << QStringList{"7 positionLevel [5100]"};
    QTest::newRow("above the track") << 3000 << "above" << 30 << QStringList{"7 positionLevel [10000]"};
    QTest::newRow("below the track") << 3000 << "below" << 30 << QStringList{"7 positionLevel [0]"};
}

void tst_AirControls::waterValveSlider()
{
    QFETCH(int, position);
    QFETCH(QString, move);
    QFETCH(int, shownValue);
    QFETCH(QStringList, commands);
    deliverPosition(kWaterValve, quint16(position));
    manager().clear();
    auto* valve = qobject_cast<C::WaterValveControl*>(control(kWaterValve));
    QVERIFY(valve);
    const QPoint at(500, 400);
    valve->OnPressed('S', at);
    QPointer<QQuickItem> slider(valve->slider());
    QVERIFY(slider);
    QCOMPARE(slider->objectName(), QStringLiteral("waterValveSlider"));
    QCOMPARE(slider->property("curVal").toInt(), shownValue);
    QCOMPARE(slider->property("cursor").toPointF(), QPointF(at));
    QVERIFY(!slider->property("changed").toBool());
    if (move == "above")
        valve->OnMoved(slider->mapToScene(QPointF(0, -200)).toPoint());
    else if (move == "below")
        valve->OnMoved(slider->mapToScene(QPointF(0, slider->height() + 200)).toPoint());
    valve->OnReleased();
    QCOMPARE(sent(), commands);
    QVERIFY(!valve->slider());
    QTRY_VERIFY(!slider);

    // None while the valve has no data, none outside work state 0.
    deliverPosition(kWaterValve, quint16(position), false);
    valve->OnPressed('S', at);
    QVERIFY(!valve->slider());
    deliverPosition(kWaterValve, quint16(position));
    valve->setWorkState(E::WorkState::OwnManager);
    valve->OnPressed('S', at);
    QVERIFY(!valve->slider());
}

// A slider that lost its value sends nothing, never position 0.
void tst_AirControls::sliderWithoutNumberSendsNothing()
{
    deliverPosition(kWaterValve, 7000);
    manager().clear();
    auto* valve = qobject_cast<C::WaterValveControl*>(control(kWaterValve));
    auto* stray = new QQuickItem;
    valve->setPopup(stray);
    QPointer<QQuickItem> guard(stray);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("water valve 7: the slider's position .* nothing sent"));
    valve->OnReleased();
    QCOMPARE(sent(), QStringList());
    QVERIFY(!valve->slider());
    QTRY_VERIFY(!guard);
}

// The unit's look by selection, the Air bar's state, full screen, its on state and failure.
void tst_AirControls::unitLook_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("barState");
    QTest::addColumn<QString>("data");  // off, on, invalid, failure
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<float>("opacity");
    QTest::addColumn<QString>("fill");
    QTest::addColumn<QString>("contour");
    QTest::addColumn<double>("alpha");
    const int mono = int(State::MONOPOLY);
    const int expanded = int(State::EXPANDED);
    QTest::newRow("another picked, full view") << kSecondUnit << mono << "off" << false << 0.0f << "inDisabled" << "unit" << 1.0;
    QTest::newRow("another picked, expanded") << kSecondUnit << expanded << "off" << false << 1.0f << "inDisabled" << "unit" << 1.0;
    QTest::newRow("this picked") << kUnit << mono << "on" << false << 1.0f << "unit" << "unit" << 1.0;
    QTest::newRow("off") << -1 << mono << "off" << false << 1.0f << "inDisabled" << "unit" << 1.0;
    QTest::newRow("full screen") << -1 << mono << "on" << true << 1.0f << "invisible" << "invisible" << 1.0;
    QTest::newRow("without data blinks") << -1 << mono << "invalid" << false << 1.0f << "invisible" << "invalid" << 1.0;
    QTest::newRow("failure blinks red") << -1 << mono << "failure" << false << 1.0f << "sign" << "sign" << 1.0;
    QTest::newRow("failure in full screen") << -1 << mono << "failure" << true << 1.0f << "marker" << "marker" << 1.0;
}

void tst_AirControls::unitLook()
{
    QFETCH(int, selected);
    QFETCH(int, barState);
    QFETCH(QString, data);
    QFETCH(bool, fullScreen);
    QFETCH(float, opacity);
    QFETCH(QString, fill);
    QFETCH(QString, contour);
    QFETCH(double, alpha);
    GetSessionSettings()->setSelectedVentUnit(selected);
    airBar()->setState(State::Enum(barState));
    if (data == "on")
        deliverBool(kUnit, "on", true);
    else if (data == "invalid")
        deliverBool(kUnit, "on", true, false);
    else if (data == "failure")
        deliverBool(kUnit, "failure", true);
    C::VentilationUnitControl* u = unit();
    QCOMPARE(u->animated(), data == "failure");
    const QColor marker(1, 2, 3);
    E::DadodSurface* cabinet = u->surface('S');
    E::DadodSurface* pipes = u->surface('P');
    cabinet->fillColor = marker;
    cabinet->edgeColor = marker;
    pipes->fillColor = marker;
    if (fullScreen)
        u->setFullScreenMode(true);
    u->repaintAt(750);
    const L::Skin* skin = E::skinSettings();
    const auto colour = [&](const QString& name) {
        if (name == "unit")
            return skin->air().ventilationUnitSurfaceFill;
        if (name == "invisible")
            return skin->lighting().dimmingLightInvisible;
        if (name == "invalid")
            return skin->lighting().lightInvalid;
        if (name == "sign")
            return skin->alarm().intruderSensorSign;
        if (name == "marker")
            return marker;
        return skin->air().property(qPrintable(name)).value<QColor>();
    };
    QCOMPARE(u->ownOpacity(), opacity);
    QCOMPARE(argb(QColor(cabinet->fillColor.rgb())), argb(QColor(colour(fill).rgb())));
    QCOMPARE(argb(cabinet->edgeColor), argb(colour(contour)));
    QVERIFY(near(cabinet->fillColor.alphaF(), alpha * (data == "invalid" || data == "failure" ? 1.0 : colour(fill).alphaF())));
    const bool blinking = (data == "invalid" || data == "failure") && !fullScreen;
    QCOMPARE(argb(pipes->fillColor), argb(blinking || data == "failure" ? marker : skin->air().ventilationUnitPipeFill));
    if (blinking) {
        // The blink is in the fill alone.
        u->repaintAt(475);
        QCOMPARE(cabinet->fillColor.alphaF(), 0.0);
        QCOMPARE(u->ownOpacity(), opacity);
    }
    u->setFullScreenMode(false);
}

// The bar at the unit's own view: navigation locked, the scene darkened, the members in full
// screen; a close puts everything back and the animations on 300 ms later.
void tst_AirControls::openAndCloseBar()
{
    C::VentilationUnitControl* u = unit();
    QSignalSpy arrived(scene(), &E::Dadod::arrChanged);
    QSignalSpy fullScreen(u, &C::VentilationUnitControl::fullScreenModeChanged);
    u->OnClick('S');
    const QList<E::ModalBar*> bars = unitBars();
    QCOMPARE(bars.size(), 1);
    E::ModalBar* bar = bars.first();
    QCOMPARE(bar->objectName(), QStringLiteral("Plant unit"));
    QCOMPARE(bar->property("object").value<QObject*>(), static_cast<QObject*>(entity(kUnit)));
    QCOMPARE(bar->property("control").value<QObject*>(), static_cast<QObject*>(u));
    QVERIFY(u->fullScreenMode());
    QCOMPARE(fullScreen.size(), 1);
    QVERIFY(!scene()->useNavigation());
    QCOMPARE(scene()->vigettingColor(), QColor(0x40, 0x40, 0x40));
    QCOMPARE(scene()->vigettingRange(), QVector3D(0.3f, 0.7f, 0.0f));
    QCOMPARE(scene()->backgroundColor(), QColor(Qt::black));
    for (const Member& m : kMembers)
        QVERIFY2(air(m.id)->fullScreenMode(), m.control);
    // The camera reaches the unit's view after 100 ms, at once.
    QTRY_VERIFY(arrived.size() >= 1);
    QCOMPARE(scene()->arrangement().aspect.eye, kUnitEye);
    // A second click while it is open does nothing.
    u->OnClick('S');
    QCOMPARE(unitBars().size(), 1);

    QVERIFY(LightTestSupport::closeBar(bar));
    QVERIFY(!u->fullScreenMode());
    QVERIFY(scene()->useNavigation());
    QCOMPARE(scene()->vigettingRange(), QVector3D(0.5f, 0.7f, 0.0f));
    QVERIFY(scene()->backgroundColor() != QColor(Qt::black));
    for (const Member& m : kMembers)
        QVERIFY2(!air(m.id)->fullScreenMode(), m.control);
    QTRY_COMPARE(scene()->arrangement().aspect.eye, QVector3D(0, -800, 400));
    QCOMPARE(rootUI()->currentLocId(), kPlant);
}

// Full screen, or a target without a record with a view: nothing at all.
void tst_AirControls::barOpensNothing()
{
    C::VentilationUnitControl* u = unit();
    u->openBar(kOther);
    QCOMPARE(unitBars().size(), 0);
    QVERIFY(scene()->useNavigation());
    QCOMPARE(rootUI()->currentLocId(), kPlant);
    auto* second = qobject_cast<C::VentilationUnitControl*>(control(kSecondUnit));
    second->OnClick('S');
    QCOMPARE(unitBars().size(), 0);
    QVERIFY(!second->fullScreenMode());
    // Outside work state 0 a tap opens nothing either.
    u->setWorkState(E::WorkState::OtherManager);
    u->OnClick('S');
    QCOMPARE(unitBars().size(), 0);
    u->setWorkState(E::WorkState::Normal);
    // From the other location the unit's first location opens and a close goes back.
    rootUI()->setCurrentLocId(kOther);
    QTRY_COMPARE(scene()->curLocId(), kOther);
    u->openBarInLocation();
    QCOMPARE(unitBars().size(), 1);
    QCOMPARE(rootUI()->currentLocId(), kPlant);
    QVERIFY(LightTestSupport::closeBar(unitBars().first()));
    QCOMPARE(rootUI()->currentLocId(), kOther);
    QTRY_COMPARE(scene()->curLocId(), kOther);
}

// Bars destroyed without closing: only the destruction handler runs, the camera stays.
void tst_AirControls::closeAllBarsRunsOnlyTheDestruction()
{
    E::ModalBar* bar = openUnitBar();
    QVERIFY(bar);
    QPointer<E::ModalBar> guard(bar);
    const QVector3D eye = scene()->arrangement().aspect.eye;
    bar->destroyBar();
    QTRY_VERIFY(!guard);
    QVERIFY(!unit()->fullScreenMode());
    QVERIFY(scene()->useNavigation());
    QCOMPARE(scene()->vigettingRange(), QVector3D(0.5f, 0.7f, 0.0f));
    QTest::qWait(350);
    QCOMPARE(scene()->arrangement().aspect.eye, eye);
    QVERIFY(scene()->resetArrangement());
}

// The unit's control going while its bar is open (its model rebuilt) undoes the bar's work and
// closes it; its pending 100 ms step dies with it.
void tst_AirControls::unitGoingWithItsBarOpen()
{
    rootUI()->setCurrentLocId(kPlant);
    unit()->OnClick('S');
    QCOMPARE(unitBars().size(), 1);
    QPointer<E::ModalBar> bar(unitBars().first());
    QPointer<E::DadodControl> going(unit());
    scene()->setProject(nullptr);
    QTRY_VERIFY(!going);
    QVERIFY(scene()->useNavigation());
    QCOMPARE(scene()->vigettingRange(), QVector3D(0.5f, 0.7f, 0.0f));
    QTRY_VERIFY(!bar || !bar->isVisible());
    QTest::qWait(150);
    scene()->setProject(m_project.project());
    QVERIFY(QTest::qWaitFor([&] { return scene()->models().size() == 1 && unit() && !scene()->animated(); }, 10000));
    QVERIFY(!unit()->fullScreenMode());
}

// Each member kind's chart caption in the language pack's English.
void tst_AirControls::chartCaptions_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("param");
    QTest::newRow("inflow fan") << kFan << "Inflow duct fan" << "State, On/Off";
    QTest::newRow("outflow fan") << kOutFan << "Exhaust fan" << "State, On/Off";
    QTest::newRow("inflow valve") << kValve << "Inflow air valve" << "Position, %";
    QTest::newRow("heater water valve") << kWaterValve << "Heater valve" << "Position, %";
    QTest::newRow("heater pump") << kPump << "Heater pump" << "State, On/Off";
    QTest::newRow("duct temperature") << kThermo << "Thermo sensor" << QStringLiteral("Temperature, \u0970C");
    QTest::newRow("humidity") << kHumidity << "Humidity sensor" << "Humidity, %";
    QTest::newRow("pressure") << kPressure << "Air differential pressure sensor" << "Pressure drop, Pa";
}

void tst_AirControls::chartCaptions()
{
    QFETCH(int, device);
    QFETCH(QString, type);
    QFETCH(QString, param);
    L::Entities::ChartAssistant* chart = C::getAssistant(entity(device));
    QVERIFY(chart);
    QCOMPARE(chart->name(), entity(device)->projectName());
    QCOMPARE(chart->type(), type);
    QCOMPARE(chart->param(), param);
    // The member itself owns it.
    QCOMPARE(chart->parent(), static_cast<QObject*>(entity(device)));
}

// The charts row: every member's chart in member order, none for the kinds without; the bar's
// caption from the prefix and the project name, nothing preselected.
void tst_AirControls::graphBar()
{
    QVERIFY(!C::getAssistant(nullptr));
    for (int dev : {kFilter, kHumidifier, kRecuperator, kHeater, kCooler, kThermostat, kInPipe})
        QVERIFY2(!C::getAssistant(entity(dev)), qPrintable(QString::number(dev)));
    auto* u = qobject_cast<L::Entities::VentilationUnitObject*>(entity(kUnit));
    const std::vector<L::Entities::ChartAssistant*> list = C::unitCharts(*u, unit());
    // The members' own charts in member order, then the indicator's per charted metric, owned by
    // the unit's control and captioned with the indicator's name and the metric's title and units.
    QVector<int> owners;
    QStringList indicatorCaptions;
    for (L::Entities::ChartAssistant* chart : list) {
        if (auto* member = qobject_cast<L::Entities::EngineryObject*>(chart->parent())) {
            owners << member->devId();
            continue;
        }
        QCOMPARE(chart->parent(), static_cast<QObject*>(unit()));
        // The record's entity name, which for a generic device is its title.
        QCOMPARE(chart->name(), entity(kIndicator)->entityName());
        QCOMPARE(chart->name(), QStringLiteral("Meter"));
        QCOMPARE(chart->type(), QString());
        indicatorCaptions << chart->param();
    }
    QCOMPARE(owners, QVector<int>({kFan, kOutFan, kValve, kWaterValve, kPump, kThermo, kHumidity, kPressure}));
    QCOMPARE(indicatorCaptions, QStringList({"Power, kW", "Flow"}));

    unit()->showGraphBar();
    const QList<E::ModalBar*> bars = barsNamed("dynamicGraphsBar");
    QCOMPARE(bars.size(), 1);
    E::ModalBar* bar = bars.first();
    QCOMPARE(bar->property("captionPrefix").toString(), QStringLiteral("Ventilation unit"));
    QCOMPARE(bar->property("captionSuffix").toString(), entity(kUnit)->projectName());
    auto* chart = bar->property("chart").value<QObject*>();
    QVERIFY(chart);
    QTRY_COMPARE(chart->property("assistants").value<QList<L::Entities::ChartAssistant*>>().size(), int(list.size()));
}

// Pipes: their flow fill and fixed contour, shown while no unit or their own is picked.
void tst_AirControls::pipes_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("fill");
    QTest::addColumn<QColor>("contour");
    QTest::addColumn<bool>("shown");
    QTest::newRow("inflow, none picked") << kInPipe << -1 << "inFlow" << QColor(0x2A, 0x52, 0xB0) << true;
    QTest::newRow("outflow, owner picked") << kOutPipe << kUnit << "outFlow" << QColor(0x84, 0x00, 0x5E) << true;
    QTest::newRow("inflow, other picked") << kInPipe << kSecondUnit << "inFlow" << QColor(0x2A, 0x52, 0xB0) << false;
    QTest::newRow("other unit's pipe, its owner picked") << kSecondPipe << kSecondUnit << "inFlow" << QColor(0x2A, 0x52, 0xB0) << true;
}

void tst_AirControls::pipes()
{
    QFETCH(int, device);
    QFETCH(int, selected);
    QFETCH(QString, fill);
    QFETCH(QColor, contour);
    QFETCH(bool, shown);
    GetSessionSettings()->setSelectedVentUnit(selected);
    C::BaseAirControl* c = air(device);
    c->repaintAt(0);
    QCOMPARE(argb(c->surface('S')->fillColor), argb(E::skinSettings()->air().property(qPrintable(fill)).value<QColor>()));
    QCOMPARE(argb(c->surface('S')->edgeColor), argb(contour));
    QCOMPARE(c->visible(), shown);
    // The scene follows the selection by itself.
    GetSessionSettings()->setSelectedVentUnit(-1);
    QTRY_VERIFY(c->visible());
}

// Faded in only towards the Air bar's full view, times the layer's own opacity.
void tst_AirControls::pipeFading_data()
{
    QTest::addColumn<float>("state");
    QTest::addColumn<float>("layer");
    QTest::addColumn<float>("opacity");
    QTest::newRow("collapsed") << 0.0f << 1.0f << 0.0f;
    QTest::newRow("expanded") << 1.0f << 1.0f << 0.0f;
    QTest::newRow("full view") << 2.0f << 1.0f << 1.0f;
    QTest::newRow("full view, half layer") << 2.0f << 0.5f << 0.5f;
    QTest::newRow("three quarters of the way") << 1.75f << 1.0f << 0.75f;
    QTest::newRow("no number") << std::numeric_limits<float>::quiet_NaN() << 1.0f << 0.0f;
}

void tst_AirControls::pipeFading()
{
    QFETCH(float, state);
    QFETCH(float, layer);
    QFETCH(float, opacity);
    QCOMPARE(C::AirPipeControl::subjectOpacity(state, layer), opacity);
    airBar()->setState(State::EXPANDED);
    QTRY_COMPARE(control(kInPipe)->subjOpacity(), 0.0f);
    airBar()->setState(State::MONOPOLY);
    QTRY_COMPARE(control(kInPipe)->subjOpacity(), 1.0f);
}

// A tap on a pipe opens its unit's bar, whatever the work state.
void tst_AirControls::pipeClickOpensOwnersBar()
{
    control(kOutPipe)->setWorkState(E::WorkState::OtherManager);
    control(kOutPipe)->OnClick('S');
    QCOMPARE(unitBars().size(), 1);
    QVERIFY(unit()->fullScreenMode());
    // The second unit has no view: its pipe opens nothing.
    QVERIFY(LightTestSupport::closeBar(unitBars().first()));
    control(kSecondPipe)->OnClick('S');
    QCOMPARE(unitBars().size(), 0);
}

// The bar's rows only while their channel is valid; the fan speed by thirds; the failure reset
// behind the question; remote as 0 or 1.
void tst_AirControls::barRows()
{
    deliver(kUnit, "fanSpeed", new R::EnumData<R::FanSpeed::Enum>(R::FanSpeed::Low, QString()));
    deliver(kUnit, "targetTemperature", R::createAtom(quint16(29315)));
    deliverBool(kUnit, "remote", false);
    E::ModalBar* bar = openUnitBar();
    QVERIFY(bar);
    QCOMPARE(LightTestSupport::textOf(bar, "caption"), QStringLiteral("Ventilation unit control - Plant unit"));
    QQuickItem* onRow = LightTestSupport::child(bar, "onRow");
    QQuickItem* speedRow = LightTestSupport::child(bar, "fanSpeedRow");
    QQuickItem* statusRow = LightTestSupport::child(bar, "statusRow");
    QVERIFY(onRow && speedRow && statusRow);
    QVERIFY(onRow->isVisible());
    QVERIFY(speedRow->isVisible());
    QVERIFY(!statusRow->isVisible());
    QTRY_VERIFY(LightTestSupport::fadedIn(bar));
    manager().clear();
    QQuickItem* speedArea = LightTestSupport::child(speedRow, "valueArea");
    LightTestSupport::clickItem(mainWindow(), speedArea, 0.9);
    LightTestSupport::clickItem(mainWindow(), speedArea, 0.5);
    // Local or remote from the list bar, written as 0 or 1.
    LightTestSupport::clickItem(mainWindow(), LightTestSupport::child(LightTestSupport::child(bar, "remoteRow"), "valueArea"));
    QObject* list = bar->property("question").value<QObject*>();
    QVERIFY(list);
    QCOMPARE(list->property("model").toStringList(), QStringList({"Local", "Remote"}));
    list->setProperty("currentIndex", 1);
    QVERIFY(QMetaObject::invokeMethod(list, "done", Q_ARG(QVariant, QVariant(true))));
    QCOMPARE(sent(), QStringList({"1 fanSpeed [\"High\"]", "1 fanSpeed [\"Medium\"]", "1 remote [true]"}));
    // The list goes once answered.
    QPointer<QQuickItem> listItem(qobject_cast<QQuickItem*>(list));
    QTRY_VERIFY(!listItem || !listItem->isVisible());
    // The failure's row asks first: the click alone resets nothing, the answer does.
    deliverBool(kUnit, "failure", true);
    manager().clear();
    LightTestSupport::clickItem(mainWindow(), LightTestSupport::child(LightTestSupport::child(bar, "failureRow"), "valueArea"));
    QCOMPARE(sent(), QStringList());
    QObject* question = bar->property("question").value<QObject*>();
    QVERIFY(question);
    QCOMPARE(question->property("message").toString(), QStringLiteral("Reset failure"));
    QVERIFY(QMetaObject::invokeMethod(question, "done", Q_ARG(QVariant, QVariant(true))));
    QCOMPARE(sent(), QStringList({"1 failure [false]"}));
}

// The target temperature on the drag slider of the unit's bar and of the table of units: the
// figure follows the finger over 10..30 °C by half degrees, the release sends the temperature in
// hundredths of kelvin through the unit's gate (a reviewer's sends nothing), and the slider shows
// the unit's value again, as the unit reports it.
void tst_AirControls::targetSlider_data()
{
    QTest::addColumn<bool>("table");
    QTest::addColumn<double>("to");
    QTest::addColumn<bool>("reviewer");
    QTest::addColumn<QString>("held");
    QTest::addColumn<QStringList>("expected");
    // The finger between two steps, so that a pixel either way keeps the step.
    QTest::newRow("bar, to 25") << false << 29.5 / 40 << false << QStringLiteral("25.0\u00BAC")
                                << QStringList{"1 targetTemperature [29815]"};
    QTest::newRow("bar, past the top") << false << 1.3 << false << QStringLiteral("30.0\u00BAC")
                                       << QStringList{"1 targetTemperature [30315]"};
    QTest::newRow("bar, below the bottom") << false << -0.3 << false << QStringLiteral("10.0\u00BAC")
                                           << QStringList{"1 targetTemperature [28315]"};
    QTest::newRow("bar, reviewer") << false << 29.5 / 40 << true << QStringLiteral("25.0\u00BAC") << QStringList();
    QTest::newRow("table, to 15.5") << true << 10.5 / 40 << false << QStringLiteral("15.5\u00BAC")
                                    << QStringList{"1 targetTemperature [28865]"};
}

void tst_AirControls::targetSlider()
{
    QFETCH(bool, table);
    QFETCH(double, to);
    QFETCH(bool, reviewer);
    QFETCH(QString, held);
    QFETCH(QStringList, expected);

    deliver(kUnit, "targetTemperature", R::createAtom(quint16(29315)));
    deliver(kSecondUnit, "targetTemperature", R::createAtom(quint16(29315)));
    if (reviewer) {
        manager().initAR(Vesk::Orvel::Synchronizer::INavoManager::AbsRights{
            {kUnit, Vesk::Orvel::Auth::AccessRights::Reviewer}});
        entity(kUnit)->invalidateAccessRights(true);
    }
    E::ModalBar* bar = nullptr;
    if (table) {
        bar = rootUI()->createBar(QStringLiteral("Classic/Duvovodaz/Air/VentilationUnitsTableModalBar"),
                                  {{"air", QVariant::fromValue<QObject*>(m_project.registry()->getDuvovodaz(kAir).data())}});
        QVERIFY(bar);
        bar->open();
    } else {
        bar = openUnitBar();
        QVERIFY(bar);
    }
    QTRY_VERIFY(LightTestSupport::fadedIn(bar));
    QQuickItem* slider = LightTestSupport::child(
        LightTestSupport::child(bar, table ? QStringLiteral("row%1").arg(kUnit) : QStringLiteral("targetTemperatureRow")),
        "targetSlider");
    QVERIFY(slider);
    QTRY_VERIFY(slider->isVisible());
    QCOMPARE(slider->property("valueText").toString(), QStringLiteral("20.0\u00BAC"));

    manager().clear();
    auto at = [&](double across) {
        return slider->mapToScene(QPointF(slider->width() * across, slider->height() / 2)).toPoint();
    };
    QTest::mousePress(mainWindow(), Qt::LeftButton, Qt::NoModifier, at(0.5));
    QTest::mouseMove(mainWindow(), at((0.5 + to) / 2));
    QTest::mouseMove(mainWindow(), at(to));
    QCOMPARE(slider->property("valueText").toString(), held);
    // Nothing is sent while the finger is down.
    QCOMPARE(sent(), QStringList());
    QTest::mouseRelease(mainWindow(), Qt::LeftButton, Qt::NoModifier, at(to));
    QCOMPARE(sent(), expected);
    // Until the unit answers, the slider shows what it reported last.
    QCOMPARE(slider->property("valueText").toString(), QStringLiteral("20.0\u00BAC"));
    deliver(kUnit, "targetTemperature", R::createAtom(quint16(29865)));
    QTRY_COMPARE(slider->property("valueText").toString(), QStringLiteral("25.5\u00BAC"));
}

// A unit that no location shows (placed, but not clickable anywhere): a tap on its control opens
// its bar from its record's view, yet opening it "in its location" opens nothing and leaves the
// scene as it was.
void tst_AirControls::barInNoLocation()
{
    auto* hidden = qobject_cast<C::VentilationUnitControl*>(control(kHiddenUnit));
    QVERIFY(hidden);
    QCOMPARE(m_project.project()->locationIdWithActiveControl(kHiddenUnit), 0);
    rootUI()->setCurrentLocId(kOther);
    QTRY_COMPARE(scene()->curLocId(), kOther);
    hidden->openBarInLocation();
    QCOMPARE(barsNamed("Hidden unit").size(), 0);
    QVERIFY(!hidden->fullScreenMode());
    QVERIFY(scene()->useNavigation());
    QCOMPARE(rootUI()->currentLocId(), kOther);
    QCOMPARE(scene()->vigettingRange(), QVector3D(0.5f, 0.7f, 0.0f));
    // Its record in the plant does have a view: from there a tap opens the bar.
    rootUI()->setCurrentLocId(kPlant);
    QTRY_COMPARE(scene()->curLocId(), kPlant);
    hidden->OnClick('S');
    QCOMPARE(barsNamed("Hidden unit").size(), 1);
    QVERIFY(hidden->fullScreenMode());
}

// The Air side bar over the project's Air subsystem: its units by name with their state, a click
// picks, the arrows step, the button clears, a hold opens the unit's bar.
QQuickItem* tst_AirControls::showSideBar()
{
    QQmlComponent groups(host(), QUrl(QStringLiteral("qrc:/Classic/Duvovodaz/EngineryGroupsManager.qml")));
    QObject* made = groups.beginCreate(host()->rootContext());
    if (!made) {
        qWarning() << groups.errorString();
        return nullptr;
    }
    auto* item = qobject_cast<QQuickItem*>(made);
    item->setParentItem(rootUI());
    item->setSize(rootUI()->size());
    groups.completeCreate();
    m_groups.reset(made);
    // The bar over the test's own project, whose units report on the recording manager; cleanup()
    // puts the session's project back.
    if (!m_sessionProject)
        m_sessionProject = rootUI()->project();
    rootUI()->setProject(m_project.project(), kPlant);
    QQuickItem* sideBar = nullptr;
    const QObject* plantAir = m_project.registry()->getDuvovodaz(kAir).data();
    if (!QTest::qWaitFor([&] {
            sideBar = LightTestSupport::child(item, "AirSideBar");
            return sideBar && sideBar->property("air").value<QObject*>() == plantAir;
        }))
        return nullptr;
    airBar()->setState(State::MONOPOLY);
    if (!QTest::qWaitFor([&] { return LightTestSupport::child(sideBar, "monopolyColumn")->isVisible(); }))
        return nullptr;
    return sideBar;
}

void tst_AirControls::sideBar()
{
    QQuickItem* sideBar = showSideBar();
    QVERIFY(sideBar);
    QQuickItem* first = LightTestSupport::child(sideBar, QStringLiteral("unit%1").arg(kSecondUnit));
    QQuickItem* second = LightTestSupport::child(sideBar, QStringLiteral("unit%1").arg(kUnit));
    QVERIFY(first && second);
    // "Attic unit" before "Plant unit".
    QTRY_VERIFY2(first->mapToScene(QPointF()).y() < second->mapToScene(QPointF()).y(),
                 qPrintable(QStringLiteral("%1 %2").arg(first->mapToScene(QPointF()).y()).arg(second->mapToScene(QPointF()).y())));
    QCOMPARE(LightTestSupport::textOf(second, "name"), QStringLiteral("Plant unit"));
    QCOMPARE(LightTestSupport::textOf(second, "state"), QStringLiteral("Unit is stopped"));
    deliverBool(kUnit, "on", true);
    QTRY_COMPARE(LightTestSupport::textOf(second, "state"), QStringLiteral("Unit is running"));
    // On a loaded machine the side bar may still be growing into its place: the clicks wait until
    // the row stands still.
    QPointF last(-1, -1);
    QElapsedTimer resting;
    resting.start();
    for (int same = 0; same < 2 && resting.elapsed() < 10000;) {
        QTest::qWait(30);
        const QPointF now = second->mapToScene(QPointF());
        same = now == last ? same + 1 : 0;
        last = now;
    }
    LightTestSupport::clickItem(mainWindow(), LightTestSupport::child(second, "unitArea"));
    // The pick reaches the settings as the side bar's handler comes round.
    QTRY_COMPARE(GetSessionSettings()->selectedVentUnit(), kUnit);
    LightTestSupport::clickItem(mainWindow(), LightTestSupport::child(sideBar, "next"));
    QTRY_COMPARE(GetSessionSettings()->selectedVentUnit(), kSecondUnit);
    LightTestSupport::clickItem(mainWindow(), LightTestSupport::child(sideBar, "showAll"));
    QTRY_COMPARE(GetSessionSettings()->selectedVentUnit(), -1);
    // A hold opens the unit's bar where the unit is shown.
    QQuickItem* area = LightTestSupport::child(second, "unitArea");
    const QPoint centre = area->mapToScene(QPointF(area->width() / 2, area->height() / 2)).toPoint();
    QTest::mousePress(mainWindow(), Qt::LeftButton, Qt::NoModifier, centre);
    QTRY_COMPARE(unitBars().size(), 1);
    QTest::mouseRelease(mainWindow(), Qt::LeftButton, Qt::NoModifier, centre);
    QVERIFY(unit()->fullScreenMode());
}

// The list changes with the location's Air subsystem: a picked unit that is still listed stays
// picked, one that left the list is no longer picked.
void tst_AirControls::sideBarSelectionFollowsTheList()
{
    QQuickItem* sideBar = showSideBar();
    QVERIFY(sideBar);
    const QObject* storeAir = m_project.registry()->getDuvovodaz(kStoreAir).data();
    QVERIFY(storeAir);
    auto listed = [&] {
        QList<int> ids;
        for (const QVariant& v : sideBar->property("units").toList())
            ids << v.value<QObject*>()->property("devId").toInt();
        return ids;
    };
    QCOMPARE(listed(), QList<int>({kSecondUnit, kHiddenUnit, kUnit}));
    GetSessionSettings()->setSelectedVentUnit(kSecondUnit);
    rootUI()->setCurrentLocId(kOther);
    QTRY_COMPARE(sideBar->property("air").value<QObject*>(), storeAir);
    QCOMPARE(listed(), QList<int>({kSecondUnit}));
    QCOMPARE(GetSessionSettings()->selectedVentUnit(), kSecondUnit);
    rootUI()->setCurrentLocId(kPlant);
    QTRY_COMPARE(listed().size(), 3);
    GetSessionSettings()->setSelectedVentUnit(kUnit);
    rootUI()->setCurrentLocId(kOther);
    QTRY_COMPARE(listed(), QList<int>({kSecondUnit}));
    QCOMPARE(GetSessionSettings()->selectedVentUnit(), -1);
}

int main(int argc, char** argv)
{
    return BelvoSceneTest::runSceneTest(argc, argv, [] { return std::make_unique<tst_AirControls>(); });
}

#include "tst_aircontrols.moc"

// The generic, air-handling, climate, water and shading balloons on a real scene in the program's
// engine host, over the real live entities of a small project on the recording session manager and
// the real hardware entities of its KNX, Modbus and Animeo providers under their managers, with the
// program's own makers: when each balloon exists by its bar, the control's full-screen flag and the
// selected unit, what it shows from delivered values, the address views through the providers and
// their managers' bus lines, and a rebuild of the labels while they are shown.
#include "ui/scene/support/SceneHost.h"
#include "ui/scene/support/SceneProject.h"
#include "ui/controls/lighting/support/LightItems.h"

#include "entities/generic/GenericFixture.h"
#include "entities/lighting/LightFixture.h"
#include "support/RecordingNavoManager.h"

#include "app/channels/IStoredChannelProp.h"
#include "app/settings/CoreEnums.h"
#include "app/settings/CoreOptions.h"
#include "app/settings/SessionSettings.h"
#include "entities/climate/ClimateEntities.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/tiers/EngineryObject.h"
#include "entities/generic/GenericEntities.h"
#include "entities/generic/live/IndicatorObject.h"
#include "entities/generic/live/MetricsAssistantMgr.h"
#include "history/chart/ChartAssistant.h"
#include "model/Enginery.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/modal/ModalBar.h"
#include "entities/hardware/HardwareEntities.h"
#include "entities/security/SecurityEntities.h"
#include "entities/shading/ShadingEntities.h"
#include "entities/ventilation/VentilationEntities.h"
#include "packets/classid/ClassId.h"
#include "packets/enums/MotionFlapState.h"
#include "packets/enums/MotionShadingState.h"
#include "packets/holders/AtomData.h"
#include "packets/holders/EnumData.h"
#include "packets/items/ActionMode.h"
#include "packets/items/JIItemReader.h"
#include "ui/controls/air/AirControls.h"
#include "ui/controls/air/BaseAirControl.h"
#include "ui/controls/air/VentilationUnitControl.h"
#include "ui/controls/air/labels/AirLabelControl.h"
#include "ui/controls/air/labels/VentilationUnitLabelControl.h"
#include "ui/controls/climate/ClimateControls.h"
#include "ui/controls/climate/labels/ClimateLabelControl.h"
#include "ui/controls/generic/GenericControls.h"
#include "ui/controls/generic/GenericsControl.h"
#include "ui/controls/generic/labels/GenericLabelControls.h"
#include "ui/controls/generic/labels/IndicatorLabelControl.h"
#include "ui/controls/handling/HandlingControls.h"
#include "ui/controls/media/labels/WaterLabelControl.h"
#include "ui/controls/shading/ShadingControls.h"
#include "ui/controls/shading/labels/ShadingLabelControl.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/DadodLabelsArea.h"
#include "ui/scene/labels/DadodLabel.h"
#include "ui/scene/labels/LabelMakers.h"
#include "ui/shell/language/MessageController.h"
#include "ui/shell/root/DuvovodazState.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinSettings.h"

#include <QJsonArray>
#include <QQmlContext>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

namespace E = Vesk::Orvel::Engine;
namespace C = Vesk::Orvel::Engine::Controls;
namespace L = Vesk::Orvel::Logic;
namespace R = Vesk::Orvel::Rozodu;
namespace Zir = Vesk::Orvel::Zir;
using Vesk::Orvel::ClimateFilter;
using Vesk::Orvel::GetCoreOptions;
using Vesk::Orvel::GetSessionSettings;
using Vesk::Orvel::IStoredChannelProp;
using Vesk::Orvel::ShadingFilter;
using Cls = Vesk::Orvel::Rozodu::ClassId;
using State = Vesk::Orvel::Engine::DuvovodazState;
using D = Vesk::Orvel::Zir::DuvovodazType;
using namespace BelvoSceneTest;

namespace {

constexpr int kProjectId = 1131;
constexpr int kLocation = 1;
// Temperature sensors on a KNX provider, a Modbus provider and none.
constexpr int kKnxSensor = 1;
constexpr int kModbusSensor = 2;
constexpr int kBareSensor = 3;
constexpr int kColdMeter = 4;
constexpr int kHotMeter = 5;
// A blind on a KNX motor, a curtain on an Animeo remote.
constexpr int kBlind = 6;
constexpr int kCurtain = 7;
constexpr int kButton = 10;
constexpr int kDashboard = 11;
constexpr int kPortal = 12;
constexpr int kRegulator = 13;
constexpr int kSelector = 14;
constexpr int kIndicator = 15;
// An indicator none of whose metrics is charted.
constexpr int kBareIndicator = 16;
// A unit with an air valve and a duct fan, a second unit with a filter.
constexpr int kUnit = 20;
constexpr int kValve = 21;
constexpr int kFan = 22;
constexpr int kSecondUnit = 23;
constexpr int kFilter = 24;

// Walked three times in initTestCase after the records are written: to place a box, a label and a
// device record, to prepare the live entity, and to check that a control was made. A new device id
// therefore has to be added here as well as to the records. The position in this list also decides
// the place on the grid.
const int kDevices[] = {kKnxSensor, kModbusSensor, kBareSensor, kColdMeter, kHotMeter, kBlind,    kCurtain,
                        kButton,    kDashboard,    kPortal,     kRegulator, kSelector, kIndicator, kBareIndicator, kUnit,
                        kValve,     kFan,          kSecondUnit, kFilter};

// Hardware ids keep clear of the device ids above. The server owns the three managers; providers
// 111 and 113 sit under the KNX manager, 112 under Modbus and 114 under Animeo. The address views
// depend on these links, because the bus line comes from the manager and not from the provider.
constexpr int kServer = 100;
constexpr int kKnxManager = 101;
constexpr int kModbusManager = 102;
constexpr int kAnimeoManager = 103;
constexpr int kKnxSensorProvider = 111;
constexpr int kModbusProvider = 112;
constexpr int kMotorProvider = 113;
constexpr int kRemoteProvider = 114;

// Falls back to the key when no language pack is loaded. Expected texts go through this lookup
// instead of being spelled out, so the checks don't depend on the wording of the pack.
QString lang(const char* key)
{
    return E::MessageController::m_current ? E::MessageController::m_current->langString(key) : QString::fromLatin1(key);
}

// Reads a channel through the entity's Qt property, so a test can name it by a string. A null
// device, an unknown property or one of another type gives null.
IStoredChannelProp* channelOf(QObject* device, const char* name)
{
    return device ? device->property(name).value<IStoredChannelProp*>() : nullptr;
}

// The cast goes sideways from the stored-channel interface to the item reader that knows the class
// id. A null channel passes through dynamic_cast as null and ends as Unknown too.
Cls::Enum classOf(IStoredChannelProp* channel)
{
    auto* reader = dynamic_cast<R::JIItemReader*>(channel);
    return reader ? Cls::Enum(reader->clsId()) : Cls::Unknown;
}

} // namespace

// One project, scene and labels area serve the whole run. A label control exists for a device at
// any time, while its label, the visible balloon, comes and goes; most checks here are about that
// difference.
class tst_FamilyLabels : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs the slots in the order declared. Options and bars are put back by init(), but
    // values delivered to the entities stay, so a check of an undelivered value has to come before
    // the first test that delivers it: memberRows() expects a fan without rows, and
    // memberRowsFollowTheLanguage() after it delivers the fan's state.
    void initTestCase();
    void cleanupTestCase();
    void init();

    void makers();
    void fullPageOnly_data();
    void fullPageOnly();
    void climateTemperature();
    void climateAddress_data();
    void climateAddress();
    void water();
    void shadingState();
    void shadingAddress();
    void genericVisibility();
    void noLabelOverAnotherControl();
    void genericTexts();
    void indicatorRows();
    void indicatorClick();
    void unitAndMembers();
    void memberRows();
    void memberRowsFollowTheLanguage();
    void rebuildWhileShown();

private:
    E::DadodControl* control(int id) const { return m_scene->findControl(id); }
    E::DadodLabelControl* labelControl(int id) const { return labelControlOf(*m_area, id); }
    // Asks for the label and not just its control, since the control is there even while nothing
    // is shown.
    bool shown(int id) const
    {
        const E::DadodLabelControl* made = labelControl(id);
        return made && made->label();
    }
    // A hidden balloon gives a marker text instead of an empty value. Several checks expect an
    // empty string, and without the marker they would pass on a label that isn't there.
    QVariant property(int id, const char* name) const
    {
        const E::DadodLabelControl* made = labelControl(id);
        return made && made->label() ? made->label()->property(name) : QVariant(QStringLiteral("<no label>"));
    }
    QString text(int id) const { return property(id, "value").toString(); }
    QString optional(int id) const { return property(id, "optional").toString(); }
    // The structured content of a list balloon: a caption, a name and an array of properties. A
    // control of another kind gives an empty object.
    QJsonObject list(int id) const
    {
        const auto* made = qobject_cast<E::DadodListLabelControl*>(labelControl(id));
        return made ? made->value() : QJsonObject();
    }
    QStringList rows(int id) const;
    // The bar states are indexed directly by the subsystem type, so the enum value has to be a
    // valid index.
    State* bar(D::Enum type) const { return rootUI()->subgStates()[size_t(type)]; }
    void fullPage(D::Enum type) { bar(type)->setState(State::MONOPOLY); }
    L::Entities::EngineryObject* entity(int id) const { return m_project.registry()->getEnginery(id).data(); }
    BelvoTest::RecordingNavoManager& manager() const { return *m_project.manager(); }
    // Takes the class id from the channel itself, so the caller needs only the property name. The
    // atom's type has to suit the channel, as in quint16 for a level and short for an angle.
    // QVERIFY2 returns from this helper alone: with a missing channel the test is marked failed,
    // but its caller runs on.
    void deliver(int id, const char* name, R::SynDataBase* data, bool valid = true)
    {
        IStoredChannelProp* c = channelOf(entity(id), name);
        QVERIFY2(c, name);
        LightTest::deliverFlagged(manager(), id, classOf(c), data, valid ? 0 : int(R::ActionMode::invalid));
    }
    // For callers that know the class id. It doesn't look the channel up, so a wrong id shows only
    // in the later comparison.
    void deliverTo(int id, Cls::Enum cls, R::SynDataBase* data, bool valid = true)
    {
        LightTest::deliverFlagged(manager(), id, cls, data, valid ? 0 : int(R::ActionMode::invalid));
    }
    // Generic entities take JSON values. The tag picks one metric of an indicator and stays empty
    // for the entities with a single value.
    void deliverGeneric(int id, Cls::Enum cls, const QJsonValue& value, const QString& tag = QString(), bool valid = true)
    {
        GenericTest::deliverValue(manager(), id, int(cls), value, tag, valid ? 0 : int(R::ActionMode::invalid));
    }

    // Declared before the scene, so it is destroyed after it: the scene's controls work on this
    // project's entities.
    SceneProject m_project;
    std::unique_ptr<E::Dadod> m_scene;
    E::DadodLabelsArea* m_area = nullptr;
};

// Flattens the rows to "name|value|state", so that one comparison covers their number, order and
// content. An empty state leaves a trailing bar, as in "Volume|---|".
QStringList tst_FamilyLabels::rows(int id) const
{
    QStringList out;
    for (const QJsonValue& row : list(id).value(QStringLiteral("properties")).toArray()) {
        const QJsonObject r = row.toObject();
        out << r.value("name").toString() + "|" + r.value("value").toString() + "|" + r.value("state").toString();
    }
    return out;
}

void tst_FamilyLabels::initTestCase()
{
    GetCoreOptions()->setUseJSONPacketsInDemo(true);
    // The control makers have to be registered before the scene gets its project, because that is
    // when it builds a control for a placed device. The check near the end of this function fails
    // for a device whose family was left out.
    C::registerClimateControls();
    C::registerHandlingControls();
    C::registerShadingControls();
    C::registerGenericControls();
    C::registerAirControls();
    QVERIFY(mainWindow());
    mainWindow()->show();
    // The scene is rendered in this window, so nothing below starts until the platform has really
    // put it on screen.
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));
    QVERIFY(LightTestSupport::installConversions(host()->rootContext()));
    // Gives QML the root control under this name for the whole run. It is a bare pointer, which is
    // why cleanupTestCase() takes it out again.
    host()->setContextProperty(QStringLiteral("dynBarsContainer"), QVariant::fromValue<QObject*>(rootUI()));

    auto& records = m_project.records();
    // Bus lines with markup, shown as written.
    records.server(kServer, "Sopra");
    records.manager(kKnxManager, "Knx", kServer, {{"bus", "KNX <1>"}});
    records.manager(kModbusManager, "Modbus", kServer, {{"bus", "RS-485 & 2"}});
    records.manager(kAnimeoManager, "Animeo", kServer);
    records.provider(kKnxSensorProvider, "KnxTemperatureSensor", kKnxManager, {{"state", "3/1/<7>"}});
    records.provider(kModbusProvider, "ModbusGeneric", kModbusManager, {{"device", 17}});
    // Three group addresses on one motor, all different, so that shadingAddress() can tell both
    // their order and that none is dropped.
    records.provider(kMotorProvider, "KnxMotor", kKnxManager, {{"control", "2/0/1"}, {"state", "2/0/2"}, {"stop", "2/0/3"}});
    records.provider(kRemoteProvider, "AnimeoRemote", kAnimeoManager, {{"oid", "remote <9>"}});
    records.enginery(kKnxSensor, "TemperatureSensor", {kKnxSensorProvider});
    records.enginery(kModbusSensor, "TemperatureSensor", {kModbusProvider});
    // Without a provider there is no address to show, which gives the placeholder row in
    // climateAddress_data().
    records.enginery(kBareSensor, "TemperatureSensor");
    records.enginery(kColdMeter, "ColdWaterMeter").enginery(kHotMeter, "HotWaterMeter");
    // One name carries markup and the other is null: the first shows that a list label leaves the
    // text alone, the second that a missing name stays empty and isn't replaced.
    records.named(kColdMeter, QStringLiteral("Kitchen <tap>")).named(kHotMeter, QString());
    records.enginery(kBlind, "Blind", {kMotorProvider}).enginery(kCurtain, "Curtain", {kRemoteProvider});
    const QJsonArray onlyS{QJsonObject{{"signature", "S"}}};
    // The two states are described unevenly on purpose: "on" has a colour but no title and falls
    // back to "Button On", while "off" has both and reads "Idle".
    records.enginery(kButton, "Button", {},
                     {{"title", "<i>x"}, {"surfaces", onlyS}, {"on", QJsonObject{{"color", "#ff0000"}}},
                      {"off", QJsonObject{{"title", "Idle"}, {"color", "#0000ff"}}}});
    records.enginery(kDashboard, "Dashboard", {}, {{"title", "Energy"}, {"url", "http://127.0.0.1:9/x"}});
    // Differs from the record's title "Energy", so the test can tell that the balloon shows the
    // project name.
    records.named(kDashboard, QStringLiteral("Energy board"));
    // The hideLabel flag makes this the one generic device whose balloon stays away even on a full
    // page.
    records.enginery(kPortal, "Portal", {}, {{"title", "Hall"}, {"locationID", kLocation}, {"hideLabel", true}});
    records.enginery(kRegulator, "Regulator", {}, {{"title", "Fan"}, {"surfaces", onlyS}, {"min", 0}, {"max", 100}});
    // The first mode has a title and a colour. The second has a name only, so its balloon has to
    // fall back to the name and to the subsystem's colour.
    const QJsonArray modes{QJsonObject{{"name", "eco"}, {"title", "Eco"}, {"color", "#00ff00"}},
                           QJsonObject{{"name", "boost"}}};
    // Has no title, so its balloon shows "id:14" built from the device id.
    records.enginery(kSelector, "Selector", {}, {{"surfaces", onlyS}, {"modes", modes}});
    // The first metric is both labelable and trendable, the second neither. So the balloon shows
    // one row out of two, and the click finds one metric to chart.
    const QJsonArray metrics{
        QJsonObject{{"name", "t"}, {"title", "Temperature"}, {"units", "C"}, {"labelable", true}, {"trendable", true}},
        QJsonObject{{"name", "hidden"}, {"title", "Hidden"}}};
    // The fill colour is set here because indicatorRows() compares the balloon's colour with that
    // of the 'S' surface.
    records.enginery(kIndicator, "Indicator", {},
                     {{"title", "Meter"}, {"surfaces", QJsonArray{QJsonObject{{"signature", "S"}, {"fillColor", "#123456"}}}},
                      {"metrics", metrics}});
    // Labelable, so a balloon can be shown and clicked, but not trendable, so the click has no
    // graph to open.
    records.enginery(kBareIndicator, "Indicator", {},
                     {{"title", "Bare"}, {"surfaces", onlyS},
                      {"metrics", QJsonArray{QJsonObject{{"name", "n"}, {"labelable", true}}}}});
    records.enginery(kValve, "InflowAirValve").enginery(kFan, "InflowDuctFan").enginery(kFilter, "InflowAirFilter");
    // Membership comes from this list: the valve and the fan belong to the first unit, the filter
    // to the second. unitAndMembers() relies on the filter staying hidden while the first unit is
    // full screen.
    records.enginery(kUnit, "VentilationUnit", {}, {{"engineries", QJsonArray{kValve, kFan}}});
    records.enginery(kSecondUnit, "VentilationUnit", {}, {{"engineries", QJsonArray{kFilter}}});
    records.named(kUnit, QStringLiteral("Plant")).named(kValve, QStringLiteral("Supply damper"));
    // An empty name moves the type's caption into the caption line. The named unit and valve above
    // show their own name there and the type's caption below it.
    records.named(kSecondUnit, QString()).named(kFan, QString());
    records.subsystem(30, "Climate", kLocation, {kKnxSensor, kModbusSensor, kBareSensor});
    records.subsystem(31, "Water", kLocation, {kColdMeter, kHotMeter});
    records.subsystem(32, "Shading", kLocation, {kBlind, kCurtain});
    records.subsystem(33, "Generics", kLocation, {kButton, kDashboard, kPortal, kRegulator, kSelector, kIndicator, kBareIndicator});
    records.subsystem(34, "Air", kLocation, {kUnit, kValve, kFan, kSecondUnit, kFilter});

    QJsonArray surfaces;
    QJsonArray labels;
    QJsonArray placedDevices;
    // Lays the devices out six to a row at a pitch of 60, as boxes 40 wide, so neighbours are 20
    // apart and don't overlap. The button is at slot 7: 7 % 6 = 1 gives x = 60 - 150 = -90, and 7
    // / 6 = 1 gives y = 60 - 60 = 0. The label is anchored at the middle of the top face, here
    // (-70, 20, 40).
    int slot = 0;
    for (int dev : kDevices) {
        const float x = float(slot % 6) * 60.0f - 150.0f;
        const float y = float(slot / 6) * 60.0f - 60.0f;
        ++slot;
        surfaces.append(enginerySurface(dev, 'S', {boxSubsurface({x, y, 0}, {x + 40, y + 40, 40})}));
        labels.append(label(dev, {x + 20, y + 20, 40}));
        placedDevices.append(device(dev));
    }
    m_project.model(model(10, {}, {}, surfaces, labels));
    m_project.location(location(kLocation, "Office", {view("front", {0, -800, 400}, {0, 0, 0}, {placed(10)})},
                                {locationModel(10, {}, placedDevices)}));
    m_project.classes([](L::Entities::EntityFactory& factory) {
        // The register functions fill a real and a simulated factory in one call. The simulated
        // one is only a local that ends with the lambda, so the project builds its entities from
        // the factory passed in.
        L::Entities::EntityFactory simulated(L::Entities::FactorySide::Simulated);
        L::Entities::registerClimateEntities(factory, simulated);
        L::Entities::registerSecurityEntities(factory, simulated);
        L::Entities::registerShadingEntities(factory, simulated);
        L::Entities::registerGenericEntities(factory, simulated);
        L::Entities::registerVentilationEntities(factory, simulated);
        L::Entities::registerHardwareEntities(factory, simulated);
    });
    m_project.build();
    for (int dev : kDevices)
        entity(dev)->invalidateAccessRights(false);
    // The session has to show the project before the scene is created on it.
    QVERIFY(showInSession(m_project, kProjectId));

    m_scene = createScene();
    QVERIFY(m_scene);
    m_scene->setSize(QSizeF(1280, 800));
    // The area is declared while the scene is still empty, so it is already in place when
    // setProject() brings in the models and their controls.
    m_area = declareLabelsArea(m_scene.get());
    QVERIFY(m_area);
    m_scene->setProject(m_project.project());
    // Loading goes on after setProject() returns. The wait ends when the one model is in, the
    // location is current and the camera has stopped; the last keeps a moving view from disturbing
    // the label checks.
    QVERIFY(QTest::qWaitFor([&] { return m_scene->models().size() == 1 && m_scene->curLocId() == kLocation && !m_scene->animated(); },
                            10000));
    // Later code uses these controls without a null check, init() among them, so a missing one has
    // to stop the run here. The message is the device id.
    for (int dev : kDevices)
        QVERIFY2(control(dev), qPrintable(QString::number(dev)));
    presentAll(*m_scene);
    GetCoreOptions()->setLabelsOnAllLevels(true);
}

void tst_FamilyLabels::cleanupTestCase()
{
    host()->setContextProperty(QStringLiteral("dynBarsContainer"), QVariant());
    // The area goes before the scene, since its label controls refer to the scene's controls.
    // Objects that were only marked for deletion are then destroyed by the flush, while the host
    // still exists.
    delete m_area;
    m_scene.reset();
    flushDeletions();
}

void tst_FamilyLabels::init()
{
    // Runs before each test and each data row. A failed check leaves its test at once and skips
    // any restoring at the end, so the shared options are put back here and not left to the tests.
    GetCoreOptions()->setClimateFilter(ClimateFilter::Temperature);
    GetCoreOptions()->setShadingFilter(ShadingFilter::State);
    GetCoreOptions()->setIgnoreLabelable(false);
    // -1 means that no unit is selected, in which case the unit balloons aren't narrowed down to
    // one.
    GetSessionSettings()->setSelectedVentUnit(-1);
    qobject_cast<C::VentilationUnitControl*>(control(kUnit))->setFullScreenMode(false);
    // With the five bars collapsed a test starts without balloons, and moving a bar to full page
    // makes new ones.
    for (D::Enum type : {D::Climate, D::Water, D::Shading, D::Generics, D::Air})
        bar(type)->setState(State::COLLAPSED);
}

// The program's registration puts each label control on its rows; the editor keeps none.
void tst_FamilyLabels::makers()
{
    using T = Zir::EngineryType;
    // Walks the enum by number with both ends included, so it depends on the order of the
    // enumerators. A device type added between these two without a label maker fails here.
    for (int type = T::ElectricAirHeater; type <= T::CapillaryThermostat; ++type)
        QVERIFY(E::hasLabelControlMaker(T::Enum(type)));
    QVERIFY(!E::hasLabelControlMaker(T::Editor));
    QVERIFY(!E::hasLabelControlMaker(T::InflowAirPipe));
    // The bars are collapsed at this point, so these lines also show that the label controls exist
    // before any balloon does.
    QVERIFY(qobject_cast<E::ClimateLabelControl*>(labelControl(kKnxSensor)));
    QVERIFY(qobject_cast<E::WaterLabelControl*>(labelControl(kHotMeter)));
    QVERIFY(qobject_cast<E::ShadingLabelControl*>(labelControl(kBlind)));
    QVERIFY(qobject_cast<E::ButtonLabelControl*>(labelControl(kButton)));
    QVERIFY(qobject_cast<E::DashboardLabelControl*>(labelControl(kDashboard)));
    QVERIFY(qobject_cast<E::PortalLabelControl*>(labelControl(kPortal)));
    QVERIFY(qobject_cast<E::RegulatorLabelControl*>(labelControl(kRegulator)));
    QVERIFY(qobject_cast<E::SelectorLabelControl*>(labelControl(kSelector)));
    QVERIFY(qobject_cast<E::IndicatorLabelControl*>(labelControl(kIndicator)));
    QVERIFY(qobject_cast<E::VentilationUnitLabelControl*>(labelControl(kUnit)));
    QVERIFY(qobject_cast<E::AirLabelControl*>(labelControl(kValve)));
}

// The families whose balloons depend on the bar alone. Generic and air balloons have further
// conditions and are tested separately.
void tst_FamilyLabels::fullPageOnly_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("device");
    QTest::newRow("climate") << int(D::Climate) << kKnxSensor;
    QTest::newRow("water") << int(D::Water) << kColdMeter;
    QTest::newRow("shading") << int(D::Shading) << kBlind;
}

// Shown while the bar is full page, whether or not it is visible; expanded shows none.
void tst_FamilyLabels::fullPageOnly()
{
    QFETCH(int, type);
    QFETCH(int, device);
    State* state = bar(D::Enum(type));
    QVERIFY(!shown(device));
    state->setState(State::EXPANDED);
    QVERIFY(!shown(device));
    // The second argument is the bar's visibility. A hidden full-page bar is enough for these
    // families, whereas the ventilation unit in unitAndMembers() needs a visible one.
    state->set(State::MONOPOLY, false);
    QVERIFY(shown(device));
    state->set(State::MONOPOLY, true);
    QVERIFY(shown(device));
    state->setState(State::COLLAPSED);
    QVERIFY(!shown(device));
}

void tst_FamilyLabels::climateTemperature()
{
    fullPage(D::Climate);
    // The raw value is in hundredths of a kelvin: 29465 - 27315 = 2150, which is 21.50 degrees
    // Celsius. The balloon shows one decimal and writes the plus sign.
    deliverTo(kKnxSensor, Cls::TemperatureSensor_Temperature, R::createAtom(quint16(29465)));
    QCOMPARE(text(kKnxSensor), QStringLiteral("<b>+21.5</b>\u00B0C"));
    QCOMPARE(optional(kKnxSensor), QString());
    // Every shown change, a preliminary one included.
    LightTest::deliverState(manager(), kKnxSensor, Cls::TemperatureSensor_Temperature, R::createAtom(quint16(26315)), true);
    // 26315 - 27315 = -1000, hence -10.0.
    QCOMPARE(text(kKnxSensor), QStringLiteral("<b>-10.0</b>\u00B0C"));
    // The value itself would be exactly zero degrees. The dash shows that the invalid flag decides
    // and that the number under it isn't displayed.
    deliverTo(kKnxSensor, Cls::TemperatureSensor_Temperature, R::createAtom(quint16(27315)), false);
    QCOMPARE(text(kKnxSensor), QStringLiteral("-"));
}

void tst_FamilyLabels::climateAddress_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("bus");
    // The expected texts are escaped because this balloon renders rich text: "<7>" from the record
    // would otherwise be taken for a tag and vanish.
    QTest::newRow("KNX provider: its state, the KNX bus") << kKnxSensor << "3/1/&lt;7&gt;" << "KNX &lt;1&gt;";
    QTest::newRow("Modbus provider: its device, the Modbus bus") << kModbusSensor << "17" << "RS-485 &amp; 2";
    // The optional line keeps what it had: the temperature view's empty text.
    QTest::newRow("no provider") << kBareSensor << "---" << "";
}

// The filter switches every shown sensor at once, and back.
void tst_FamilyLabels::climateAddress()
{
    QFETCH(int, device);
    QFETCH(QString, value);
    QFETCH(QString, bus);
    fullPage(D::Climate);
    // Gives the sensor a known reading first, so that the return from the address view can be
    // checked against it: 29315 - 27315 = 2000, or +20.0.
    deliverTo(device, Cls::TemperatureSensor_Temperature, R::createAtom(quint16(29315)));
    QCOMPARE(text(device), QStringLiteral("<b>+20.0</b>\u00B0C"));
    // Nothing is delivered between the switch and the check, so the new text has to come from the
    // filter change itself.
    GetCoreOptions()->setClimateFilter(ClimateFilter::Address);
    QCOMPARE(text(device), value);
    QCOMPARE(optional(device), bus);
    GetCoreOptions()->setClimateFilter(ClimateFilter::Temperature);
    QCOMPARE(text(device), QStringLiteral("<b>+20.0</b>\u00B0C"));
    // The bus line belongs to the address view and has to be cleared on the way back, or it would
    // stand under the temperature.
    QCOMPARE(optional(device), QString());
}

void tst_FamilyLabels::water()
{
    fullPage(D::Water);
    const L::Skin* skin = E::skinSettings();
    QVERIFY(skin);
    QJsonObject cold = list(kColdMeter);
    QCOMPARE(cold.value("caption").toString(), lang("waterMeterLabelColdCaption"));
    // The project name as it is: a list label shows plain text.
    QCOMPARE(cold.value("name").toString(), QStringLiteral("Kitchen <tap>"));
    QCOMPARE(property(kColdMeter, "capColor").value<QColor>(), skin->water().waterMeterColdFill);
    QCOMPARE(property(kHotMeter, "capColor").value<QColor>(), skin->water().waterMeterHotFill);
    QCOMPARE(list(kHotMeter).value("name").toString(), QString());
    // A pattern with a place for the number, filled in below with arg().
    const QString count = lang("waterMeterVolumeCount");
    // Holds only while no volume has reached the cold meter, so it comes before the first
    // delivery. The third field, the state, stays empty for a meter.
    QCOMPARE(rows(kColdMeter), QStringList{lang("waterMeterVolumeName") + "|---|"});
    deliverTo(kColdMeter, Cls::ColdWaterMeter_Volume, R::createAtom(quint32(560)));
    QCOMPARE(rows(kColdMeter), QStringList{lang("waterMeterVolumeName") + "|" + count.arg("560") + "|"});
    // Large volumes go to six significant digits, so 31415926 turns into 3.14159e+07. A smaller
    // one such as 560 is shown in full.
    deliverTo(kColdMeter, Cls::ColdWaterMeter_Volume, R::createAtom(quint32(31415926)));
    QCOMPARE(rows(kColdMeter), QStringList{lang("waterMeterVolumeName") + "|" + count.arg("3.14159e+07") + "|"});
    // The item itself carries the rows.
    QCOMPARE(property(kColdMeter, "value").toMap().value("properties").toList().size(), 1);
}

void tst_FamilyLabels::shadingState()
{
    fullPage(D::Shading);
    // Levels are in hundredths of a percent and angles in hundredths of a degree: 5000 gives 50%
    // and -4500 gives -45.
    deliver(kBlind, "positionLevel", R::createAtom(quint16(5000)));
    deliver(kBlind, "motion", new R::EnumData<R::MotionShadingState::Enum>(R::MotionShadingState::Stopped, QString()));
    deliver(kBlind, "positionAngle", R::createAtom(short(-4500)));
    QCOMPARE(text(kBlind), QStringLiteral("50%:-45\u00B0"));
    // While the blind moves, the word for the motion takes the place of the percentage; the angle
    // stays behind the colon.
    deliver(kBlind, "motion", new R::EnumData<R::MotionShadingState::Enum>(R::MotionShadingState::Opening, QString()));
    QCOMPARE(text(kBlind), lang("barShadingOpening") + QStringLiteral(":-45\u00B0"));
    // 4550 is 45.5 degrees and is rounded to 46, not cut to 45.
    deliver(kBlind, "positionAngle", R::createAtom(short(4550)));
    QCOMPARE(text(kBlind), lang("barShadingOpening") + QStringLiteral(":46\u00B0"));
    // A curtain has no angle; an invalid motion is the word itself.
    deliver(kCurtain, "positionLevel", R::createAtom(quint16(2500)));
    deliver(kCurtain, "motion", new R::EnumData<R::MotionShadingState::Enum>(R::MotionShadingState::Stopped, QString()),
            false);
    QCOMPARE(text(kCurtain), QStringLiteral("invalid"));
    // The same motion, now valid, brings up the level delivered earlier: 2500 is 25%. With no
    // angle there is no colon either.
    deliver(kCurtain, "motion", new R::EnumData<R::MotionShadingState::Enum>(R::MotionShadingState::Stopped, QString()));
    QCOMPARE(text(kCurtain), QStringLiteral("25%"));
}

void tst_FamilyLabels::shadingAddress()
{
    fullPage(D::Shading);
    GetCoreOptions()->setShadingFilter(ShadingFilter::Address);
    // Control, state and stop addresses in that order. The line breaks are real markup, while text
    // from the records is escaped, as the bus line below shows.
    QCOMPARE(text(kBlind), QStringLiteral("2/0/1<br>2/0/2<br>2/0/3"));
    QCOMPARE(optional(kBlind), QStringLiteral("KNX &lt;1&gt;"));
    QCOMPARE(text(kCurtain), QStringLiteral("remote &lt;9&gt;"));
    // The remote keeps the optional line it had.
    QCOMPARE(optional(kCurtain), QString());
    GetCoreOptions()->setShadingFilter(ShadingFilter::State);
    // This test delivers no position, so the figures depend on what came before. Only the degree
    // sign is checked, which is enough to tell the state view from the addresses.
    QVERIFY(text(kBlind).endsWith(QStringLiteral("\u00B0")));
}

// Never over a hidden one; full page shows; else the control's full-screen flag, at once.
void tst_FamilyLabels::genericVisibility()
{
    auto* button = qobject_cast<C::GenericsControl*>(control(kButton));
    auto* portal = qobject_cast<C::GenericsControl*>(control(kPortal));
    QVERIFY(button && portal);
    QVERIFY(!shown(kButton));
    // The bar is still collapsed, so the control's own flag is the only thing that can bring up
    // the balloon.
    button->setFullScreenMode(true);
    QVERIFY(shown(kButton));
    button->setFullScreenMode(false);
    QVERIFY(!shown(kButton));
    fullPage(D::Generics);
    for (int dev : {kButton, kDashboard, kRegulator, kSelector, kIndicator})
        QVERIFY2(shown(dev), qPrintable(QString::number(dev)));
    QVERIFY(!shown(kPortal));
    // The portal now has both reasons to show, a full page and its own flag, and hideLabel still
    // outweighs them.
    portal->setFullScreenMode(true);
    QVERIFY(!shown(kPortal));
    // init() resets the full-screen flag of the ventilation unit only, so this one has to be put
    // back by hand.
    portal->setFullScreenMode(false);
}

// A generic or air balloon made over a control of another family never shows.
void tst_FamilyLabels::noLabelOverAnotherControl()
{
    // The bars are opened so that they can't be the reason for a hidden balloon; what remains is
    // the control of the wrong family.
    fullPage(D::Generics);
    fullPage(D::Climate);
    fullPage(D::Air);
    // Built directly over a temperature sensor's control, past the makers, which would never pair
    // them. The objects live on the stack and leave the area when the test returns.
    E::ButtonLabelControl button(m_area, control(kKnxSensor));
    QVERIFY(!button.calcVisible());
    E::IndicatorLabelControl indicator(m_area, control(kKnxSensor));
    QVERIFY(!indicator.calcVisible());
    E::AirLabelControl air(m_area, control(kKnxSensor));
    QVERIFY(!air.getAirControl());
    QVERIFY(!air.calcVisible());
    E::VentilationUnitLabelControl unit(m_area, control(kKnxSensor));
    QVERIFY(!unit.calcVisible());
}

void tst_FamilyLabels::genericTexts()
{
    fullPage(D::Generics);
    const L::Skin* skin = E::skinSettings();
    const QColor subsystem = skin->getColorByDuvovodaz(int(D::Generics));
    // A title with markup shows as typed.
    QCOMPARE(text(kButton), QStringLiteral("&lt;i&gt;x"));
    QCOMPARE(property(kButton, "textColor").value<QColor>(), subsystem);
    // "on" has no title in the record, so the text is the built-in one, while the colour still
    // comes from the record.
    deliverGeneric(kButton, Cls::Button_On, true);
    QCOMPARE(optional(kButton), QStringLiteral("Button On"));
    QCOMPARE(property(kButton, "optionalColor").value<QColor>(), QColor(255, 0, 0));
    deliverGeneric(kButton, Cls::Button_On, false);
    QCOMPARE(optional(kButton), QStringLiteral("Idle"));
    QCOMPARE(property(kButton, "optionalColor").value<QColor>(), QColor(0, 0, 255));
    // An invalid value isn't read as off: "Idle" goes away and the line is empty.
    deliverGeneric(kButton, Cls::Button_On, false, QString(), false);
    QCOMPARE(optional(kButton), QString());

    QCOMPARE(text(kDashboard), QStringLiteral("Energy board"));
    // The regulator shows the level with its decimals as delivered, unlike the indicator, which
    // shortens 3.14159 to 3.14.
    deliverGeneric(kRegulator, Cls::Regulator_Level, 12.345);
    QCOMPARE(text(kRegulator), QStringLiteral("Fan"));
    QCOMPARE(optional(kRegulator), QStringLiteral("12.345"));

    QCOMPARE(text(kSelector), QStringLiteral("id:%1").arg(kSelector));
    deliverGeneric(kSelector, Cls::Selector_Mode, QStringLiteral("eco"));
    QCOMPARE(optional(kSelector), QStringLiteral("Eco"));
    QCOMPARE(property(kSelector, "optionalColor").value<QColor>(), QColor(0, 255, 0));
    // With neither title nor colour in the mode, the text is the mode's name and the colour that
    // of the subsystem. The green of "eco" must not stay behind.
    deliverGeneric(kSelector, Cls::Selector_Mode, QStringLiteral("boost"));
    QCOMPARE(optional(kSelector), QStringLiteral("boost"));
    QCOMPARE(property(kSelector, "optionalColor").value<QColor>(), subsystem);
    // No description: empty, in the colour it had.
    deliverGeneric(kSelector, Cls::Selector_Mode, QStringLiteral("night"));
    QCOMPARE(optional(kSelector), QString());
    QCOMPARE(property(kSelector, "optionalColor").value<QColor>(), subsystem);
}

void tst_FamilyLabels::indicatorRows()
{
    fullPage(D::Generics);
    deliverGeneric(kIndicator, Cls::Indicator_Metrics, 3.14159, QStringLiteral("t"));
    // A value alone doesn't earn a row: this metric isn't labelable and has to stay out until the
    // option below is switched.
    deliverGeneric(kIndicator, Cls::Indicator_Metrics, 7, QStringLiteral("hidden"));
    auto* made = qobject_cast<E::DadodParamsLabelControl*>(labelControl(kIndicator));
    QVERIFY(made && made->label());
    // The rows may be filled a little after the delivery, so this check polls. The later ones
    // compare at once, because switching the option refills the rows directly.
    QTRY_COMPARE(made->properties().size(), 1);
    QJsonObject row = made->properties().at(0).toObject();
    QCOMPARE(row.value("title").toString(), QStringLiteral("Temperature"));
    QCOMPARE(row.value("value").toString(), QStringLiteral("3.14"));
    QCOMPARE(row.value("units").toString(), QStringLiteral("C"));
    QCOMPARE(made->caption(), QStringLiteral("Meter"));
    // The default colour is the control's 'S' surface.
    QCOMPARE(made->color(), control(kIndicator)->surface('S')->fillColor);
    // With the option on, the second metric joins in and the count goes from 1 to 2; switching it
    // off takes the row away again.
    GetCoreOptions()->setIgnoreLabelable(true);
    QCOMPARE(made->properties().size(), 2);
    GetCoreOptions()->setIgnoreLabelable(false);
    QCOMPARE(made->properties().size(), 1);
}

// A click gives each charted metric's assistant its texts and opens the graphs on the first.
void tst_FamilyLabels::indicatorClick()
{
    fullPage(D::Generics);
    E::DadodLabelControl* made = labelControl(kIndicator);
    QVERIFY(made && made->label());
    // The click is raised by name on the QML item. invokeMethod() returns false if the item has no
    // such signal, so a renamed one fails here and not in the search for the bar.
    QVERIFY(QMetaObject::invokeMethod(made->label(), "clicked"));
    const QList<E::ModalBar*> bars = LightTestSupport::barsNamed(mainWindow()->contentItem(), "dynamicGraphsBar");
    QCOMPARE(bars.size(), 1);
    QCOMPARE(bars[0]->property("captionPrefix").toString(), entity(kIndicator)->name());
    auto* indicator = qobject_cast<L::Entities::IndicatorObject*>(entity(kIndicator));
    QVERIFY(indicator);
    // Two metrics are described but only the trendable one gets an assistant manager.
    QCOMPARE(int(indicator->assistantMgrs().size()), 1);
    // The owner keeps its assistant: the one the bar shows.
    L::Entities::ChartAssistant* assistant = indicator->assistantMgrs()[0]->assistant(made);
    QVERIFY(assistant);
    QCOMPARE(assistant->name(), indicator->record()->entityName());
    QCOMPARE(assistant->type(), QString());
    // The metric's title and units joined by a comma.
    QCOMPARE(assistant->param(), QStringLiteral("Temperature, C"));
    // The bar has to be gone before the second half, which checks that no bar of this name is
    // open.
    QVERIFY(LightTestSupport::closeBar(bars[0]));
    // Without a charted metric a click opens nothing.
    E::DadodLabelControl* bare = labelControl(kBareIndicator);
    QVERIFY(bare && bare->label());
    QVERIFY(QMetaObject::invokeMethod(bare->label(), "clicked"));
    QVERIFY(LightTestSupport::barsNamed(mainWindow()->contentItem(), "dynamicGraphsBar").isEmpty());
}

// The unit while the bar is visible and full page and the unit selected or none; its members in
// its place while it is full screen.
void tst_FamilyLabels::unitAndMembers()
{
    auto* unit = qobject_cast<C::VentilationUnitControl*>(control(kUnit));
    QVERIFY(unit);
    bar(D::Air)->setState(State::EXPANDED);
    QVERIFY(!shown(kUnit));
    // Full page but not visible isn't enough for a unit, in contrast to the climate, water and
    // shading balloons.
    bar(D::Air)->set(State::MONOPOLY, false);
    QVERIFY(!shown(kUnit));
    // No unit is selected yet, so both show at once.
    bar(D::Air)->set(State::MONOPOLY, true);
    QVERIFY(shown(kUnit) && shown(kSecondUnit));
    QCOMPARE(property(kUnit, "capColor").value<QColor>(), QColor(155, 117, 255));
    QCOMPARE(list(kUnit).value("caption").toString(), QStringLiteral("Plant"));
    QCOMPARE(list(kUnit).value("name").toString(), lang("engineryVentilationUnitCaption"));
    QCOMPARE(list(kSecondUnit).value("caption").toString(), lang("engineryVentilationUnitCaption"));
    // Selecting one unit hides the other straight away; the members stay hidden because the unit
    // isn't full screen.
    GetSessionSettings()->setSelectedVentUnit(kUnit);
    QVERIFY(shown(kUnit) && !shown(kSecondUnit));
    QVERIFY(!shown(kValve) && !shown(kFan));
    // The unit's balloon gives way to those of its members. The filter belongs to the other unit
    // and doesn't appear.
    unit->setFullScreenMode(true);
    QVERIFY(!shown(kUnit));
    QVERIFY(shown(kValve) && shown(kFan) && !shown(kFilter));
    unit->setFullScreenMode(false);
    QVERIFY(shown(kUnit) && !shown(kValve));
}

// The fan has to be without a delivered state when this starts, because its empty row list is
// checked before the first delivery.
void tst_FamilyLabels::memberRows()
{
    // Both steps are needed for the members to appear: a visible full-page bar and the unit in
    // full screen.
    bar(D::Air)->set(State::MONOPOLY, true);
    qobject_cast<C::VentilationUnitControl*>(control(kUnit))->setFullScreenMode(true);
    QVERIFY(shown(kValve) && shown(kFan));
    const L::Skin* skin = E::skinSettings();
    QCOMPARE(list(kValve).value("caption").toString(), QStringLiteral("Supply damper"));
    QCOMPARE(list(kValve).value("name").toString(), lang("engineryAirValveInflowCaption"));
    QCOMPARE(property(kValve, "capColor").value<QColor>(), skin->air().inFlow);
    // The fan has no name of its own, so its type's caption moves up and the name line is empty.
    QCOMPARE(list(kFan).value("caption").toString(), lang("engineryDuctFanInFlowCaption"));
    QCOMPARE(list(kFan).value("name").toString(), QString());
    const QString state = lang("engineryAirValveStateCaption") + "|";
    deliver(kValve, "motion", new R::EnumData<R::MotionFlapState::Enum>(R::MotionFlapState::Stopped, QString()));
    // A stopped valve at level 0 counts as opened and is marked good, with no row for the level.
    deliver(kValve, "positionLevel", R::createAtom(quint16(0)));
    QCOMPARE(rows(kValve), QStringList{state + lang("engineryAirValveStateOpened") + "|good"});
    // Stopped halfway, it is neither opened nor closed: the state reads stopped without a mark,
    // and a second row gives 5000 as 50%.
    deliver(kValve, "positionLevel", R::createAtom(quint16(5000)));
    QCOMPARE(rows(kValve), QStringList({state + lang("engineryAirValveStateStopped") + "|",
                                        lang("engineryAirValvePositionLevelCaption") + "|50%|"}));
    // A fan of which only its state is valid: the header and one row.
    QCOMPARE(rows(kFan), QStringList());
    deliver(kFan, "on", R::createAtom(true));
    QCOMPARE(rows(kFan), QStringList{lang("engineryDuctFanStateCaption") + "|" + lang("engineryDuctFanStateOn") + "|good"});
}

// A language change rebuilds the rows; the header keeps the text it was made with.
void tst_FamilyLabels::memberRowsFollowTheLanguage()
{
    bar(D::Air)->set(State::MONOPOLY, true);
    qobject_cast<C::VentilationUnitControl*>(control(kUnit))->setFullScreenMode(true);
    // Delivered again so that this test has a row to translate even when it is run by itself.
    deliver(kFan, "on", R::createAtom(true));
    const QString caption = list(kFan).value("caption").toString();
    const QString english = rows(kFan).value(0);
    // The pack first (showing its keys), then the signal the balloons refill on.
    E::MessageController* pack = E::MessageController::m_current;
    QVERIFY(pack);
    // The second argument makes the pack return its keys as texts, which stands in for another
    // language. Setting the pack doesn't refill the balloons here, so the signal is sent by hand
    // afterwards; the other way round they would refill with the old texts.
    pack->setLanguage(QStringLiteral("en"), true);
    emit GetCoreOptions()->languageChanged();
    const QString keys = lang("engineryDuctFanStateCaption") + "|" + lang("engineryDuctFanStateOn") + "|good";
    // Makes sure that the switch changed the texts at all. If both were equal, the comparison
    // after it would pass without any refill.
    QVERIFY(keys != english);
    QCOMPARE(rows(kFan), QStringList{keys});
    QCOMPARE(list(kFan).value("caption").toString(), caption);
    // The pack is shared by the whole run, so its real texts have to come back before the next
    // test.
    pack->setLanguage(QStringLiteral("en"), false);
    emit GetCoreOptions()->languageChanged();
    QCOMPARE(rows(kFan), QStringList{english});
}

void tst_FamilyLabels::rebuildWhileShown()
{
    fullPage(D::Climate);
    fullPage(D::Shading);
    fullPage(D::Generics);
    QVERIFY(shown(kKnxSensor) && shown(kBlind) && shown(kIndicator));
    // Called by name through the meta-object, as though the scene's models had changed, while
    // balloons of three families are on show.
    QVERIFY(QMetaObject::invokeMethod(m_area, "modelsChanged"));
    presentAll(*m_scene);
    // Destroys the old labels that are waiting for deletion, so the checks below can only meet the
    // new ones.
    flushDeletions();
    QVERIFY(shown(kKnxSensor) && shown(kBlind) && shown(kIndicator));
    // The new labels follow the channels; the old ones are gone with their connections.
    deliverTo(kKnxSensor, Cls::TemperatureSensor_Temperature, R::createAtom(quint16(29465)));
    QCOMPARE(text(kKnxSensor), QStringLiteral("<b>+21.5</b>\u00B0C"));
}

int main(int argc, char** argv)
{
    // Passes a factory and not a finished object, so the runner decides when the test and its
    // project are built.
    return BelvoSceneTest::runSceneTest(argc, argv, [] { return std::make_unique<tst_FamilyLabels>(); });
}

#include "tst_familylabels.moc"

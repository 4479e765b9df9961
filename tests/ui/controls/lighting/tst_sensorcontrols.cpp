// The light and presence sensors' scene controls over real sensors of a small project on the
// recording session manager, in the program's engine host: the page each is drawn on and whether
// it acts alone, a tap in each work state (the sensor, its lighting area or the DALI group), the
// hold that opens the entity inspector, the animated flag that follows the on channel, the
// colours at given blink-clock times, and the surfaces each control takes.
#include "ui/scene/support/SceneHost.h"
#include "ui/controls/lighting/support/LightItems.h"

#include "entities/lighting/LightFixture.h"
#include "entities/registry/DaliLights.h"
#include "entities/registry/GenericEntities.h"
#include "entities/registry/RegistryProject.h"
#include "support/MeshJson.h"
#include "support/RecordingNavoManager.h"

#include "app/channels/IStoredChannelProp.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/dali/ZirConfigurator.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/tiers/EngineryObject.h"
#include "entities/lighting/LightingEntities.h"
#include "entities/lighting/live/ISensorObject.h"
#include "entities/lighting/live/LightSensorObject.h"
#include "entities/lighting/live/LightingAreaObject.h"
#include "entities/lighting/live/PresenceSensorObject.h"
#include "model/Root.h"
#include "packets/classid/ClassId.h"
#include "packets/holders/AtomData.h"
#include "packets/items/ActionMode.h"
#include "packets/items/SynItem.h"
#include "sync/variables/VariableManager.h"
#include "ui/controls/lighting/LightSensorControl.h"
#include "ui/controls/lighting/LightingAreaControl.h"
#include "ui/controls/lighting/PresenceSensorControl.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/DadodPrivate.h"
#include "ui/scene/controls/ControlMakers.h"
#include "ui/scene/models/DadodModel.h"
#include "ui/scene/render/RenderGlobals.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/root/DuvovodazState.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinSettings.h"

#include <QJsonDocument>
#include <QMutexLocker>
#include <QPointer>
#include <QQmlAbstractUrlInterceptor>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace E = Vesk::Orvel::Engine;
namespace C = Vesk::Orvel::Engine::Controls;
namespace Entities = Vesk::Orvel::Logic::Entities;
namespace R = Vesk::Orvel::Rozodu;
using Vesk::Orvel::GetCoreOptions;
using Vesk::Orvel::IStoredChannelProp;
using Vesk::Orvel::Logic::ZirConfigurator;
using Cls = Vesk::Orvel::Rozodu::ClassId;
using State = Vesk::Orvel::Engine::DuvovodazState;
using BelvoTest::boxSubsurface;

// The entity inspector of the stand-in inspector bar: which device it was asked to select, and
// the bar it sits in, which the test takes away again.
class InspectorProbe : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    Q_INVOKABLE void selectByData(const QString& type, int id)
    {
        selections << QStringLiteral("%1 %2").arg(type).arg(id);
        bars << parent();
    }
    static QStringList selections;
    static QList<QPointer<QObject>> bars;
};
QStringList InspectorProbe::selections;
QList<QPointer<QObject>> InspectorProbe::bars;

namespace {

const QUrl kInspectorBar(QStringLiteral("qrc:/Classic/Common/Bars/EntityInspector/EntityInspectorModalBar.qml"));
const QUrl kInspectorStandIn(QStringLiteral("qrc:/sensorcontrols/InspectorStandIn.qml"));

// Serves the stand-in for the program's inspector bar and hands every other address to the
// interceptor the host already had.
class InspectorRedirect : public QQmlAbstractUrlInterceptor
{
public:
    explicit InspectorRedirect(QQmlAbstractUrlInterceptor* next)
        : m_next(next)
    {
    }
    QUrl intercept(const QUrl& url, DataType type) override
    {
        if (url == kInspectorBar)
            return kInspectorStandIn;
        return m_next ? m_next->intercept(url, type) : url;
    }
    QQmlAbstractUrlInterceptor* next() const { return m_next; }

private:
    QQmlAbstractUrlInterceptor* m_next;
};

// Devices: 1 a light sensor (two painted surfaces and a click surface), 2 a presence sensor,
// both on DALI sensor providers, which have no lighting aspect; 3 a light sensor whose first
// provider is a DALI dimmer (with the lighting aspect and its groups unit); 4 a light sensor
// with only a click surface; 20 a lighting area.
constexpr int kLight = 1;
constexpr int kPresence = 2;
constexpr int kOnDimmer = 3;
constexpr int kBare = 4;
constexpr int kArea = 20;
constexpr int kDimmerProvider = 32;

QJsonObject surfaceOf(int device, char signature, float x)
{
    return QJsonObject{{"DeviceId", device},
                       {"Signature", QString(QChar::fromLatin1(signature))},
                       {"subsurfaces", QJsonArray{boxSubsurface({x, 0, 0}, {x + 1, 1, 1})}}};
}

// The live classes as the program registers them, the registry tests' DALI providers, and the
// generic classes under every other name.
std::unique_ptr<Entities::EntityFactory> makeFactory()
{
    auto live = std::make_unique<Entities::EntityFactory>(Entities::FactorySide::Live);
    Entities::EntityFactory simulated(Entities::FactorySide::Simulated);
    Entities::registerLightingEntities(*live, simulated);
    RegistryTest::addDaliClasses(*live);
    RegistryTest::addGenericClasses(*live);
    return live;
}

// The project's registry over the recording manager and its one scene model in a scene item,
// as an installed build leaves them; the area's row makes the first area control, which the
// program does not register yet.
class Site
{
public:
    explicit Site(const Entities::EntityFactory& factory)
    {
        RegistryTest::ProjectJson json;
        json.provider(31, "DaliLightSensor", 7)
            .provider(kDimmerProvider, "DaliDimmer", 7)
            .provider(33, "DaliPresenceSensor", 7)
            .enginery(kLight, "LightSensor", {31})
            .enginery(kPresence, "PresenceSensor", {33})
            .enginery(kOnDimmer, "LightSensor", {kDimmerProvider})
            .enginery(kBare, "LightSensor")
            .enginery(kArea, "LightingArea", {31, 33});
        const QJsonArray surfaces{surfaceOf(kLight, 'S', 0), surfaceOf(kLight, 'C', 2), surfaceOf(kLight, 'S', 4),
                                  surfaceOf(kPresence, 'S', 6), surfaceOf(kOnDimmer, 'S', 8),
                                  surfaceOf(kBare, 'C', 10),    surfaceOf(kArea, 'S', 14)};
        const QJsonObject model{{"id", 1},          {"constructions", QJsonArray()}, {"navigations", QJsonArray()},
                                {"engineries", surfaces}, {"labels", QJsonArray()}};
        root = json.root();
        root->loadEntity(QJsonDocument(QJsonObject{{"models", QJsonArray{model}}}).toJson(QJsonDocument::Compact),
                         Vesk::Orvel::Zir::EntityType::Model);
        manager = std::make_unique<BelvoTest::RecordingNavoManager>(true);
        registry = QSharedPointer<Entities::OVLEntities>::create(manager.get(), nullptr, nullptr, 1, factory);
        RegistryTest::build(*registry, root);
        // Full rights on every device, as a source without sign-in gives them.
        for (const auto& enginery : registry->engineries()) {
            enginery->invalidateAccessRights(false);
            enginery->invalidateAccessRights(-1);
        }
        // The dimmer is known to be outside DALI group 3.
        auto* grouped = dynamic_cast<RegistryTest::DaliLightingUnits*>(registry->getProvider(kDimmerProvider).data());
        Q_ASSERT(grouped);
        grouped->set_groups({{3, false}});
        E::DadodModels models;
        for (const auto& record : root->models())
            models.push_back(std::make_shared<E::DadodModel>(record.constData(), registry));
        item = std::make_unique<E::Dadod>();
        E::DadodPrivate* d = E::DadodPrivate::get(item.get());
        d->setProject(nullptr);
        d->setModels(models);
    }

    ~Site()
    {
        // The controls point into the registry, the registry into the manager.
        item.reset();
        registry.reset();
        manager.reset();
    }

    E::DadodControl* control(int devId) const { return item->findControl(devId); }
    C::BaseSensorControl* sensor(int devId) const { return qobject_cast<C::BaseSensorControl*>(control(devId)); }
    Entities::EngineryObject* entity(int devId) const { return registry->getEnginery(devId).data(); }
    IStoredChannelProp* onOf(int devId) const
    {
        if (devId == kArea)
            return qobject_cast<Entities::LightingAreaObject*>(entity(devId))->on();
        return dynamic_cast<R::JIOVLOn*>(entity(devId))->on();
    }

    // A state item of the device's on function, as the session delivers one.
    void deliverOn(int devId, bool on, bool invalid = false)
    {
        const Cls::Enum cls = devId == kArea           ? Cls::LightingArea_On
                              : qobject_cast<C::PresenceSensorControl*>(control(devId)) ? Cls::PresenceSensor_On
                                                                                  : Cls::LightSensor_On;
        LightTest::deliverFlagged(*manager, devId, cls, R::createAtom(on), invalid ? int(R::ActionMode::invalid) : 0);
    }

    // Every command sent since the last clear, in words: "<device> on" / "<device> off" for a
    // switch (an item of the on function, or the legacy on or off variable), "groups <provider>"
    // for a DALI group change, anything else by its class.
    QStringList commands() const
    {
        QStringList out;
        for (const R::SynItem* sent : manager->synItems()) {
            const QJsonObject json = sent->save();
            const QJsonObject address = json.value("address").toObject();
            const int id = address.value("id").toInt();
            const int cls = address.value("class").toInt();
            if (cls == int(Cls::LightSensor_On) || cls == int(Cls::PresenceSensor_On) || cls == int(Cls::LightingArea_On))
                out << QStringLiteral("%1 %2").arg(id).arg(json.value("data").toObject().value("value").toBool() ? "on" : "off");
            else if (cls == int(Cls::DaliDimmer_Groups))
                out << QStringLiteral("groups %1: %2").arg(id).arg(QString::fromUtf8(
                           QJsonDocument(json.value("data").toObject().value("value").toArray()).toJson(QJsonDocument::Compact)));
            else
                out << QStringLiteral("%1 class %2").arg(id).arg(cls);
        }
        for (const auto& send : manager->variableSends) {
            for (const auto& variable : send.variables) {
                const int id = int(variable.getId() / 256u);
                const int index = int(variable.getId() % 256u);
                out << (index <= 1 ? QStringLiteral("%1 %2").arg(id).arg(index == 0 ? "on" : "off")
                                   : QStringLiteral("%1 variable %2").arg(id).arg(index));
            }
        }
        return out;
    }

    QSharedDataPointer<Vesk::Orvel::Zir::Root> root;
    std::unique_ptr<BelvoTest::RecordingNavoManager> manager;
    QSharedPointer<Entities::OVLEntities> registry;
    std::unique_ptr<E::Dadod> item;
};

State* lightingBar()
{
    return BelvoSceneTest::rootUI()->subgStates()[size_t(Vesk::Orvel::Zir::DuvovodazType::Lighting)];
}

// What the scene's repaint step calls for the Editor right.
void repaint(E::DadodControl* control)
{
    control->repaint_Editor();
}

// The colour of the sensor kind's skin keys that a row names.
struct Look
{
    QColor fill0, fill1, invisible, invalid;
    qreal thickness, pressed;
};

Look lookOf(bool presence)
{
    const auto& g = E::skinSettings()->lighting();
    if (presence)
        return {g.presenceSensorFill0, g.presenceSensorFill1, g.switchingLightInvisible, g.lightInvalid,
                g.presenceSensorBorderThickness, g.presenceSensorBorderThicknessPressed};
    return {g.lightSensorFill0, g.lightSensorFill1, g.switchingLightInvisible, g.lightInvalid,
            g.lightSensorBorderThickness, g.lightSensorBorderThicknessPressed};
}

QColor halfway(const QColor& a, const QColor& b)
{
    return QColor::fromRgbF((a.redF() + b.redF()) / 2, (a.greenF() + b.greenF()) / 2, (a.blueF() + b.blueF()) / 2,
                            (a.alphaF() + b.alphaF()) / 2);
}

bool sameColour(const QColor& a, const QColor& b)
{
    return qAbs(a.red() - b.red()) <= 1 && qAbs(a.green() - b.green()) <= 1 && qAbs(a.blue() - b.blue()) <= 1
           && qAbs(a.alpha() - b.alpha()) <= 1;
}

using LightTestSupport::argb;

} // namespace

class tst_SensorControls : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void madeForTheirRows();
    void surfaces();
    void pageAndSingleAction_data();
    void pageAndSingleAction();
    void fullScreenRepaints();
    void click_data();
    void click();
    void press_data();
    void press();
    void animatedFollowsOn_data();
    void animatedFollowsOn();
    void colours_data();
    void colours();
    void repaintUsesTheBlinkClock();

private:
    std::unique_ptr<Entities::EntityFactory> m_factory;
    std::unique_ptr<Site> m_site;
    std::unique_ptr<InspectorRedirect> m_redirect;
    bool m_interfaceV5 = true;
};

void tst_SensorControls::initTestCase()
{
    qmlRegisterType<InspectorProbe>("BelvoSensorTest", 1, 0, "InspectorProbe");
    QVERIFY(BelvoSceneTest::host());
    QVERIFY(E::skinSettings());
    m_redirect = std::make_unique<InspectorRedirect>(BelvoSceneTest::host()->urlInterceptor());
    BelvoSceneTest::host()->setUrlInterceptor(m_redirect.get());
    m_factory = makeFactory();
    // The area control is not registered by the program yet; the sensors' rows are.
    E::setControlMaker(Vesk::Orvel::Zir::EngineryType::LightingArea, [](Entities::EngineryObject* entity) -> E::DadodControl* {
        auto* area = qobject_cast<Entities::LightingAreaObject*>(entity);
        return area ? new C::LightingAreaControl(area) : nullptr;
    });
    m_interfaceV5 = GetCoreOptions()->interfaceV5();
}

void tst_SensorControls::cleanupTestCase()
{
    m_site.reset();
    E::setControlMaker(Vesk::Orvel::Zir::EngineryType::LightingArea, E::ControlMaker());
    BelvoSceneTest::host()->setUrlInterceptor(m_redirect->next());
    m_redirect.reset();
}

void tst_SensorControls::init()
{
    m_site = std::make_unique<Site>(*m_factory);
    for (int id : {kLight, kPresence, kOnDimmer, kBare})
        QVERIFY2(m_site->sensor(id), qPrintable(QString::number(id)));
    QVERIFY(m_site->control(kArea));
    lightingBar()->set(State::EXPANDED, true);
    lightingBar()->setLayer(3);
}

void tst_SensorControls::cleanup()
{
    m_site.reset();
    GetCoreOptions()->setInterfaceV5(m_interfaceV5);
    lightingBar()->set(State::EXPANDED, true);
    lightingBar()->setLayer(3);
    if (ZirConfigurator* cfg = ZirConfigurator::m_current) {
        cfg->setManagerIdx(-1);
        cfg->setLogged(false);
    }
    for (const QPointer<QObject>& bar : InspectorProbe::bars)
        delete bar.data();
    InspectorProbe::bars.clear();
    InspectorProbe::selections.clear();
}

// The program's makers build each sensor's own control over the sensor.
void tst_SensorControls::madeForTheirRows()
{
    QVERIFY(E::hasControlMaker(Vesk::Orvel::Zir::EngineryType::LightSensor));
    QVERIFY(E::hasControlMaker(Vesk::Orvel::Zir::EngineryType::PresenceSensor));
    auto* light = qobject_cast<C::LightSensorControl*>(m_site->control(kLight));
    auto* presence = qobject_cast<C::PresenceSensorControl*>(m_site->control(kPresence));
    QVERIFY(light);
    QVERIFY(presence);
    QCOMPARE(static_cast<Entities::EngineryObject*>(light->object()), m_site->entity(kLight));
    QCOMPARE(static_cast<Entities::EngineryObject*>(presence->object()), m_site->entity(kPresence));
    QVERIFY(!light->fullScreen());
    // The area that serves it collected it when the model was built.
    QCOMPARE(light->laId(), uint(kArea));
    QCOMPARE(light->group(), int(Vesk::Orvel::Zir::DuvovodazType::Lighting));
}

// The painted surfaces are the 'S' ones, which also take the clicks; the click-only surface
// takes none. Only the first is drawn without the scene's light. A sensor without an 'S'
// surface is only given its opacity.
void tst_SensorControls::surfaces()
{
    E::DadodControl* light = m_site->control(kLight);
    QCOMPARE(QVector<int>(light->renderSurfaceInds().begin(), light->renderSurfaceInds().end()), QVector<int>({0, 2}));
    QCOMPARE(QVector<int>(light->clickSurfaceInds().begin(), light->clickSurfaceInds().end()), QVector<int>({0, 2}));
    QVERIFY(!light->surfaces()[0].useLight);
    QVERIFY(light->surfaces()[2].useLight);

    E::DadodControl* bare = m_site->control(kBare);
    QVERIFY(bare->renderSurfaceInds().empty());
    QVERIFY(bare->clickSurfaceInds().empty());
    QVERIFY(bare->surfaces()[0].useLight);
    lightingBar()->set(State::MONOPOLY, true);
    lightingBar()->setLayer(4);
    const QColor before = bare->surfaces()[0].fillColor;
    qobject_cast<C::LightSensorControl*>(bare)->repaintAt(900);
    QCOMPARE(bare->ownOpacity(), 0.0f);
    QCOMPARE(bare->surfaces()[0].fillColor, before);
}

// Drawn on the lighting bar's sensor pages (0 and 1) only while that bar is full page or the
// sensor's area is full screen, always otherwise; alone exactly in those two situations.
void tst_SensorControls::pageAndSingleAction_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("layer");
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<float>("opacity");
    QTest::addColumn<bool>("single");

    const char* names[] = {"collapsed", "expanded", "monopoly"};
    for (int device : {kLight, kPresence}) {
        for (int state : {State::COLLAPSED, State::EXPANDED, State::MONOPOLY}) {
            for (int layer = 0; layer <= 4; ++layer) {
                for (bool full : {false, true}) {
                    const bool paged = state == State::MONOPOLY || full;
                    QTest::addRow("%d %s layer %d%s", device, names[state], layer, full ? " full screen" : "")
                        << device << state << layer << full << (paged && layer > 1 ? 0.0f : 1.0f)
                        << (state == State::MONOPOLY || full);
                }
            }
        }
    }
}

void tst_SensorControls::pageAndSingleAction()
{
    QFETCH(int, device);
    QFETCH(int, state);
    QFETCH(int, layer);
    QFETCH(bool, fullScreen);
    QFETCH(float, opacity);
    QFETCH(bool, single);

    C::BaseSensorControl* c = m_site->sensor(device);
    lightingBar()->set(State::Enum(state), true);
    lightingBar()->setLayer(layer);
    c->setFullScreen(fullScreen);
    QCOMPARE(c->isPageActive(), opacity > 0.5f);
    QCOMPARE(c->isSingleAction(), single);
    repaint(c);
    QCOMPARE(c->ownOpacity(), opacity);
}

// Awake, a change of the full-screen flag asks for a repaint; the same value again, or any change
// asleep, does not.
void tst_SensorControls::fullScreenRepaints()
{
    C::BaseSensorControl* c = m_site->sensor(kLight);
    QSignalSpy announced(c, &E::DadodControl::stateChanged);
    QSignalSpy flagged(c, &C::BaseSensorControl::fullScreenModeChanged);
    c->Awake();
    announced.clear();
    c->setFullScreen(true);
    QCOMPARE(flagged.count(), 1);
    QCOMPARE(announced.count(), 1);
    QVERIFY(c->changed());
    c->setFullScreen(true);
    QCOMPARE(flagged.count(), 1);
    QCOMPARE(announced.count(), 1);
    c->Sleep();
    announced.clear();
    c->setFullScreen(false);
    QCOMPARE(flagged.count(), 2);
    QCOMPARE(announced.count(), 0);
    QVERIFY(!c->changed());
}

// A tap in normal use switches the sensor, or with interface version 5 in the group situation
// toggles the area whose control is on the scene; during configuration of its own manager it
// asks the configurator for a DALI group change, which only a first provider with the lighting
// aspect gets; while another manager is configured it does nothing.
void tst_SensorControls::click_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("workState");
    QTest::addColumn<bool>("v5");
    QTest::addColumn<int>("state");        // of the lighting bar
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<int>("area");         // the lighting-area id; -1 none
    QTest::addColumn<bool>("sensorOn");    // what the sensor shows before
    QTest::addColumn<bool>("areaOn");      // what the area shows before
    QTest::addColumn<QStringList>("sent");

    const int none = -1;
    const int mono = State::MONOPOLY;
    const int exp = State::EXPANDED;
    const int col = State::COLLAPSED;
    QTest::newRow("alone: off sensor on") << kLight << 0 << true << mono << false << kArea << false << false
                                          << QStringList{"1 on"};
    QTest::newRow("alone: on sensor off") << kPresence << 0 << true << mono << false << kArea << true << false
                                          << QStringList{"2 off"};
    QTest::newRow("full screen: the sensor, not the area")
        << kLight << 0 << true << exp << true << kArea << true << false << QStringList{"1 off"};
    QTest::newRow("group, v5: area on") << kLight << 0 << true << exp << false << kArea << true << false
                                        << QStringList{"20 on"};
    QTest::newRow("group, v5, collapsed: area off")
        << kPresence << 0 << true << col << false << kArea << false << true << QStringList{"20 off"};
    QTest::newRow("group, v5, no area") << kLight << 0 << true << exp << false << none << false << false
                                        << QStringList{"1 on"};
    QTest::newRow("group, v5, the id names no area control")
        << kLight << 0 << true << exp << false << kPresence << false << true << QStringList{"1 on"};
    QTest::newRow("group, v5, the id names no device")
        << kPresence << 0 << true << exp << false << 99 << true << true << QStringList{"2 off"};
    QTest::newRow("group without v5") << kLight << 0 << false << exp << false << kArea << false << false
                                      << QStringList{"1 on"};
    QTest::newRow("own manager, no lighting aspect")
        << kLight << 1 << true << exp << false << kArea << false << false << QStringList();
    QTest::newRow("own manager, alone, no lighting aspect")
        << kPresence << 1 << true << mono << false << none << true << false << QStringList();
    QTest::newRow("own manager, DALI dimmer first")
        << kOnDimmer << 1 << true << exp << false << kArea << false << false
        << QStringList{QStringLiteral(R"(groups %1: [{"index":3,"value":true}])").arg(kDimmerProvider)};
    QTest::newRow("other manager") << kLight << 2 << true << mono << false << kArea << false << false
                                   << QStringList();
    QTest::newRow("other manager, DALI dimmer first")
        << kOnDimmer << 2 << true << exp << false << kArea << false << false << QStringList();
}

void tst_SensorControls::click()
{
    QFETCH(int, device);
    QFETCH(int, workState);
    QFETCH(bool, v5);
    QFETCH(int, state);
    QFETCH(bool, fullScreen);
    QFETCH(int, area);
    QFETCH(bool, sensorOn);
    QFETCH(bool, areaOn);
    QFETCH(QStringList, sent);

    ZirConfigurator* cfg = ZirConfigurator::m_current;
    QVERIFY(cfg);
    cfg->setManagerIdx(0);
    cfg->setConfigType(ZirConfigurator::GROUP);
    cfg->setDaliGroup(3);
    cfg->setLogged(true);
    GetCoreOptions()->setInterfaceV5(v5);
    lightingBar()->set(State::Enum(state), true);
    m_site->deliverOn(device, sensorOn);
    m_site->deliverOn(kArea, areaOn);
    QCOMPARE(m_site->onOf(device)->value().toBool(), sensorOn);
    QCOMPARE(m_site->onOf(kArea)->value().toBool(), areaOn);
    C::BaseSensorControl* c = m_site->sensor(device);
    c->Awake();
    c->setFullScreen(fullScreen);
    c->setLAId(uint(area));
    c->setWorkState(E::WorkState::Enum(workState));
    m_site->manager->clear();

    c->OnClick('S');
    QCOMPARE(m_site->commands(), sent);
    // The work state alone does not make a sensor blink: only its on channel does.
    QCOMPARE(c->animated(), sensorOn);
}

// A hold opens the entity inspector for the sensor during configuration or with its area full
// screen, for both kinds; in normal use it does nothing.
void tst_SensorControls::press_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("workState");
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<bool>("opens");

    for (int device : {kLight, kPresence}) {
        QTest::addRow("%d normal", device) << device << 0 << false << false;
        QTest::addRow("%d normal, full screen", device) << device << 0 << true << true;
        QTest::addRow("%d own manager", device) << device << 1 << false << true;
        QTest::addRow("%d other manager", device) << device << 2 << false << true;
        QTest::addRow("%d other manager, full screen", device) << device << 2 << true << true;
    }
}

void tst_SensorControls::press()
{
    QFETCH(int, device);
    QFETCH(int, workState);
    QFETCH(bool, fullScreen);
    QFETCH(bool, opens);

    // Signed in for configuration: the inspector opens at once, without the login bar.
    ZirConfigurator::m_current->setLogged(true);
    C::BaseSensorControl* c = m_site->sensor(device);
    c->setFullScreen(fullScreen);
    c->setWorkState(E::WorkState::Enum(workState));
    m_site->manager->clear();
    c->OnPressed('S', QPoint(10, 20));
    QCOMPARE(InspectorProbe::selections, opens ? QStringList{QStringLiteral("enginery %1").arg(device)} : QStringList());
    QVERIFY(m_site->commands().isEmpty());
}

// The animated flag is set exactly while the on channel holds a valid true: at wake-up and at
// every update after it. A value flagged invalid is off, even when it says true, and is drawn
// as not switched on; asleep the sensor follows nothing.
void tst_SensorControls::animatedFollowsOn_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<QStringList>("steps");   // "on", "off", "invalid on", "awake", "sleep"
    QTest::addColumn<QString>("animated");    // after each step

    for (int device : {kLight, kPresence}) {
        QTest::addRow("%d never reported", device) << device << QStringList{"awake"} << "0";
        QTest::addRow("%d on before waking", device) << device << QStringList{"on", "awake"} << "01";
        QTest::addRow("%d follows updates", device)
            << device << QStringList{"awake", "on", "off", "on"} << "0101";
        QTest::addRow("%d invalid true", device)
            << device << QStringList{"awake", "on", "invalid on", "on"} << "0101";
        QTest::addRow("%d invalid true before waking", device)
            << device << QStringList{"invalid on", "awake"} << "00";
        QTest::addRow("%d asleep", device) << device << QStringList{"awake", "on", "sleep", "off", "on"} << "01000";
    }
}

void tst_SensorControls::animatedFollowsOn()
{
    QFETCH(int, device);
    QFETCH(QStringList, steps);
    QFETCH(QString, animated);

    auto* c = m_site->sensor(device);
    QString seen;
    for (const QString& step : steps) {
        if (step == QLatin1String("awake"))
            c->Awake();
        else if (step == QLatin1String("sleep"))
            c->Sleep();
        else
            m_site->deliverOn(device, step.endsWith(QLatin1String("on")), step.startsWith(QLatin1String("invalid")));
        seen += c->animated() ? '1' : '0';
    }
    QCOMPARE(seen, animated);

    // What the last step left is drawn: a flash colour only while animated.
    auto* light = qobject_cast<C::LightSensorControl*>(c);
    auto* presence = qobject_cast<C::PresenceSensorControl*>(c);
    // At a time inside both kinds' flash peaks or rest, Fill1 or Fill0 marks a drawn flash.
    light ? light->repaintAt(900) : presence->repaintAt(150);
    const Look look = lookOf(presence != nullptr);
    const E::DadodSurface& s = c->surfaces()[size_t(c->renderSurfaceInds().front())];
    // Asleep, nothing repaints it.
    if (!c->visible())
        return;
    if (c->animated())
        QVERIFY2(sameColour(s.fillColor, look.fill1), qPrintable(argb(s.fillColor)));
    else
        QVERIFY2(sameColour(s.fillColor, look.invisible), qPrintable(argb(s.fillColor)));
}

// The colours at blink-clock times. A light sensor that is on rests in Fill0, rises to Fill1 over
// 100 ms, holds, and falls back, starting 750 ms into the cycle; a presence sensor does the same
// half a cycle earlier. The border follows the fill while on, is Fill0 while off, and blinks in
// lightInvalid by the clock while the sensor has no valid data, its width then left alone.
void tst_SensorControls::colours_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<QString>("state");     // "on", "off", "invalid"
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<qint64>("t");
    QTest::addColumn<QString>("fill");      // "fill0", "up" (half from fill0), "fill1", "down" (half back), "invisible"
    QTest::addColumn<QString>("border");    // as fill, or "invalid" (lightInvalid at the clock's alpha)

    const struct
    {
        qint64 t;
        const char* look;
    } light[] = {{700, "fill0"}, {800, "up"}, {900, "fill1"}, {1000, "down"}};
    for (const auto& step : light) {
        QTest::addRow("light on at %lld", step.t) << kLight << "on" << false << step.t << step.look << step.look;
        QTest::addRow("presence on at %lld", step.t + 750)
            << kPresence << "on" << false << step.t + 750 << step.look << step.look;
        // Half a cycle apart: while one flashes the other rests.
        QTest::addRow("presence on at %lld", step.t) << kPresence << "on" << false << step.t << "fill0" << "fill0";
    }
    QTest::newRow("light on at 0 (750 ms before its flash)") << kLight << "on" << false << qint64(0) << "fill0"
                                                           << "fill0";
    QTest::newRow("presence on at 0 (its flash begins)") << kPresence << "on" << false << qint64(0) << "fill0"
                                                         << "fill0";
    QTest::newRow("presence on at 1550 (next cycle)") << kPresence << "on" << true << qint64(1550) << "up" << "up";
    QTest::newRow("light on, pressed") << kLight << "on" << true << qint64(900) << "fill1" << "fill1";
    QTest::newRow("light off") << kLight << "off" << false << qint64(900) << "invisible" << "fill0";
    QTest::newRow("presence off, pressed") << kPresence << "off" << true << qint64(150) << "invisible" << "fill0";
    QTest::newRow("light invalid at 750") << kLight << "invalid" << false << qint64(750) << "invisible" << "invalid";
    QTest::newRow("presence invalid at 1499") << kPresence << "invalid" << true << qint64(1499) << "invisible"
                                              << "invalid";
    QTest::newRow("light invalid at 1500") << kLight << "invalid" << false << qint64(1500) << "invisible"
                                           << "invalid";
}

void tst_SensorControls::colours()
{
    QFETCH(int, device);
    QFETCH(QString, state);
    QFETCH(bool, pressed);
    QFETCH(qint64, t);
    QFETCH(QString, fill);
    QFETCH(QString, border);

    const bool presence = device == kPresence;
    const Look look = lookOf(presence);
    const auto expected = [&](const QString& name) {
        if (name == QLatin1String("fill0"))
            return look.fill0;
        if (name == QLatin1String("fill1"))
            return look.fill1;
        if (name == QLatin1String("up") || name == QLatin1String("down"))
            return halfway(look.fill0, look.fill1);
        if (name == QLatin1String("invisible"))
            return look.invisible;
        QColor blink = look.invalid;
        blink.setAlphaF(double(t % 1500) / 1500.0);
        return blink;
    };
    // The two skins' colours differ where the table needs them to.
    QVERIFY(look.fill0 != look.fill1);

    auto* c = m_site->sensor(device);
    if (state != QLatin1String("invalid"))
        m_site->deliverOn(device, state == QLatin1String("on"));
    QCOMPARE(c->valid(), state != QLatin1String("invalid"));
    c->Awake();
    c->setPressed(pressed);
    // A width that no key gives, to see whether the repaint leaves it.
    for (int n : c->renderSurfaceInds())
        c->surfaces()[size_t(n)].edgeThickness = 7.0f;
    presence ? qobject_cast<C::PresenceSensorControl*>(c)->repaintAt(t)
             : qobject_cast<C::LightSensorControl*>(c)->repaintAt(t);

    const qreal width = state == QLatin1String("invalid") ? 7.0 : (pressed ? look.pressed : look.thickness);
    for (int n : c->renderSurfaceInds()) {
        const E::DadodSurface& s = c->surfaces()[size_t(n)];
        QVERIFY2(sameColour(s.fillColor, expected(fill)),
                 qPrintable(QStringLiteral("fill %1, not %2").arg(argb(s.fillColor), argb(expected(fill)))));
        QVERIFY2(sameColour(s.edgeColor, expected(border)),
                 qPrintable(QStringLiteral("border %1, not %2").arg(argb(s.edgeColor), argb(expected(border)))));
        QCOMPARE(qreal(s.edgeThickness), qreal(float(width)));
    }
    // The page opacity comes last, in every situation.
    QCOMPARE(c->ownOpacity(), 1.0f);
}

// The scene's repaint step gives the colour rule the scene's blink clock.
void tst_SensorControls::repaintUsesTheBlinkClock()
{
    const qint64 saved = E::blinkTimer;
    m_site->deliverOn(kLight, true);
    m_site->deliverOn(kPresence, true);
    E::DadodControl* light = m_site->control(kLight);
    E::DadodControl* presence = m_site->control(kPresence);
    E::blinkTimer = 900;
    repaint(light);
    repaint(presence);
    E::blinkTimer = saved;
    QVERIFY(sameColour(light->surfaces()[0].fillColor, lookOf(false).fill1));
    QVERIFY(sameColour(presence->surfaces()[0].fillColor, lookOf(true).fill0));
}

int main(int argc, char** argv)
{
    return BelvoSceneTest::runSceneTest(argc, argv, [] { return std::make_unique<tst_SensorControls>(); });
}

#include "tst_sensorcontrols.moc"

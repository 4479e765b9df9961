// The lighting labels on a real scene in the program's engine host, over the real lighting
// entities and the registry tests' DALI stand-ins on the recording session manager, with the
// program's own makers: when each kind of balloon exists by the lighting bar's state, page and
// the control's full-screen flag, what the light, sensor and area rows show from live values,
// the rewiring of a filter change, and the provider reference a shown balloon holds, given back
// also when its control goes with the balloon still shown.
#include "ui/scene/support/SceneHost.h"
#include "ui/scene/support/SceneProject.h"
#include "ui/scene/support/RecordingControl.h"

#include "entities/lighting/LightFixture.h"
#include "entities/registry/DaliLights.h"
#include "support/RecordingNavoManager.h"
#include "sync/session/INavoManager.h"

#include "app/settings/CoreOptions.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/shells/ProviderShell.h"
#include "entities/core/tiers/ProviderObject.h"
#include "packets/interfaces/live/hardware/JIOVLKnxControl.h"
#include "packets/interfaces/live/hardware/JIOVLUbroDevice.h"
#include "entities/core/tiers/EngineryObject.h"
#include "entities/lighting/LightLayouts.h"
#include "entities/lighting/LightingEntities.h"
#include "entities/hardware/live/KestraIOChannelObject.h"
#include "entities/lighting/live/EmergencyUnitObject.h"
#include "entities/lighting/live/LightingAreaObject.h"
#include "entities/lighting/live/RgbwLightObject.h"
#include "entities/lighting/live/TunableWhiteLightObject.h"
#include "packets/holders/AtomData.h"
#include "ui/controls/lighting/BaseLightControl.h"
#include "ui/controls/lighting/BaseSensorControl.h"
#include "ui/controls/lighting/LightingAreaControl.h"
#include "ui/controls/lighting/LightingControls.h"
#include "ui/controls/lighting/labels/LightAreaLabelControl.h"
#include "ui/controls/lighting/labels/LightLabelTexts.h"
#include "ui/controls/lighting/labels/LightingLabelControl.h"
#include "ui/controls/lighting/labels/SensorLabelControl.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/DadodLabelsArea.h"
#include "ui/scene/controls/ControlMakers.h"
#include "ui/scene/labels/DadodLabel.h"
#include "ui/scene/labels/LabelMakers.h"
#include "ui/scene/models/DadodModel.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/language/MessageController.h"
#include "ui/shell/root/DuvovodazState.h"
#include "ui/shell/root/RootUIControl.h"

#include <QDateTime>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QtTest>

#include <future>
#include <memory>

namespace E = Vesk::Orvel::Engine;
namespace C = Vesk::Orvel::Engine::Controls;
namespace L = Vesk::Orvel::Logic;
namespace R = Vesk::Orvel::Rozodu;
namespace Zir = Vesk::Orvel::Zir;
using Vesk::Orvel::GetCoreOptions;
using Vesk::Orvel::LightAreaFilter;
using Vesk::Orvel::LightFilter;
using Vesk::Orvel::LightSensFilter;
using E::DuvovodazState;
using namespace BelvoSceneTest;

namespace {

constexpr int kProjectId = 962;
// A dimmable light on a DALI dimmer, a switched light without providers, a lighting area, a light
// sensor on a DALI sensor.
constexpr int kDimmer = 1;
constexpr int kSwitched = 2;
constexpr int kArea = 3;
constexpr int kSensor = 4;
// Kinds without a scene control of their own yet, on recording controls: an RGBW light that is
// not simple, a tunable white light, an emergency unit.
constexpr int kRgbw = 5;
constexpr int kWhite = 6;
constexpr int kUnit = 7;
// Lights whose first provider is a KNX dimmer, an outdoor-lighting dimmer and a controller's
// relay channel.
constexpr int kKnx = 8;
constexpr int kOutdoor = 9;
constexpr int kRelay = 10;
constexpr int kDaliProvider = 11;
constexpr int kSensorProvider = 12;
constexpr int kKnxProvider = 13;
constexpr int kOutdoorProvider = 14;
constexpr int kRelayProvider = 15;

// A KNX dimmer with its group addresses, which a project gives as attributes; markup in them
// reaches the balloon as text. It notes for each reference step whether its session manager's
// lock was held meanwhile (asked from another thread, the lock being recursive).
class KnxLight : public L::Entities::ProviderObject, public R::JIOVLKnxControl
{
public:
    using ProviderObject::ProviderObject;
    R::ClassId::Enum self() const override { return R::ClassId::KnxDimmer; }
    QString control() const override { return QStringLiteral("1/1/7"); }
    QString state() const override { return QStringLiteral("1/1/<8>"); }
    int addRef() override
    {
        steps << locked();
        return ProviderObject::addRef();
    }
    int release() override
    {
        steps << locked();
        return ProviderObject::release();
    }
    QList<bool> steps;

private:
    bool locked()
    {
        Vesk::Orvel::Synchronizer::INavoManager* manager = navoManager();
        if (!manager)
            return false;
        QRecursiveMutex& mutex = manager->variableManager().mutex();
        return std::async(std::launch::async, [&mutex] {
                   const bool free = mutex.tryLock();
                   if (free)
                       mutex.unlock();
                   return !free;
               })
            .get();
    }
};

// An outdoor-lighting dimmer with its device EUI.
class OutdoorLight : public L::Entities::ProviderObject, public R::JIOVLUbroDevice
{
public:
    using ProviderObject::ProviderObject;
    R::ClassId::Enum self() const override { return R::ClassId::UbroDimmer; }
    QString devEui() const override { return QStringLiteral("70B3D5FFFE0A0B0C"); }
};

QString lang(const char* key)
{
    return E::MessageController::m_current ? E::MessageController::m_current->langString(key) : QString::fromLatin1(key);
}

// A value the device reports, final.
template<class T, class Unit>
void store(Unit* unit, const T& value)
{
    unit->template setData<T>(QUuid::createUuid(), QDateTime::currentDateTimeUtc(), value, false, false, false);
}

} // namespace

class tst_LightLabels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void makers();
    void visibility_data();
    void visibility();
    void lightRows();
    void colourRows();
    void daliRows();
    void rewiring();
    void sensorRows();
    void areaRows();
    void providerReference();

private:
    E::DadodControl* control(int id) const { return m_scene->findControl(id); }
    E::DadodLabelControl* labelControl(int id) const { return labelControlOf(*m_area, id); }
    QString text(int id) const;
    bool shown(int id) const;
    DuvovodazState* lightingBar() const { return rootUI()->subgStates()[size_t(Zir::DuvovodazType::Lighting)]; }
    RegistryTest::DaliLight* dali() const
    {
        return dynamic_cast<RegistryTest::DaliLight*>(m_project.registry()->getProvider(kDaliProvider).data());
    }
    L::Entities::EngineryObject* entity(int id) const { return m_project.registry()->getEnginery(id).data(); }
    void report(bool on, int level);
    void present() { presentAll(*m_scene); }
    void showPage(DuvovodazState::Enum state, int layer);

    SceneProject m_project;
    std::unique_ptr<E::Dadod> m_scene;
    E::DadodLabelsArea* m_area = nullptr;
};

void tst_LightLabels::initTestCase()
{
    C::registerLightingControls();
    setRecordingMakers({Zir::EngineryType::RgbwLight, Zir::EngineryType::TunableWhiteLight,
                        Zir::EngineryType::EmergencyUnit});
    E::setControlMaker(Zir::EngineryType::LightingArea, [](L::Entities::EngineryObject* e) -> E::DadodControl* {
        auto* object = dynamic_cast<L::Entities::LightingAreaObject*>(e);
        return object ? new C::LightingAreaControl(object) : nullptr;
    });
    QVERIFY(mainWindow());
    mainWindow()->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));

    auto& records = m_project.records();
    // Bus lines with markup, shown as written under the managers that have one on the balloon.
    records.server(1, "Sopra").manager(7, "Dali", 1, {{"bus", "Floor 1 & 2"}});
    records.manager(8, "Knx", 1, {{"bus", "KNX <1>"}}).manager(9, "Ubro", 1);
    records.manager(10, "KestraRelay", 1, {{"bus", "R-bus"}});
    records.provider(kKnxProvider, "KnxDimmer", 8).provider(kOutdoorProvider, "UbroDimmer", 9);
    records.provider(kRelayProvider, "KestraRelaySingle", 10, {{"channel", 4}});
    records.enginery(kKnx, "DimmingLight", {kKnxProvider}).enginery(kOutdoor, "DimmingLight", {kOutdoorProvider});
    records.enginery(kRelay, "SwitchingLight", {kRelayProvider});
    records.provider(kDaliProvider, "DaliDimmer", 7).provider(kSensorProvider, "DaliLightSensor", 7);
    records.enginery(kDimmer, "DimmingLight", {kDaliProvider},
                     {{"power", 40}, {"lowerLimit", 0}, {"upperLimit", 100}, {"positionCount", 101}});
    records.enginery(kSwitched, "SwitchingLight").enginery(kArea, "LightingArea");
    records.enginery(kSensor, "LightSensor", {kSensorProvider});
    records.named(kDimmer, QStringLiteral("Desk <A> & B")).named(kSensor, QStringLiteral("Sensor \"<S>\""));
    records.enginery(kRgbw, "RgbwLight").enginery(kWhite, "TunableWhiteLight").enginery(kUnit, "EmergencyUnit");
    QJsonArray surfaces;
    QJsonArray labels;
    QJsonArray placedDevices;
    for (int dev = kDimmer; dev <= kRelay; ++dev) {
        const float x = float(dev - 2) * 60.0f;
        surfaces.append(enginerySurface(dev, 'S', {boxSubsurface({x, -20, 0}, {x + 40, 20, 40})}));
        labels.append(label(dev, {x + 20, 0, 40}));
        placedDevices.append(device(dev));
    }
    m_project.model(model(10, {}, {}, surfaces, labels));
    m_project.location(location(1, "Office", {view("front", {0, -800, 400}, {0, 0, 0}, {placed(10)})},
                                {locationModel(10, {}, placedDevices)}));
    m_project.classes([](L::Entities::EntityFactory& factory) {
        L::Entities::EntityFactory simulated(L::Entities::FactorySide::Simulated);
        L::Entities::registerLightingEntities(factory, simulated);
        // The relay channel on the hardware tier's own class.
        factory.add<L::Entities::KestraIOChannelObject>("KestraIOChannelObject");
        factory.add<KnxLight>("KnxDmRlObject");
        factory.add<OutdoorLight>("UbroDmObject");
        RegistryTest::addDaliClasses(factory);
    });
    m_project.build();
    QVERIFY(dali());
    QVERIFY(showInSession(m_project, kProjectId));

    m_scene = createScene();
    QVERIFY(m_scene);
    m_scene->setSize(QSizeF(1280, 800));
    m_area = declareLabelsArea(m_scene.get());
    QVERIFY(m_area);
    m_scene->setProject(m_project.project());
    QVERIFY(QTest::qWaitFor([&] { return m_scene->models().size() == 1 && m_scene->curLocId() == 1 && !m_scene->animated(); },
                            10000));
    QVERIFY(control(kDimmer) && control(kSwitched) && control(kArea) && control(kSensor));
    present();
    QCOMPARE(m_area->labelControls().size(), size_t(10));
}

void tst_LightLabels::cleanupTestCase()
{
    delete m_area;
    m_scene.reset();
    flushDeletions();
}

void tst_LightLabels::init()
{
    GetCoreOptions()->setLightFilter(LightFilter::Brightness);
    GetCoreOptions()->setLightSensFilter(LightSensFilter::Address);
    GetCoreOptions()->setLightAreaFilter(LightAreaFilter::State);
    qobject_cast<C::BaseLightControl*>(control(kDimmer))->setFullScreen(false);
    qobject_cast<C::BaseSensorControl*>(control(kSensor))->setFullScreen(false);
    showPage(DuvovodazState::COLLAPSED, 0);
}

bool tst_LightLabels::shown(int id) const
{
    const E::DadodLabelControl* made = labelControl(id);
    return made && made->label();
}

QString tst_LightLabels::text(int id) const
{
    const E::DadodLabelControl* made = labelControl(id);
    return made && made->label() ? made->label()->property("value").toString() : QStringLiteral("<no label>");
}

void tst_LightLabels::report(bool on, int level)
{
    using Row = L::Entities::LightLayout::DimmingLight;
    LightTest::deliverState(*m_project.manager(), kDimmer, Row::onOff.single, R::createAtom(on));
    LightTest::deliverState(*m_project.manager(), kDimmer, Row::level.single,
                            R::createAtom(static_cast<unsigned char>(level)));
}

void tst_LightLabels::showPage(DuvovodazState::Enum state, int layer)
{
    lightingBar()->setLayer(layer);
    lightingBar()->setState(state);
}

// The program's registration puts the three label controls on their rows.
void tst_LightLabels::makers()
{
    using T = Zir::EngineryType;
    for (T::Enum type : {T::SwitchingLight, T::DimmingLight, T::TunableWhiteLight, T::RgbLight, T::RgbwLight,
                         T::EmergencyUnit, T::LightSensor, T::PresenceSensor, T::LightingArea})
        QVERIFY2(E::hasLabelControlMaker(type), QMetaEnum::fromType<T::Enum>().valueToKey(type));
    QVERIFY(!E::hasLabelControlMaker(T::DynamicLight));
    QVERIFY(qobject_cast<C::LightingLabelControl*>(labelControl(kDimmer)));
    QVERIFY(qobject_cast<C::LightingLabelControl*>(labelControl(kSwitched)));
    QVERIFY(qobject_cast<C::SensorLabelControl*>(labelControl(kSensor)));
    QVERIFY(qobject_cast<C::LightAreaLabelControl*>(labelControl(kArea)));
}

void tst_LightLabels::visibility_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("layer");
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<bool>("light");
    QTest::addColumn<bool>("sensor");
    QTest::addColumn<bool>("area");

    const int full = DuvovodazState::MONOPOLY;
    const int open = DuvovodazState::EXPANDED;
    QTest::newRow("full page, light page 3") << full << 3 << false << true << false << false;
    QTest::newRow("full page, light page 4") << full << 4 << false << true << false << false;
    QTest::newRow("full page, area page") << full << 2 << false << false << false << true;
    QTest::newRow("full page, sensor page 1") << full << 1 << false << false << true << false;
    QTest::newRow("full page, sensor page 0") << full << 0 << false << false << true << false;
    QTest::newRow("expanded, page 3") << open << 3 << false << false << false << false;
    QTest::newRow("expanded, page 0") << open << 0 << false << false << false << false;
    // Full screen stands in for the full page for lights and sensors, never for the area.
    QTest::newRow("expanded, page 3, full screen") << open << 3 << true << true << false << false;
    QTest::newRow("expanded, page 0, full screen") << open << 0 << true << false << true << false;
    QTest::newRow("expanded, page 2, full screen") << open << 2 << true << false << false << false;
    QTest::newRow("collapsed, page 3, full screen") << int(DuvovodazState::COLLAPSED) << 3 << true << true << false
                                                    << false;
}

void tst_LightLabels::visibility()
{
    QFETCH(int, state);
    QFETCH(int, layer);
    QFETCH(bool, fullScreen);
    QFETCH(bool, light);
    QFETCH(bool, sensor);
    QFETCH(bool, area);

    showPage(DuvovodazState::Enum(state), layer);
    // The flag's signal alone re-evaluates the balloon.
    qobject_cast<C::BaseLightControl*>(control(kDimmer))->setFullScreen(fullScreen);
    qobject_cast<C::BaseSensorControl*>(control(kSensor))->setFullScreen(fullScreen);
    QCOMPARE(shown(kDimmer), light);
    QCOMPARE(shown(kSwitched), state == DuvovodazState::MONOPOLY && light);
    QCOMPARE(shown(kSensor), sensor);
    QCOMPARE(shown(kArea), area);
}

void tst_LightLabels::lightRows()
{
    showPage(DuvovodazState::MONOPOLY, 3);
    QVERIFY(shown(kDimmer) && shown(kSwitched));
    report(false, 37);
    QCOMPARE(text(kDimmer), lang("engineryLightIsOff"));
    report(true, 37);
    QCOMPARE(text(kDimmer), QStringLiteral("37%"));
    // The switched light has no data yet.
    QCOMPARE(text(kSwitched), lang("engineryInvalid"));

    GetCoreOptions()->setLightFilter(LightFilter::Name);
    QCOMPARE(text(kDimmer), QStringLiteral("Desk &lt;A&gt; &amp; B"));
    GetCoreOptions()->setLightFilter(LightFilter::ColorTMP);
    QCOMPARE(text(kDimmer), QStringLiteral("---"));
    GetCoreOptions()->setLightFilter(LightFilter::Emergency);
    QCOMPARE(text(kDimmer), QStringLiteral("---"));
    // The DALI stand-in's binding as the project gives it; the switched light has no provider.
    GetCoreOptions()->setLightFilter(LightFilter::Address);
    const R::BusBinder binder = dali()->binder();
    QCOMPARE(text(kDimmer), C::LabelTexts::busBinder(binder.binding(), binder.address()));
    QCOMPARE(text(kSwitched), QStringLiteral("---"));
    // KNX: both addresses, one per line; the outdoor light's EUI without a bus line; the relay
    // channel by its letter. The bus line under the DALI, KNX and relay managers.
    QCOMPARE(text(kKnx), QStringLiteral("1/1/7<br>1/1/&lt;8&gt;"));
    QCOMPARE(text(kOutdoor), QStringLiteral("70B3D5FFFE0A0B0C"));
    QCOMPARE(text(kRelay), QStringLiteral("R4"));
    QVERIFY(qobject_cast<L::Entities::KestraIOChannelObject*>(m_project.registry()->getProvider(kRelayProvider).data()));
    const auto optional = [this](int id) { return labelControl(id)->label()->property("optional").toString(); };
    QCOMPARE(optional(kDimmer), QStringLiteral("Floor 1 &amp; 2"));
    QCOMPARE(optional(kKnx), QStringLiteral("KNX &lt;1&gt;"));
    QCOMPARE(optional(kRelay), QStringLiteral("R-bus"));
    QCOMPARE(optional(kOutdoor), QString());
    // Another row empties the bus line.
    GetCoreOptions()->setLightFilter(LightFilter::Name);
    QCOMPARE(optional(kDimmer), QString());
    GetCoreOptions()->setLightFilter(LightFilter::Address);
    dali()->setBinder(R::BusBinder(Zir::BusBinding::Group, 3));
    GetCoreOptions()->setLightFilter(LightFilter::Brightness);
    GetCoreOptions()->setLightFilter(LightFilter::Address);
    QCOMPARE(text(kDimmer), QStringLiteral("G3"));
    // Nothing for the row past the last one nor beyond it (the option stores any number), and
    // nothing follows the light there.
    for (int filter : {int(LightFilter::Unknown), 13}) {
        GetCoreOptions()->setLightFilter(LightFilter::Brightness);
        report(true, 30);
        QCOMPARE(text(kDimmer), QStringLiteral("30%"));
        GetCoreOptions()->setLightFilter(LightFilter::Enum(filter));
        QCOMPARE(text(kDimmer), QString());
        QCOMPARE(optional(kDimmer), QString());
        report(false, 10);
        QCOMPARE(text(kDimmer), QString());
    }
}

// The kinds' own channels, read from the real entities: the strongest colour channel of a light
// that is not simple, the kelvin rounded down, the charge and the mode's name.
void tst_LightLabels::colourRows()
{
    showPage(DuvovodazState::MONOPOLY, 3);
    QVERIFY(shown(kRgbw) && shown(kWhite) && shown(kUnit));
    auto* rgbw = qobject_cast<L::Entities::RgbwLightObject*>(entity(kRgbw));
    auto* white = qobject_cast<L::Entities::TunableWhiteLightObject*>(entity(kWhite));
    auto* unit = qobject_cast<L::Entities::EmergencyUnitObject*>(entity(kUnit));
    QVERIFY(rgbw && white && unit);
    QVERIFY(!rgbw->isSimple());
    store<bool>(rgbw->on(), true);
    store<Vesk::Orvel::QRGBWhite>(rgbw->color(), Vesk::Orvel::QRGBWhite(5000, 9999, 0, 9999));
    store<bool>(white->on(), true);
    store<unsigned char>(white->level(), 64);
    store<unsigned short>(white->temperature(), 6543);
    store<unsigned short>(unit->chargeLevel(), 65535);
    store<R::EmergencyMode::Enum>(unit->mode(), R::EmergencyMode::Normal);
    // The rows read afresh on a filter change.
    GetCoreOptions()->setLightFilter(LightFilter::Name);
    GetCoreOptions()->setLightFilter(LightFilter::Brightness);
    QCOMPARE(text(kRgbw), QStringLiteral("99%"));
    QCOMPARE(text(kWhite), QStringLiteral("64%"));
    QCOMPARE(text(kUnit), QStringLiteral("---"));
    GetCoreOptions()->setLightFilter(LightFilter::ColorTMP);
    QCOMPARE(text(kWhite), QStringLiteral("6500K"));
    QCOMPARE(text(kRgbw), QStringLiteral("---"));
    GetCoreOptions()->setLightFilter(LightFilter::Emergency);
    QCOMPARE(text(kUnit), QStringLiteral("Unknown:Normal"));
    QCOMPARE(text(kWhite), QStringLiteral("---"));
    // No provider: every DALI row is "---".
    GetCoreOptions()->setLightFilter(LightFilter::DaliGroups);
    QCOMPARE(text(kUnit), QStringLiteral("---"));
}

void tst_LightLabels::daliRows()
{
    showPage(DuvovodazState::MONOPOLY, 3);
    RegistryTest::DaliLight* gear = dali();
    store<R::DMCurve::Enum>(gear->dimmingCurve(), R::DMCurve::Linear);
    GetCoreOptions()->setLightFilter(LightFilter::DaliMinMaxLevels);
    QCOMPARE(text(kDimmer), lang("engineryInvalid"));
    QCOMPARE(text(kSwitched), QStringLiteral("---"));
    store<unsigned char>(gear->minLevelRaw(), 1);
    // One of the two still invalid.
    QCOMPARE(text(kDimmer), lang("engineryInvalid"));
    store<unsigned char>(gear->maxLevelRaw(), 254);
    QCOMPARE(text(kDimmer), QStringLiteral("0.4/100"));
    store<unsigned char>(gear->maxLevelRaw(), 127);
    QCOMPARE(text(kDimmer), QStringLiteral("0.4/50.0"));

    GetCoreOptions()->setLightFilter(LightFilter::DaliPowerOnLevel);
    store<unsigned char>(gear->powerOnLevelRaw(), 255);
    QCOMPARE(text(kDimmer), QStringLiteral("MASK"));
    GetCoreOptions()->setLightFilter(LightFilter::DaliPhysicalMinLevel);
    store<unsigned char>(gear->phMinLevelRaw(), 255);
    QCOMPARE(text(kDimmer), QStringLiteral("100.4"));

    GetCoreOptions()->setLightFilter(LightFilter::DaliGroups);
    store<QVector<R::IdxVal<bool>>>(gear->groups(), {{0, true}, {1, false}, {5, true}, {15, true}});
    QCOMPARE(text(kDimmer), QStringLiteral("0;5;15"));
    store<QVector<R::IdxVal<bool>>>(gear->groups(), {{0, false}});
    QCOMPARE(text(kDimmer), QStringLiteral("none"));

    GetCoreOptions()->setLightFilter(LightFilter::DaliFadeTime);
    store<R::FadeTime::Enum>(gear->fadeTime(), R::FadeTime::ft7);
    QCOMPARE(text(kDimmer), lang("enumProviderDaliLightingFadeTime7"));
    GetCoreOptions()->setLightFilter(LightFilter::DaliFadeRate);
    store<R::FadeRate::Enum>(gear->fadeRate(), R::FadeRate::Enum(15));
    QCOMPARE(text(kDimmer), QStringLiteral("unknown"));
}

// Brightness, then Name: the level's source is cut before the name is written, so a level the
// light reports afterwards leaves the name; back on Brightness the level shows again.
void tst_LightLabels::rewiring()
{
    showPage(DuvovodazState::MONOPOLY, 3);
    report(true, 20);
    QCOMPARE(text(kDimmer), QStringLiteral("20%"));
    GetCoreOptions()->setLightFilter(LightFilter::Name);
    const QString name = E::DadodTextLabelControl::escaped(entity(kDimmer)->name());
    QCOMPARE(text(kDimmer), name);
    report(true, 80);
    QCOMPARE(text(kDimmer), name);
    // A DALI row's unit no longer refills after the filter moved on.
    GetCoreOptions()->setLightFilter(LightFilter::DaliGroups);
    GetCoreOptions()->setLightFilter(LightFilter::Name);
    store<QVector<R::IdxVal<bool>>>(dali()->groups(), {{4, true}});
    QCOMPARE(text(kDimmer), name);
    GetCoreOptions()->setLightFilter(LightFilter::Brightness);
    QCOMPARE(text(kDimmer), QStringLiteral("80%"));
}

void tst_LightLabels::sensorRows()
{
    showPage(DuvovodazState::MONOPOLY, 0);
    QVERIFY(shown(kSensor));
    auto* sensor = dynamic_cast<RegistryTest::DaliSensor*>(m_project.registry()->getProvider(kSensorProvider).data());
    QVERIFY(sensor);
    sensor->setBinder(R::BusBinder(Zir::BusBinding::Device, 5));
    GetCoreOptions()->setLightSensFilter(LightSensFilter::Name);
    QCOMPARE(text(kSensor), QStringLiteral("Sensor &quot;&lt;S&gt;&quot;"));
    const auto optional = [this] { return labelControl(kSensor)->label()->property("optional").toString(); };
    QCOMPARE(optional(), QString());
    // Under the DALI manager: the address with the bus line.
    GetCoreOptions()->setLightSensFilter(LightSensFilter::Address);
    QCOMPARE(text(kSensor), QStringLiteral("A5"));
    QCOMPARE(optional(), QStringLiteral("Floor 1 &amp; 2"));
    // Beyond the last row: empty, the bus line too.
    GetCoreOptions()->setLightSensFilter(LightSensFilter::Enum(5));
    QCOMPARE(text(kSensor), QString());
    QCOMPARE(optional(), QString());
    GetCoreOptions()->setLightSensFilter(LightSensFilter::Address);
    // The stand-in has neither groups nor values nor a hold time.
    GetCoreOptions()->setLightSensFilter(LightSensFilter::Groups);
    QCOMPARE(text(kSensor), QStringLiteral("---"));
    GetCoreOptions()->setLightSensFilter(LightSensFilter::HoldTime);
    QCOMPARE(text(kSensor), QStringLiteral("---"));
}

void tst_LightLabels::areaRows()
{
    showPage(DuvovodazState::MONOPOLY, 2);
    QVERIFY(shown(kArea));
    auto* area = qobject_cast<L::Entities::LightingAreaObject*>(entity(kArea));
    QVERIFY(area);
    store<unsigned short>(area->luminosity(), 350);
    QCOMPARE(text(kArea), lang("engineryLightingAreaStatePattern").arg(QStringLiteral("invalid"), QStringLiteral("350")));

    GetCoreOptions()->setLightAreaFilter(LightAreaFilter::PresenceActions);
    store<R::OccupancyAction::Enum>(area->occupancyAction(), R::OccupancyAction::Level);
    store<double>(area->occupancyLevel(), 80.0);
    store<R::VacancyAction::Enum>(area->vacancyAction(), R::VacancyAction::Scene);
    store<unsigned char>(area->vacancyScene(), 4);
    const QString pattern = lang("engineryLightingAreaPresenceActionsPattern");
    QCOMPARE(text(kArea), pattern.arg(lang("zirEngineryLightingAreaOccupancyActionLevel") + "(80)",
                                      lang("zirEngineryLightingAreaVacancyActionScene") + "(4)"));
    // The label follows the level while the action is Level.
    store<double>(area->occupancyLevel(), 12.5);
    QCOMPARE(text(kArea), pattern.arg(lang("zirEngineryLightingAreaOccupancyActionLevel") + "(12.5)",
                                      lang("zirEngineryLightingAreaVacancyActionScene") + "(4)"));

    GetCoreOptions()->setLightAreaFilter(LightAreaFilter::TuningType);
    store<R::TuningType::Enum>(area->tuningType(), R::TuningType::Enum(9));
    QCOMPARE(text(kArea), lang("engineryLightingAreaTuningTypePattern").arg(lang("enumEngineryLightingAreaTuningTypeUnknown")));
    GetCoreOptions()->setLightAreaFilter(LightAreaFilter::Name);
    QCOMPARE(text(kArea), E::DadodTextLabelControl::escaped(area->name()));
}

// A shown balloon holds one reference on the first provider; hiding gives it back, and so does a
// rebuild that destroys the label controls while their balloons are shown.
void tst_LightLabels::providerReference()
{
    RegistryTest::DaliLight* gear = dali();
    const int before = gear->refCount();
    showPage(DuvovodazState::MONOPOLY, 3);
    QVERIFY(shown(kDimmer));
    QCOMPARE(gear->refCount(), before + 1);
    showPage(DuvovodazState::MONOPOLY, 2);
    QVERIFY(!shown(kDimmer));
    QCOMPARE(gear->refCount(), before);

    // The sensor's balloon holds one on its provider as well.
    L::Entities::ProviderShell* sensor = m_project.registry()->getProvider(kSensorProvider).data();
    const int sensorBefore = sensor->refCount();
    showPage(DuvovodazState::MONOPOLY, 0);
    QVERIFY(shown(kSensor));
    QCOMPARE(sensor->refCount(), sensorBefore + 1);
    showPage(DuvovodazState::MONOPOLY, 2);
    QCOMPARE(sensor->refCount(), sensorBefore);

    // Each step under the session manager's lock.
    auto* knx = dynamic_cast<KnxLight*>(m_project.registry()->getProvider(kKnxProvider).data());
    QVERIFY(knx);
    knx->steps.clear();
    showPage(DuvovodazState::MONOPOLY, 3);
    QCOMPARE(gear->refCount(), before + 1);
    QCOMPARE(knx->steps, QList<bool>({true}));
    showPage(DuvovodazState::MONOPOLY, 2);
    QCOMPARE(knx->steps, QList<bool>({true, true}));

    showPage(DuvovodazState::MONOPOLY, 3);
    QCOMPARE(gear->refCount(), before + 1);
    m_area->clearLabels();
    flushDeletions();
    QVERIFY(m_area->labelControls().empty());
    QCOMPARE(gear->refCount(), before);
    // Given back by the destructor, under the lock too.
    QCOMPARE(knx->steps, QList<bool>({true, true, true, true}));
}

int main(int argc, char** argv)
{
    return BelvoSceneTest::runSceneTest(argc, argv, [] { return std::make_unique<tst_LightLabels>(); });
}

#include "tst_lightlabels.moc"

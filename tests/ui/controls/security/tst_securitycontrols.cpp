// The security family's scene controls in the program's engine host: the fire, intruder and
// leakage sensors on a real scene over the real sensors and security subsystem of a small project
// on the recording session manager, the doors and turnstiles over the live classes built directly
// (no registry builds them). The pulse and the pictures at given frame clock times, the intruder's
// clickability by the security bar's state, the PIN road from the tap to the guard command on a
// project whose archive carries a PIN, the pad's lifetime, and the security side bar's guard.
#include "ui/scene/support/SceneHost.h"
#include "ui/scene/support/SceneProject.h"
#include "ui/controls/lighting/support/LightItems.h"
#include "ui/shell/pinpads/PinTyping.h"

#include "entities/lighting/LightFixture.h"
#include "support/RecordingNavoManager.h"

#include "app/channels/IStoredChannelPropInc.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/registry/DeviceCommands.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/project/Project.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/security/SecurityEntities.h"
#include "entities/security/live/AlarmObject.h"
#include "entities/security/live/DoorObject.h"
#include "entities/security/live/IntruderSensorObject.h"
#include "entities/security/live/TurnstileObject.h"
#include "packets/holders/AtomData.h"
#include "packets/items/ActionMode.h"
#include "sync/session/INavoManager.h"
#include "ui/controls/ControlsQml.h"
#include "ui/controls/security/DoorControl.h"
#include "ui/controls/security/FireSensorControl.h"
#include "ui/controls/security/IntruderSensorControl.h"
#include "ui/controls/security/LeakageSensorControl.h"
#include "ui/controls/security/SecurityControls.h"
#include "ui/controls/security/SecurityLooks.h"
#include "ui/controls/security/TurnstileControl.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/models/DadodModel.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/groups/SideBarSources.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/DuvovodazState.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/Skin.h"

#include <QPointer>
#include <QQmlComponent>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace O = Vesk::Orvel;
namespace E = Vesk::Orvel::Engine;
namespace C = Vesk::Orvel::Engine::Controls;
namespace L = Vesk::Orvel::Logic;
namespace R = Vesk::Orvel::Rozodu;
using Cls = Vesk::Orvel::Rozodu::ClassId;
using State = Vesk::Orvel::Engine::DuvovodazState;
using namespace BelvoSceneTest;

namespace {

constexpr int kProjectId = 4107;
// A leading zero: the PIN is compared as text.
const QString kPin = QStringLiteral("0420");
constexpr int kLocation = 1;
constexpr int kModel = 10;
constexpr int kFire = 71;
constexpr int kIntruder = 72;
// An intruder sensor whose surface has no contour lines, and whose guard never reports.
constexpr int kFlatIntruder = 73;
constexpr int kLeakage = 74;
// A fire sensor whose model gives it no 'Z' surface.
constexpr int kNoZ = 75;
constexpr int kAlarm = 107;
const char* const kPinpad = "Classic/Common/Bars/ModalBars/Centered/PinpadModalBar";

QJsonObject zBox(int device, float x, char kind = 'Z')
{
    return enginerySurface(device, kind, {boxSubsurface({x, -20, 0}, {x + 40, 20, 40})});
}

QJsonObject zQuad(int device, float x)
{
    return enginerySurface(device, 'Z',
                           {BelvoTest::meshSubsurface({{x, 0, 0}, {x + 40, 0, 0}, {x + 40, 0, 40}, {x, 0, 40}},
                                                      {0, 1, 2, 0, 2, 3}, {})});
}

// A marker the repaint would never write: what it leaves shows as this.
const QColor kUntouched(1, 2, 3, 4);

QString sentText(const BelvoTest::RecordingNavoManager& manager)
{
    QStringList lines = LightTestSupport::itemsOf(manager);
    for (const auto& send : manager.variableSends) {
        for (const auto& variable : send.variables)
            lines << QStringLiteral("var %1").arg(variable.getId());
    }
    return lines.join(QLatin1String("; "));
}

// A live device of that type built directly, as no registry builds doors and turnstiles.
template<class Entity>
struct Direct
{
    Direct(const QString& type, int id, O::Synchronizer::INavoManager* manager)
        : rec(LightTest::record(type, id))
        , entity(std::make_unique<Entity>(&rec->enginery, rec->providers, manager))
    {
    }
    std::unique_ptr<LightTest::Record> rec;
    std::unique_ptr<Entity> entity;
};

// The control's surfaces of those kinds, one each, marked untouched, then its own choice of the
// drawn and clicked ones.
void giveSurfaces(E::DadodControl& control, const QString& kinds)
{
    for (QChar kind : kinds) {
        E::DadodSurface s;
        s.signature = kind.toLatin1();
        s.fillColor = kUntouched;
        control.surfaces().push_back(s);
    }
    control.registerSurfaces();
}

QString kindsOf(const E::DadodControl& control, const std::vector<int>& indices)
{
    QString out;
    for (int n : indices)
        out += QChar::fromLatin1(char(control.surfaces()[size_t(n)].signature));
    return out;
}

} // namespace

class tst_SecurityControls : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void pulse_data();
    void pulse();
    void madeByTheirRows();
    // Before the pictures: one intruder's guard has not reported yet.
    void pinRoad_data();
    void pinRoad();
    void reviewerSendsNothing();
    void padGoesWithItsControl();
    void alarmSensorPictures_data();
    void alarmSensorPictures();
    void intruderPictures_data();
    void intruderPictures();
    void withoutZSurface();
    void awakeFollowsTriggered();
    void tappableOnlyFullPage();
    void doorLooks_data();
    void doorLooks();
    void turnstileLooks_data();
    void turnstileLooks();
    void doorTapPasses();
    void missingKindsLeaveOthers();
    void alarmSideBar_data();
    void alarmSideBar();
    void alarmSideBarButtons_data();
    void alarmSideBarButtons();

private:
    E::DadodControl* control(int devId) const { return m_scene->findControl(devId); }
    C::IntruderSensorControl* intruder(int devId = kIntruder) const
    {
        return qobject_cast<C::IntruderSensorControl*>(control(devId));
    }
    C::SafetySensorControl* sensor(int devId) const { return qobject_cast<C::SafetySensorControl*>(control(devId)); }
    L::Entities::EngineryObject* entity(int devId) const { return m_project.registry()->getEnginery(devId).data(); }
    L::Entities::AlarmObject* alarm() const
    {
        return qobject_cast<L::Entities::AlarmObject*>(m_project.registry()->getDuvovodaz(kAlarm).data());
    }
    State* alarmBar() const { return rootUI()->subgStates()[size_t(O::Zir::DuvovodazType::Alarm)]; }
    BelvoTest::RecordingNavoManager& manager() const { return *m_project.manager(); }
    const O::Logic::Skin& skin() const { return *host()->skin(); }
    void report(int devId, Cls::Enum cls, bool value, int modes = 0)
    {
        LightTest::deliverFlagged(manager(), devId, cls, R::createAtom(value), modes);
    }
    // The intruder sensor's triggered and guard reports; a guard not given reports invalid.
    void reportIntruder(int devId, bool valid, bool triggered, bool armed);
    void moveAlarmBar(State::Enum state);
    // The subsystem's guard report: "armed", "disarmed", "inconsistent", "invalid" or "none".
    void reportAlarmGuard(const QString& guard);
    // What a repaint at frame clock time t writes, anything it leaves reading kUntouched.
    struct Painted
    {
        QColor fill;
        QColor contour;
        QColor billboard;
        float opacity;
    };
    Painted paintedAt(int devId, qint64 t);
    // A skin colour by the tables' names; "alarm" is the sensor kind's own fill.
    QColor colour(const QString& name, const QColor& alarmFill = QColor()) const;
    // The pad the control opened, once it shows.
    E::ModalBar* openedPad(C::IntruderSensorControl* control);
    void type(E::ModalBar* pad, const QString& digits) { PinTyping::type(mainWindow(), pad, digits, false); }

    SceneProject m_project;
    std::unique_ptr<E::Dadod> m_scene;
};

void tst_SecurityControls::reportIntruder(int devId, bool valid, bool triggered, bool armed)
{
    report(devId, Cls::IntruderSensor_Triggered, triggered, valid ? 0 : int(R::ActionMode::invalid));
    report(devId, Cls::IntruderSensor_Guard, armed);
}

tst_SecurityControls::Painted tst_SecurityControls::paintedAt(int devId, qint64 t)
{
    E::DadodSurface* z = control(devId)->surface('Z');
    z->fillColor = kUntouched;
    z->edgeColor = kUntouched;
    control(devId)->setBillBoardColor(kUntouched);
    sensor(devId)->repaintAt(t);
    return {z->fillColor, z->edgeColor, control(devId)->billBoardColor(), control(devId)->ownOpacity()};
}

QColor tst_SecurityControls::colour(const QString& name, const QColor& alarmFill) const
{
    const O::Logic::AlarmDuvovodazColors& alarm = skin().alarm();
    const QHash<QString, QColor> named{{QStringLiteral("alarm"), alarmFill},
                                       {QStringLiteral("sign"), alarm.intruderSensorSign},
                                       {QStringLiteral("border"), alarm.intruderSensorBorder},
                                       {QStringLiteral("invisible"), alarm.intruderSensorInvisible},
                                       {QStringLiteral("invalid"), skin().lighting().lightInvalid},
                                       {QStringLiteral("transparent"), QColor(Qt::transparent)}};
    return named.value(name, kUntouched);
}

void tst_SecurityControls::moveAlarmBar(State::Enum state)
{
    alarmBar()->setState(state);
    // The scene's layer of the subsystem follows in steps, each telling the controls.
    const auto reached = [this, state] {
        float at = -1.0f, opacity = 0.0f;
        return m_scene->layerLook(int(O::Zir::DuvovodazType::Alarm), at, opacity) && at == float(state);
    };
    QTRY_VERIFY(reached());
}

E::ModalBar* tst_SecurityControls::openedPad(C::IntruderSensorControl* c)
{
    E::ModalBar* pad = c->pad();
    if (!pad)
        return nullptr;
    if (!QTest::qWaitFor([pad] { return pad->isVisible() && pad->opacity() == 1.0; }, 5000))
        return nullptr;
    return pad;
}

void tst_SecurityControls::initTestCase()
{
    O::GetCoreOptions()->setUseJSONPacketsInDemo(true);
    QVERIFY(O::Logic::Entities::DeviceCommands::itemMode());
    C::registerControlsQmlTypes();
    C::registerSecurityControls();
    QVERIFY(mainWindow());
    mainWindow()->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));

    // Before any project: the PIN matches nothing, not even the empty text, and nothing leaves.
    {
        BelvoTest::RecordingNavoManager bare(true);
        Direct<L::Entities::IntruderSensorObject> alone(QStringLiteral("IntruderSensor"), 99, &bare);
        alone.entity->invalidateAccessRights(false);
        C::IntruderSensorControl c(alone.entity.get());
        QVERIFY(!c.checkPin(QString()));
        QVERIFY(!c.checkPin(kPin));
        QCOMPARE(sentText(bare), QString());
    }

    auto& records = m_project.records();
    for (int dev : {kFire, kNoZ})
        records.enginery(dev, "FireSensor");
    for (int dev : {kIntruder, kFlatIntruder})
        records.enginery(dev, "IntruderSensor");
    records.enginery(kLeakage, "LeakageSensor");
    records.subsystem(kAlarm, "Alarm", kLocation, {kFire, kIntruder, kFlatIntruder, kLeakage, kNoZ});
    const QJsonArray surfaces{zBox(kFire, -200), zBox(kIntruder, -120), zQuad(kFlatIntruder, -40),
                              zBox(kLeakage, 40), zBox(kNoZ, 120, 'S')};
    QJsonArray placed;
    for (int dev : {kFire, kIntruder, kFlatIntruder, kLeakage, kNoZ})
        placed.append(device(dev));
    m_project.model(model(kModel, QJsonArray{construction("#808080", {boxSubsurface({-300, -100, -20}, {300, 100, 0})})}, {}, surfaces));
    m_project.location(location(kLocation, "Office", {view("front", {0, -800, 400}, {0, 0, 0}, {BelvoSceneTest::placed(kModel)})},
                                {locationModel(kModel, {}, placed)}));
    m_project.header(QJsonObject{{"id", kProjectId}, {"name", "security"}, {"pin", kPin}});
    m_project.classes([](L::Entities::EntityFactory& factory) {
        L::Entities::EntityFactory simulated(L::Entities::FactorySide::Simulated);
        L::Entities::registerSecurityEntities(factory, simulated);
    });
    m_project.build();
    QVERIFY(alarm());
    QVERIFY(showInSession(m_project, kProjectId));

    host()->setContextProperty(QStringLiteral("dynBarsContainer"), QVariant::fromValue<QObject*>(rootUI()));
    m_scene = createScene();
    QVERIFY(m_scene);
    m_scene->setProject(m_project.project());
    QVERIFY(QTest::qWaitFor([&] { return m_scene->models().size() == 1 && !m_scene->animated(); }, 10000));
    presentAll(*m_scene);
    QVERIFY(intruder() && intruder(kFlatIntruder) && sensor(kFire) && sensor(kLeakage) && sensor(kNoZ));
}

void tst_SecurityControls::init()
{
    moveAlarmBar(State::EXPANDED);
    manager().releaseAR();
    for (int dev : {kFire, kLeakage, kNoZ})
        report(dev, dev == kLeakage ? Cls::LeakageSensor_Triggered : Cls::FireSensor_Triggered, false);
    reportIntruder(kIntruder, true, false, false);
    for (int dev : {kFire, kIntruder, kFlatIntruder, kLeakage, kNoZ})
        entity(dev)->invalidateAccessRights(false);
    manager().clear();
}

void tst_SecurityControls::cleanupTestCase()
{
    host()->setContextProperty(QStringLiteral("dynBarsContainer"), QVariant());
    m_scene.reset();
    flushDeletions();
    O::GetCoreOptions()->setUseJSONPacketsInDemo(false);
}

void tst_SecurityControls::pulse_data()
{
    QTest::addColumn<qint64>("t");
    QTest::addColumn<qint64>("phase");
    QTest::addColumn<qreal>("opacity");

    QTest::newRow("start of the period") << qint64(0) << qint64(0) << 0.0;
    QTest::newRow("10 ms: below the cut") << qint64(10) << qint64(0) << 0.0;
    QTest::newRow("rising") << qint64(125) << qint64(0) << 0.5;
    QTest::newRow("the peak at 250 ms") << qint64(250) << qint64(0) << 1.0;
    QTest::newRow("falling") << qint64(625) << qint64(0) << 0.5;
    QTest::newRow("950 ms: below the cut") << qint64(950) << qint64(0) << 0.0;
    QTest::newRow("a later period") << qint64(7250) << qint64(0) << 1.0;
    QTest::newRow("leakage at the fire's peak") << qint64(250) << C::kLeakagePulsePhase << qreal((1.0 - 0.75) * 4.0 / 3.0);
    QTest::newRow("leakage's peak, 500 ms later") << qint64(750) << C::kLeakagePulsePhase << 1.0;
}

void tst_SecurityControls::pulse()
{
    QFETCH(qint64, t);
    QFETCH(qint64, phase);
    QFETCH(qreal, opacity);
    QVERIFY(qAbs(C::alarmPulse(t + phase) - opacity) < 1e-9);
}

// The rows made the family's controls, each with its glyph, drawn and tapped on its 'Z'
// surfaces; the PIN pad can take an intruder control in a variant.
void tst_SecurityControls::madeByTheirRows()
{
    QVERIFY(qobject_cast<C::FireSensorControl*>(control(kFire)));
    QVERIFY(qobject_cast<C::LeakageSensorControl*>(control(kLeakage)));
    QCOMPARE(control(kIntruder)->billBoardId(), 0);
    QCOMPARE(control(kFire)->billBoardId(), 1);
    QCOMPARE(control(kLeakage)->billBoardId(), 2);
    for (int dev : {kFire, kIntruder, kLeakage}) {
        QCOMPARE(kindsOf(*control(dev), control(dev)->renderSurfaceInds()), QStringLiteral("Z"));
        QCOMPARE(kindsOf(*control(dev), control(dev)->clickSurfaceInds()), QStringLiteral("Z"));
    }
    const QVariant carried = QVariant::fromValue(intruder());
    QCOMPARE(carried.value<C::IntruderSensorControl*>(), intruder());
    const QMetaObject* meta = intruder()->metaObject();
    QVERIFY(meta->indexOfSlot("checkPin(QString)") >= 0);
    for (int dev : {kFire, kIntruder, kLeakage}) {
        QVERIFY(control(dev)->metaObject()->indexOfSlot("repaint_Editor()") >= 0);
        QVERIFY(control(dev)->metaObject()->indexOfSlot("onTriggeredChanged()") >= 0);
    }
}

void tst_SecurityControls::alarmSensorPictures_data()
{
    QTest::addColumn<int>("devId");
    QTest::addColumn<QString>("report");
    QTest::addColumn<qint64>("t");
    QTest::addColumn<QString>("fill");
    QTest::addColumn<QString>("contour");
    QTest::addColumn<QString>("billboard");
    QTest::addColumn<qreal>("opacity");

    for (int dev : {kFire, kLeakage}) {
        const char* name = dev == kFire ? "fire" : "leakage";
        // The leakage sensor's peak is 500 ms after the fire sensor's.
        const qint64 peak = dev == kFire ? 250 : 750;
        QTest::addRow("%s quiet: not drawn", name) << dev << "quiet" << peak << "untouched" << "untouched" << "untouched" << 0.0;
        QTest::addRow("%s triggered, at its peak", name) << dev << "triggered" << peak << "alarm" << "untouched" << "alarm" << 1.0;
        QTest::addRow("%s triggered, below the cut", name) << dev << "triggered" << peak + 700 << "alarm" << "untouched" << "alarm" << 0.0;
        QTest::addRow("%s without live data", name) << dev << "invalid" << peak << "transparent" << "invalid" << "invalid" << 1.0;
        // The invalid picture wins over the triggered one, still pulsing.
        QTest::addRow("%s triggered without live data", name) << dev << "invalid triggered" << peak << "transparent" << "invalid" << "invalid" << 1.0;
    }
}

void tst_SecurityControls::alarmSensorPictures()
{
    QFETCH(int, devId);
    QFETCH(QString, report);
    QFETCH(qint64, t);
    QFETCH(QString, fill);
    QFETCH(QString, contour);
    QFETCH(QString, billboard);
    QFETCH(qreal, opacity);

    const Cls::Enum cls = devId == kFire ? Cls::FireSensor_Triggered : Cls::LeakageSensor_Triggered;
    const bool triggered = report.contains(QLatin1String("triggered"));
    this->report(devId, cls, triggered, report.startsWith(QLatin1String("invalid")) ? int(R::ActionMode::invalid) : 0);
    QCOMPARE(sensor(devId)->animated(), triggered && !report.startsWith(QLatin1String("invalid")));

    const QColor alarmFill = devId == kFire ? skin().alarm().fireSensorFill : skin().alarm().leakageSensorFill;
    const Painted painted = paintedAt(devId, t);
    QCOMPARE(painted.fill, colour(fill, alarmFill));
    QCOMPARE(painted.contour, colour(contour, alarmFill));
    QCOMPARE(painted.billboard, colour(billboard, alarmFill));
    QCOMPARE(painted.opacity, float(opacity));
}

void tst_SecurityControls::intruderPictures_data()
{
    QTest::addColumn<int>("devId");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("triggered");
    QTest::addColumn<bool>("armed");
    QTest::addColumn<bool>("monopoly");
    // fill, contour, billboard: "sign", "border", "invisible", "invalid", "transparent" or
    // "untouched".
    QTest::addColumn<QString>("fill");
    QTest::addColumn<QString>("contour");
    QTest::addColumn<QString>("billboard");
    QTest::addColumn<float>("opacity");

    // 1 invalid, whatever else; 2 triggered; 3 armed; 4 not armed, full page; 5 otherwise.
    QTest::newRow("1 invalid") << kIntruder << false << false << true << true << "transparent" << "invalid" << "invalid" << 1.0f;
    QTest::newRow("1 invalid and triggered") << kIntruder << false << true << false << false << "transparent" << "invalid" << "invalid" << 1.0f;
    QTest::newRow("2 triggered") << kIntruder << true << true << false << false << "untouched" << "sign" << "sign" << 1.0f;
    QTest::newRow("2 triggered while armed, full page") << kIntruder << true << true << true << true << "untouched" << "sign" << "sign" << 1.0f;
    QTest::newRow("3 armed") << kIntruder << true << false << true << false << "invisible" << "border" << "invisible" << 1.0f;
    QTest::newRow("3 armed, full page") << kIntruder << true << false << true << true << "invisible" << "border" << "invisible" << 1.0f;
    QTest::newRow("4 not armed, full page") << kIntruder << true << false << false << true << "invisible" << "border" << "sign" << 0.5f;
    QTest::newRow("5 not armed") << kIntruder << true << false << false << false << "invisible" << "invisible" << "invisible" << 1.0f;
    // Without contour lines the outline goes onto the fill, and the contour stays.
    QTest::newRow("3 armed, no contour lines") << kFlatIntruder << true << false << true << false << "border" << "untouched" << "invisible" << 1.0f;
    QTest::newRow("4 full page, no contour lines") << kFlatIntruder << true << false << false << true << "border" << "untouched" << "sign" << 0.5f;
    QTest::newRow("5 not armed, no contour lines") << kFlatIntruder << true << false << false << false << "invisible" << "untouched" << "invisible" << 1.0f;
}

void tst_SecurityControls::intruderPictures()
{
    QFETCH(int, devId);
    QFETCH(bool, valid);
    QFETCH(bool, triggered);
    QFETCH(bool, armed);
    QFETCH(bool, monopoly);
    QFETCH(QString, fill);
    QFETCH(QString, contour);
    QFETCH(QString, billboard);
    QFETCH(float, opacity);

    moveAlarmBar(monopoly ? State::MONOPOLY : State::EXPANDED);
    reportIntruder(devId, valid, triggered, armed);
    QCOMPARE(control(devId)->valid(), valid);
    QCOMPARE(control(devId)->surface('Z')->hasContour(), devId == kIntruder);
    // At the pulse's peak: the pulsing steps show 1.
    const Painted painted = paintedAt(devId, 250);
    QCOMPARE(painted.fill, colour(fill));
    QCOMPARE(painted.contour, colour(contour));
    QCOMPARE(painted.billboard, colour(billboard));
    QCOMPARE(painted.opacity, opacity);
}

// A model without the sensor's 'Z' surface: nothing to draw, nothing to tap, and a repaint
// changes nothing.
void tst_SecurityControls::withoutZSurface()
{
    C::SafetySensorControl* bare = sensor(kNoZ);
    QVERIFY(bare->renderSurfaceInds().empty());
    QVERIFY(bare->clickSurfaceInds().empty());
    report(kNoZ, Cls::FireSensor_Triggered, true);
    QVERIFY(bare->animated());
    bare->setOpacity(0.25f);
    bare->setBillBoardColor(kUntouched);
    bare->surface('S')->fillColor = kUntouched;
    bare->repaintAt(250);
    QCOMPARE(bare->ownOpacity(), 0.25f);
    QCOMPARE(bare->billBoardColor(), kUntouched);
    QCOMPARE(bare->surface('S')->fillColor, kUntouched);
}

// The animated flag follows the triggered report while awake; a sensor triggered while asleep
// pulses as soon as it wakes.
void tst_SecurityControls::awakeFollowsTriggered()
{
    C::SafetySensorControl* fire = sensor(kFire);
    report(kFire, Cls::FireSensor_Triggered, true);
    QVERIFY(fire->animated());
    report(kFire, Cls::FireSensor_Triggered, false);
    QVERIFY(!fire->animated());

    fire->Sleep();
    report(kFire, Cls::FireSensor_Triggered, true);
    QVERIFY(!fire->animated());
    fire->Awake();
    QVERIFY(fire->animated());
    // A triggered report that is not valid is not triggered.
    report(kFire, Cls::FireSensor_Triggered, true, int(R::ActionMode::invalid));
    QVERIFY(!fire->animated());
    presentAll(*m_scene);
}

// The intruder's surfaces are picked only while the security bar is full page; they are drawn in
// every state.
void tst_SecurityControls::tappableOnlyFullPage()
{
    const auto pickable = [this](int dev) { return control(dev)->surface('Z')->enabled; };
    for (State::Enum state : {State::COLLAPSED, State::MONOPOLY, State::EXPANDED, State::MONOPOLY, State::COLLAPSED}) {
        moveAlarmBar(state);
        QCOMPARE(pickable(kIntruder), state == State::MONOPOLY);
        QCOMPARE(pickable(kFlatIntruder), state == State::MONOPOLY);
        QCOMPARE(kindsOf(*control(kIntruder), control(kIntruder)->renderSurfaceInds()), QStringLiteral("Z"));
    }
}

void tst_SecurityControls::pinRoad_data()
{
    QTest::addColumn<int>("devId");
    // The guard's report before the tap: "armed", "disarmed", "invalid" or "none".
    QTest::addColumn<QString>("guard");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sent");
    // What the pad shows afterwards, when it stays: the entry and whether it is marked wrong.
    QTest::addColumn<bool>("padOpen");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("marked");

    const QString disarm = QStringLiteral("72 IntruderSensor_Guard false");
    const QString arm = QStringLiteral("72 IntruderSensor_Guard true");
    QTest::newRow("a wrong PIN") << kIntruder << "armed" << "4200" << "" << true << "4200" << true;
    QTest::newRow("the PIN disarms an armed sensor") << kIntruder << "armed" << kPin << disarm << false << "" << false;
    QTest::newRow("the PIN arms a disarmed sensor") << kIntruder << "disarmed" << kPin << arm << false << "" << false;
    QTest::newRow("a guard reported invalid is armed") << kIntruder << "invalid" << kPin << arm << false << "" << false;
    QTest::newRow("a guard never reported is armed") << kFlatIntruder << "none" << kPin << "73 IntruderSensor_Guard true"
                                                      << false << "" << false;
    QTest::newRow("the PIN after wrong ones") << kIntruder << "armed" << "42001111" + kPin << disarm << false << "" << false;
    // A fifth digit starts a new entry and clears the mark; three digits are not checked.
    QTest::newRow("the PIN without its leading zero") << kIntruder << "armed" << "4200420" << "" << true << "420" << false;
}

// In the full page, a tap opens the pad with the control; every four digits go to the control,
// which compares them with the PIN the loaded project's records carry and sends one guard
// command for a match. No limit on attempts.
void tst_SecurityControls::pinRoad()
{
    QFETCH(int, devId);
    QFETCH(QString, guard);
    QFETCH(QString, typed);
    QFETCH(QString, sent);
    QFETCH(bool, padOpen);
    QFETCH(QString, entry);
    QFETCH(bool, marked);

    moveAlarmBar(State::MONOPOLY);
    if (guard != QLatin1String("none"))
        report(devId, Cls::IntruderSensor_Guard, guard == QLatin1String("armed"),
               guard == QLatin1String("invalid") ? int(R::ActionMode::invalid) : 0);
    manager().clear();

    C::IntruderSensorControl* c = intruder(devId);
    c->OnClick('Z');
    E::ModalBar* pad = openedPad(c);
    QVERIFY(pad);
    QCOMPARE(pad->property("control").value<QObject*>(), static_cast<QObject*>(c));
    QPointer<E::ModalBar> watched(pad);
    type(pad, typed);
    QCOMPARE(sentText(manager()), sent);
    if (padOpen) {
        QVERIFY(watched);
        QCOMPARE(pad->property("correctPwd").toBool(), !marked);
        QCOMPARE(pad->property("pwd").toString(), entry);
        pad->destroyBar();
    }
    QTRY_VERIFY(!watched);
    QVERIFY(!c->pad());
}

// The guard's own gate: a user who only reviews the sensor sends nothing, PIN or not.
void tst_SecurityControls::reviewerSendsNothing()
{
    manager().initAR(O::Synchronizer::INavoManager::AbsRights{{kIntruder, O::Auth::AccessRights::Reviewer}});
    entity(kIntruder)->invalidateAccessRights(true);
    QCOMPARE(entity(kIntruder)->absAccessRights(), O::Auth::AccessRights::Reviewer);
    intruder()->checkPin(kPin);
    QCOMPARE(sentText(manager()), QString());
}

// A pad still open when its control goes goes with it, unanswered.
void tst_SecurityControls::padGoesWithItsControl()
{
    auto* sensorObject = dynamic_cast<L::Entities::IntruderSensorObject*>(entity(kIntruder));
    auto* alone = new C::IntruderSensorControl(sensorObject);
    alone->OnClick('Z');
    QPointer<E::ModalBar> pad(openedPad(alone));
    QVERIFY(pad);
    delete alone;
    flushDeletions();
    QVERIFY(!pad);
    QCOMPARE(sentText(manager()), QString());
}

void tst_SecurityControls::doorLooks_data()
{
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("second");
    // B, I, O and F by their access colour names.
    QTest::addColumn<QStringList>("fills");

    QTest::newRow("new: closed") << true << false << QStringList({"doorRed2", "doorRed2", "doorRed2", "doorRed"});
    QTest::newRow("passed") << false << false << QStringList({"doorRed2", "doorGreen", "doorGreen", "doorRed"});
    QTest::newRow("closed, second state") << true << true << QStringList({"invisible", "doorRed2", "doorRed2", "doorGreen"});
    QTest::newRow("passed, second state") << false << true << QStringList({"invisible", "doorGreen", "doorGreen", "doorGreen"});
}

// The door's table over a door built directly; F is written but not drawn, and no validity
// shows: the door has no live data here.
void tst_SecurityControls::doorLooks()
{
    QFETCH(bool, closed);
    QFETCH(bool, second);
    QFETCH(QStringList, fills);

    Direct<L::Entities::DoorObject> door(QStringLiteral("Door"), 10, &manager());
    door.entity->closed = closed;
    door.entity->secondState = second;
    C::DoorControl c(door.entity.get());
    giveSurfaces(c, QStringLiteral("BIOFC"));
    QCOMPARE(kindsOf(c, c.renderSurfaceInds()), QStringLiteral("BIO"));
    QCOMPARE(kindsOf(c, c.clickSurfaceInds()), QStringLiteral("BIOC"));
    c.repaint_Editor();
    const QString kinds = QStringLiteral("BIOF");
    for (int i = 0; i < kinds.size(); ++i) {
        const QVariant expected = skin().access().property(qPrintable(fills.at(i)));
        QCOMPARE(c.surface(kinds.at(i).toLatin1())->fillColor, expected.value<QColor>());
    }
    QCOMPARE(c.surface('C')->fillColor, kUntouched);
}

void tst_SecurityControls::turnstileLooks_data()
{
    QTest::addColumn<QVector<bool>>("flags");
    // F, I, O, E, A and B by their access colour names.
    QTest::addColumn<QStringList>("fills");

    QTest::newRow("new") << QVector<bool>{true, true, false, false}
                         << QStringList({"turnstileGateRed", "turnstileRed", "turnstileRed", "invisible", "invisible", "turnstileRed2"});
    QTest::newRow("entry open") << QVector<bool>{false, true, true, false}
                                << QStringList({"turnstileGateGreen", "turnstileGreen", "turnstileRed", "turnstileGreen", "invisible", "invisible"});
    QTest::newRow("exit open") << QVector<bool>{true, false, false, true}
                               << QStringList({"turnstileGateGreen", "turnstileRed", "turnstileGreen", "invisible", "turnstileGreen", "invisible"});
}

void tst_SecurityControls::turnstileLooks()
{
    QFETCH(QVector<bool>, flags);
    QFETCH(QStringList, fills);

    Direct<L::Entities::TurnstileObject> turnstile(QStringLiteral("Turnstile"), 11, &manager());
    for (int i = 0; i < 4; ++i)
        turnstile.entity->states[size_t(i)] = flags.at(i);
    C::TurnstileControl c(turnstile.entity.get());
    giveSurfaces(c, QStringLiteral("FEABIOC"));
    QCOMPARE(kindsOf(c, c.renderSurfaceInds()), QStringLiteral("FEABIO"));
    QCOMPARE(kindsOf(c, c.clickSurfaceInds()), QStringLiteral("FEABIOC"));
    QVERIFY(c.metaObject()->indexOfSlot("repaint_Editor()") >= 0);
    c.repaint_Editor();
    const QString kinds = QStringLiteral("FIOEAB");
    for (int i = 0; i < kinds.size(); ++i) {
        const QVariant expected = skin().access().property(qPrintable(fills.at(i)));
        QCOMPARE(c.surface(kinds.at(i).toLatin1())->fillColor, expected.value<QColor>());
    }
}

// A tap passes: the door opens and says so, its passage turning green at the repaint; the
// turnstile's pass changes nothing. Nothing is sent either way.
void tst_SecurityControls::doorTapPasses()
{
    Direct<L::Entities::DoorObject> door(QStringLiteral("Door"), 10, &manager());
    C::DoorControl d(door.entity.get());
    giveSurfaces(d, QStringLiteral("BIOF"));
    int changes = 0;
    QObject::connect(door.entity.get(), &L::Entities::IEquipment::stateChanged, door.entity.get(), [&changes] { ++changes; });
    d.OnClick('C');
    QVERIFY(!door.entity->closed);
    QCOMPARE(changes, 1);
    d.repaint_Editor();
    QCOMPARE(d.surface('I')->fillColor, skin().access().doorGreen);
    QCOMPARE(d.surface('O')->fillColor, skin().access().doorGreen);

    Direct<L::Entities::TurnstileObject> turnstile(QStringLiteral("Turnstile"), 11, &manager());
    C::TurnstileControl t(turnstile.entity.get());
    giveSurfaces(t, QStringLiteral("FEABIO"));
    t.OnClick('C');
    const std::array<bool, 4> start{{true, true, false, false}};
    QCOMPARE(turnstile.entity->states, start);
    t.repaint_Editor();
    QCOMPARE(t.surface('I')->fillColor, skin().access().turnstileRed);
    QCOMPARE(sentText(manager()), QString());
}

// Kinds a model lacks are skipped; the others take their colours.
void tst_SecurityControls::missingKindsLeaveOthers()
{
    Direct<L::Entities::DoorObject> door(QStringLiteral("Door"), 10, &manager());
    C::DoorControl d(door.entity.get());
    giveSurfaces(d, QStringLiteral("IC"));
    d.repaint_Editor();
    QCOMPARE(kindsOf(d, d.renderSurfaceInds()), QStringLiteral("I"));
    QCOMPARE(d.surface('I')->fillColor, skin().access().doorRed2);
    QCOMPARE(d.surface('C')->fillColor, kUntouched);

    Direct<L::Entities::TurnstileObject> turnstile(QStringLiteral("Turnstile"), 11, &manager());
    C::TurnstileControl t(turnstile.entity.get());
    giveSurfaces(t, QStringLiteral("EB"));
    t.repaint_Editor();
    QCOMPARE(t.surface('E')->fillColor, skin().access().invisible);
    QCOMPARE(t.surface('B')->fillColor, skin().access().turnstileRed2);
}

void tst_SecurityControls::alarmSideBar_data()
{
    // The subsystem's report: "armed", "disarmed", "inconsistent" (sensors disagree, the value
    // reading true) or "none".
    QTest::addColumn<QString>("guard");
    QTest::addColumn<bool>("arm");
    QTest::addColumn<bool>("asks");

    // First, while the subsystem has reported nothing yet.
    QTest::newRow("arm before any report") << "none" << true << true;
    QTest::newRow("arm what is armed") << "armed" << true << false;
    QTest::newRow("disarm what is disarmed") << "disarmed" << false << false;
    QTest::newRow("arm what is disarmed") << "disarmed" << true << true;
    QTest::newRow("disarm what is armed") << "armed" << false << true;
    QTest::newRow("arm while the sensors disagree") << "inconsistent" << true << true;
}

// The security side bar as the shell makes it, over the project's subsystem: setGuard asks for the
// PIN unless the guard is consistently in the asked state already; a wrong PIN marks the pad, the
// right one writes the guard and closes it.
// The security side bar made from the file the family registered, over the project's subsystem
// shown at its location (and the project's PIN for the bar's checks), attached; everything back
// as it was when it goes.
class AlarmBarSite
{
public:
    AlarmBarSite(L::Entities::Project* project, L::Entities::AlarmObject* subsystem)
        : m_subsystem(subsystem)
        , m_shown(rootUI()->project())
    {
        subsystem->invalidateAccessRights(false);
        rootUI()->setProject(project, kLocation);
        host()->setContextProperty(QStringLiteral("currentProject"), QVariant::fromValue<QObject*>(project));
        subsystem->attach();
        QQmlComponent component(host(), E::sideBarSource(int(O::Zir::DuvovodazType::Alarm)));
        QObject* made = component.beginCreate(host()->rootContext());
        if (!made) {
            qWarning("no security bar: %s", qPrintable(component.errorString()));
            return;
        }
        m_bar.reset(qobject_cast<QQuickItem*>(made));
        m_bar->setProperty("duvovodaz", int(O::Zir::DuvovodazType::Alarm));
        m_bar->setParentItem(rootUI());
        component.completeCreate();
    }
    ~AlarmBarSite()
    {
        m_bar.reset();
        flushDeletions();
        m_subsystem->detach();
        host()->setContextProperty(QStringLiteral("currentProject"), QVariant::fromValue<QObject*>(m_shown));
        rootUI()->setProject(m_shown, kLocation);
    }
    QQuickItem* bar() const { return m_bar.get(); }
    // Over the subsystem, and at rest.
    bool ready() const
    {
        return m_bar && QTest::qWaitFor(
                            [this] {
                                return m_bar->property("subj").value<QObject*>() == m_subsystem
                                       && !m_bar->property("animating").toBool();
                            },
                            5000);
    }
    E::ModalBar* pad() const { return qvariant_cast<E::ModalBar*>(m_bar->property("pad")); }

private:
    L::Entities::AlarmObject* m_subsystem;
    L::Entities::Project* m_shown;
    std::unique_ptr<QQuickItem> m_bar;
};

void tst_SecurityControls::reportAlarmGuard(const QString& guard)
{
    if (guard == QLatin1String("none"))
        return;
    // The subsystem's functions live at its location's address.
    const int modes = guard == QLatin1String("inconsistent") ? int(R::ActionMode::inconsistent)
                      : guard == QLatin1String("invalid")    ? int(R::ActionMode::invalid)
                                                             : 0;
    report(kLocation, Cls::Alarm_IntruderSensorsGuard, guard != QLatin1String("disarmed"), modes);
}

void tst_SecurityControls::alarmSideBar()
{
    QFETCH(QString, guard);
    QFETCH(bool, arm);
    QFETCH(bool, asks);

    AlarmBarSite site(m_project.project(), alarm());
    QVERIFY(site.ready());
    reportAlarmGuard(guard);
    QCOMPARE(alarm()->guard()->isInconsistent(), guard == QLatin1String("inconsistent"));
    manager().clear();

    QVERIFY(QMetaObject::invokeMethod(site.bar(), "setGuard", Q_ARG(QVariant, QVariant(arm))));
    QPointer<E::ModalBar> pad(site.pad());
    QCOMPARE(bool(pad), asks);
    if (asks) {
        QVERIFY(QTest::qWaitFor([&] { return pad->isVisible() && pad->opacity() == 1.0; }, 5000));
        type(pad, QStringLiteral("1111"));
        QVERIFY(!pad->property("correctPwd").toBool());
        QCOMPARE(sentText(manager()), QString());
        type(pad, kPin);
        QCOMPARE(sentText(manager()), QStringLiteral("1 Alarm_IntruderSensorsGuard %1").arg(arm ? "true" : "false"));
        QTRY_VERIFY(!pad);
    }
    QCOMPARE(manager().synItems().size(), asks ? 1 : 0);
}

void tst_SecurityControls::alarmSideBarButtons_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("guard");
    // Per button shown ("toggle" expanded, "guard" and "unguard" full page): enabled, active.
    QTest::addColumn<QStringList>("buttons");
    // The button clicked, and whether that asks for the PIN.
    QTest::addColumn<QString>("click");
    QTest::addColumn<bool>("asks");

    const int expanded = int(State::EXPANDED);
    const int monopoly = int(State::MONOPOLY);
    QTest::newRow("expanded, armed") << expanded << "armed" << QStringList{"toggle on active"} << "toggle" << true;
    QTest::newRow("expanded, disarmed") << expanded << "disarmed" << QStringList{"toggle on idle"} << "toggle" << true;
    QTest::newRow("expanded, no valid guard") << expanded << "invalid" << QStringList{"toggle off idle"} << "toggle" << false;
    QTest::newRow("full page, armed: guard asks nothing")
        << monopoly << "armed" << QStringList{"guard on active", "unguard on idle"} << "guard" << false;
    QTest::newRow("full page, armed: unguard asks")
        << monopoly << "armed" << QStringList{"guard on active", "unguard on idle"} << "unguard" << true;
    QTest::newRow("full page, disarmed") << monopoly << "disarmed" << QStringList{"guard on idle", "unguard on active"}
                                         << "guard" << true;
    QTest::newRow("full page, sensors disagree") << monopoly << "inconsistent"
                                                 << QStringList{"guard on idle", "unguard on idle"} << "guard" << true;
    QTest::newRow("full page, no valid guard") << monopoly << "invalid" << QStringList{"guard off idle", "unguard off idle"}
                                               << "unguard" << false;
}

// What each state of the bar shows, which buttons can be used and which show the guard, and a
// real click on one.
void tst_SecurityControls::alarmSideBarButtons()
{
    QFETCH(int, state);
    QFETCH(QString, guard);
    QFETCH(QStringList, buttons);
    QFETCH(QString, click);
    QFETCH(bool, asks);

    // A project shown anew resets the bars' states: the state after it.
    AlarmBarSite site(m_project.project(), alarm());
    moveAlarmBar(State::Enum(state));
    QVERIFY(site.ready());
    reportAlarmGuard(guard);
    QTRY_VERIFY(site.bar()->width() > 0 && !site.bar()->property("animating").toBool());
    manager().clear();

    QStringList shown;
    for (const char* name : {"toggle", "guard", "unguard"}) {
        QQuickItem* button = BelvoShellTest::findItem(site.bar(), QLatin1String(name) + QLatin1String("Button"));
        QVERIFY2(button, name);
        if (!button->isVisible())
            continue;
        shown << QStringLiteral("%1 %2 %3")
                     .arg(QLatin1String(name), button->isEnabled() ? QLatin1String("on") : QLatin1String("off"),
                          button->property("active").toBool() ? QLatin1String("active") : QLatin1String("idle"));
    }
    QCOMPARE(shown, buttons);

    QQuickItem* clicked = BelvoShellTest::findItem(site.bar(), click + QLatin1String("Button"));
    QTest::mouseClick(mainWindow(), Qt::LeftButton, {}, BelvoShellTest::sceneRect(clicked).center().toPoint());
    QTRY_COMPARE(bool(site.pad()), asks);
    if (E::ModalBar* pad = site.pad())
        pad->destroyBar();
    QCOMPARE(sentText(manager()), QString());
}

int main(int argc, char** argv)
{
    return BelvoSceneTest::runSceneTest(argc, argv, [] { return std::make_unique<tst_SecurityControls>(); });
}

#include "tst_securitycontrols.moc"

// The climate, safety, shading and door families' scene controls in the program as its executable
// composes it on the first built-in project: taps, holds and drags through the real input area,
// the twins' answers, the bars they open. Two parts, one program start each: the default item
// packets, and the demo's first-generation blinds with text packets off.
#include "ComposedRun.h"
#include "Finger.h"
#include "ScenePoints.h"

#include "app/OrvelApp.h"
#include "app/channels/IStoredChannelProp.h"
#include "entities/climate/live/FanObject.h"
#include "entities/core/alerts/IAlertObjectWDemo.h"
#include "entities/core/project/Project.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/core/shells/EngineryShell.h"
#include "entities/shading/live/BlindObject.h"
#include "entities/shading/live/ShutterObject.h"
#include "history/chart/ChartAssistant.h"
#include "ui/controls/climate/FanControl.h"
#include "ui/controls/security/FireSensorControl.h"
#include "ui/controls/security/IntruderSensorControl.h"
#include "ui/controls/shading/BlindControl.h"
#include "ui/controls/shading/ShutterControl.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/controls/DadodControl.h"
#include "ui/scene/models/DadodModel.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/groups/EngineryGroup.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/DuvovodazState.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/support/ItemTree.h"
#include "ui/views/charts/ChartView.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStyleHints>
#include <QtTest>

#include <cstring>
#include <functional>
#include <memory>

namespace C = Vesk::Orvel::Engine::Controls;
namespace E = Vesk::Orvel::Engine;
namespace C = Vesk::Orvel::Engine::Controls;
namespace L = Vesk::Orvel::Logic;

namespace {

constexpr int kWait = 20000;

E::VeskView* host()
{
    return qobject_cast<E::VeskView*>(Vesk::Orvel::GetEngine());
}

QQuickWindow* window()
{
    return qobject_cast<QQuickWindow*>(host()->mainWindow());
}

// The slots of the part that runs with text packets off in the demo: the first-generation blinds.
const char* const kLegacySlots[] = {"blindDragOpensAndTapStops", "mechanicsBarStopsItsGroup"};

bool legacyPart(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        for (const char* slot : kLegacySlots) {
            if (std::strcmp(argv[i], slot) == 0)
                return true;
        }
    }
    return false;
}

} // namespace

class tst_FamiliesRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    // -- part "items": climate --
    void climateFanSwitchesThroughItsTwin();
    void climateSensorOpensTheGraphBar();

    // -- part "items": alarm --
    void intruderOpensThePad();
    void smokeDetectorPulsesWhenTriggered();

    // -- part "legacy": first-generation shading --
    void blindDragOpensAndTapStops();
    void mechanicsBarStopsItsGroup();
};

void tst_FamiliesRun::initTestCase()
{
    QVERIFY(host());
    QTRY_COMPARE_WITH_TIMEOUT(host()->logic()->projectStatus(), L::ProjectStatus::Active, 120000);
    QVERIFY(window());
    QVERIFY(QTest::qWaitForWindowExposed(window()));
}

// ---- climate ----

namespace {

// Office 101 of the demo (location and model 3), its fan, temperature sensor and subsystem.
constexpr int kClimateOffice = 3;
constexpr int kClimateFan = 23;
constexpr int kClimateSensor = 25;

E::DuvovodazState* climateBarState()
{
    return host()->rootUI()->subgStates()[size_t(Vesk::Orvel::Zir::DuvovodazType::Climate)];
}

E::DadodModel* climateOfficeModel(const E::Dadod& scene)
{
    for (const auto& m : scene.models()) {
        if (m->id() == kClimateOffice)
            return m.get();
    }
    return nullptr;
}

// Where the middle of the device's symbol lands in the window; outside it when there is none.
QPoint climateSymbolPoint(const E::Dadod& scene, int devId)
{
    const E::DadodControl* control = scene.findControl(kClimateOffice, devId);
    const E::DadodSurface* symbol = control ? control->surface('S') : nullptr;
    const E::DadodModel* model = climateOfficeModel(scene);
    return symbol && model ? BelvoTest::toWindow(scene, *model, BelvoTest::onSurface(*symbol)) : QPoint(-1, -1);
}

void climateTap(const QPoint& point)
{
    static QTouchDevice* const finger = QTest::createTouchDevice();
    BelvoTest::Finger touch(window(), finger, point);
}

// The office shown with the climate bar full page, its devices faded in; gives back what it
// changed when it goes.
class ClimateOfficeShown
{
public:
    ClimateOfficeShown()
        : m_scene(BelvoTest::findScene(window()->contentItem()))
        , m_location(host()->rootUI()->currentLocId())
        , m_state(climateBarState()->state())
    {
    }
    ~ClimateOfficeShown()
    {
        climateBarState()->changeState(m_state);
        if (m_scene && m_location != kClimateOffice) {
            host()->rootUI()->setCurrentLocId(m_location);
            BelvoTest::settledAt(*m_scene, m_location, kWait);
        }
    }
    // False when the scene never comes to rest in the office with the devices shown.
    bool show(std::initializer_list<int> devices)
    {
        if (!m_scene || !QTest::qWaitFor([&] { return climateOfficeModel(*m_scene) != nullptr; }, kWait))
            return false;
        host()->rootUI()->setCurrentLocId(kClimateOffice);
        if (!BelvoTest::settledAt(*m_scene, kClimateOffice, kWait))
            return false;
        climateBarState()->changeState(E::DuvovodazState::MONOPOLY);
        return QTest::qWaitFor(
            [&] {
                for (int dev : devices) {
                    const E::DadodControl* control = m_scene->findControl(kClimateOffice, dev);
                    if (!control || control->opacity() < 1.0f || !window()->contentItem()->contains(
                                                                     climateSymbolPoint(*m_scene, dev)))
                        return false;
                }
                return !m_scene->animated();
            },
            kWait);
    }
    E::Dadod* scene() const { return m_scene; }

private:
    QPointer<E::Dadod> m_scene;
    int m_location;
    E::DuvovodazState::Enum m_state;
};

QList<E::ModalBar*> climateGraphBars()
{
    QList<E::ModalBar*> bars;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
        if (auto* bar = qobject_cast<E::ModalBar*>(item); bar && bar->objectName() == QLatin1String("dynamicGraphsBar"))
            bars << bar;
        for (QQuickItem* child : item->childItems())
            walk(child);
    };
    walk(window()->contentItem());
    return bars;
}

} // namespace

// With the climate bar full page the fan is drawn in the climate colour while on, outlined only
// while off; a tap switches it through its twin, a second tap back.
void tst_FamiliesRun::climateFanSwitchesThroughItsTwin()
{
    ClimateOfficeShown office;
    QVERIFY(office.show({kClimateFan}));
    E::Dadod* scene = office.scene();
    auto* fan = qobject_cast<C::FanControl*>(scene->findControl(kClimateOffice, kClimateFan));
    QVERIFY(fan);
    Vesk::Orvel::IStoredChannelProp* on = fan->object()->on();
    QTRY_VERIFY_WITH_TIMEOUT(fan->valid(), kWait);
    const QColor main = host()->skin()->climate().main;
    const bool wasOn = on->value().toBool();
    const QPoint point = climateSymbolPoint(*scene, kClimateFan);

    for (bool expectOn : {!wasOn, wasOn}) {
        climateTap(point);
        QTRY_COMPARE_WITH_TIMEOUT(on->value().toBool(), expectOn, kWait);
        const E::DadodSurface* symbol = fan->surface('S');
        QTRY_COMPARE_WITH_TIMEOUT(symbol->fillColor, expectOn ? main : QColor(Qt::transparent), kWait);
        QCOMPARE(symbol->edgeColor, main);
    }
}

// A tap on the sensor opens the temperature graph bar of the office's climate: the average, then
// the sensors, the tapped one's graph on in row 1.
void tst_FamiliesRun::climateSensorOpensTheGraphBar()
{
    ClimateOfficeShown office;
    QVERIFY(office.show({kClimateSensor}));
    QVERIFY(climateGraphBars().isEmpty());
    climateTap(climateSymbolPoint(*office.scene(), kClimateSensor));
    QTRY_COMPARE_WITH_TIMEOUT(climateGraphBars().size(), 1, kWait);
    QPointer<E::ModalBar> bar = climateGraphBars().first();
    auto* chart = qobject_cast<E::Charts::ChartView*>(bar->property("chart").value<QObject*>());
    QVERIFY(chart);
    QTRY_VERIFY_WITH_TIMEOUT(chart->assistants().size() >= 2, kWait);
    const QList<L::Entities::ChartAssistant*> owners = chart->assistants();
    const L::Entities::EngineryShell* sensor = office.scene()->findControl(kClimateOffice, kClimateSensor)->entity();
    QCOMPARE(owners[1]->name(), sensor->projectName());
    QTRY_VERIFY_WITH_TIMEOUT(owners[1]->show(), kWait);
    QVERIFY(!owners[0]->show());
    bar->close();
    QTRY_VERIFY_WITH_TIMEOUT(!bar, kWait);
}

// ---- alarm ----

namespace alarmRun {

constexpr int kOffice101 = 3;
constexpr int kSmokeDetector = 71;
constexpr int kDoorContact = 72;

E::Dadod* scene()
{
    return BelvoTest::findScene(window()->contentItem());
}

E::DuvovodazState* alarmBar()
{
    return host()->rootUI()->subgStates()[size_t(Vesk::Orvel::Zir::DuvovodazType::Alarm)];
}

E::DadodModel* office()
{
    for (const auto& m : scene()->models()) {
        if (m->id() == kOffice101)
            return m.get();
    }
    return nullptr;
}

template<class Control>
Control* control(int devId)
{
    return qobject_cast<Control*>(scene()->findControl(kOffice101, devId));
}

// The camera at rest in office 101, its controls shown, the security bar in that state and the
// scene's layer of it there too.
bool settledWithBar(E::DuvovodazState::Enum state)
{
    if (host()->rootUI()->currentLocId() != kOffice101)
        host()->rootUI()->setCurrentLocId(kOffice101);
    if (!BelvoTest::settledAt(*scene(), kOffice101, kWait))
        return false;
    alarmBar()->changeState(state);
    return QTest::qWaitFor(
        [state] {
            float at = -1.0f, opacity = 0.0f;
            return alarmBar()->state() == state
                   && scene()->layerLook(int(Vesk::Orvel::Zir::DuvovodazType::Alarm), at, opacity) && at == float(state);
        },
        kWait);
}

} // namespace alarmRun

// With the security bar full page, a tap on the door contact through the scene's input area opens
// the PIN pad with its control; the pad is closed again, the bar back in its state.
void tst_FamiliesRun::intruderOpensThePad()
{
    using namespace alarmRun;
    const E::DuvovodazState::Enum before = alarmBar()->state();
    QVERIFY(settledWithBar(E::DuvovodazState::MONOPOLY));
    auto* contact = control<C::IntruderSensorControl>(kDoorContact);
    QVERIFY(contact);
    const E::DadodSurface* z = contact->surface('Z');
    QVERIFY(z);
    QTRY_VERIFY(z->enabled);
    QVERIFY(!contact->pad());
    const QPoint point = BelvoTest::toWindow(*scene(), *office(), BelvoTest::onSurface(*z));
    QVERIFY(window()->contentItem()->contains(point));
    {
        QTouchDevice* finger = QTest::createTouchDevice();
        BelvoTest::Finger tap(window(), finger, point);
    }
    QTRY_VERIFY_WITH_TIMEOUT(contact->pad(), kWait);
    QPointer<E::ModalBar> pad(contact->pad());
    QCOMPARE(pad->property("control").value<QObject*>(), static_cast<QObject*>(contact));
    QVERIFY(QTest::qWaitFor([&] { return pad && pad->isVisible() && pad->opacity() == 1.0; }, kWait));
    pad->close();
    QTRY_VERIFY_WITH_TIMEOUT(!pad, kWait);
    QVERIFY(settledWithBar(before));
}

// The smoke detector's demo trigger: the twin reports it triggered, the control pulses in the
// skin's fire colour (its opacity following the frame clock), and the trigger's release quiets it.
void tst_FamiliesRun::smokeDetectorPulsesWhenTriggered()
{
    using namespace alarmRun;
    QVERIFY(settledWithBar(E::DuvovodazState::EXPANDED));
    auto* smoke = control<C::FireSensorControl>(kSmokeDetector);
    QVERIFY(smoke);
    QVERIFY(!smoke->animated());
    auto* demo = dynamic_cast<L::Entities::IAlertObjectWDemo*>(smoke->entity());
    QVERIFY(demo);
    demo->setTriggered(true);
    QTRY_VERIFY_WITH_TIMEOUT(smoke->animated(), kWait);
    const QColor fill = host()->skin()->alarm().fireSensorFill;
    QTRY_COMPARE_WITH_TIMEOUT(smoke->surface('Z')->fillColor, fill, kWait);
    QCOMPARE(smoke->billBoardColor(), fill);
    // The scene repaints it every frame: its opacity is the pulse at each frame's clock, so it
    // takes both a value near the peak and 0 within a few periods.
    bool high = false;
    bool off = false;
    QVERIFY(QTest::qWaitFor(
        [&] {
            high = high || smoke->ownOpacity() > 0.6f;
            off = off || smoke->ownOpacity() == 0.0f;
            return high && off;
        },
        kWait));
    demo->setTriggered(false);
    QTRY_VERIFY_WITH_TIMEOUT(!smoke->animated(), kWait);
    QTRY_COMPARE_WITH_TIMEOUT(smoke->ownOpacity(), 0.0f, kWait);
}

// ---- first-generation shading ----

namespace {

namespace C = Vesk::Orvel::Engine::Controls;
using ShadeState = E::DuvovodazState;

// The demo's offices (location and model share their id), office 101's blind and office 102's
// mechanics group with its blind and shutter.
constexpr int kOffice101 = 3;
constexpr int kOffice102 = 4;
constexpr int kBlind101 = 30;
constexpr int kBlind102 = 33;
constexpr int kShutter102 = 34;
// Far enough into the travel (of 100) that the way back outlasts the checks that follow it.
constexpr int kCloseness = 25;

QTouchDevice* touchScreen()
{
    static QTouchDevice* device = QTest::createTouchDevice();
    return device;
}

// The scene at rest in the office, with the subsystem layer of that duvovodaz type shown.
E::Dadod* sceneAt(int office, int duvovodaz)
{
    E::Dadod* scene = BelvoTest::findScene(window()->contentItem());
    if (!scene)
        return nullptr;
    E::RootUIControl* root = host()->rootUI();
    root->setCurrentLocId(office);
    if (!BelvoTest::settledAt(*scene, office, kWait))
        return nullptr;
    root->subgStates()[size_t(duvovodaz)]->changeState(ShadeState::EXPANDED);
    return scene;
}

const E::DadodModel* modelOf(const E::Dadod& scene, int id)
{
    for (const auto& m : scene.models()) {
        if (m->id() == id)
            return m.get();
    }
    return nullptr;
}

// The lever's point on the vertical arm: -1 the top end, 0 the middle, 1 the bottom end.
QPoint onArm(QQuickItem* lever, int end)
{
    const qreal inset = lever->property("thumbSide").toReal() / 4;
    const qreal y = end < 0 ? inset : end > 0 ? lever->height() - inset : lever->height() / 2;
    return lever->mapToScene(QPointF(lever->width() / 2, y)).toPoint();
}

template<class Shade>
int closeness(Shade* shade)
{
    return shade->closenessLevel()->value().toInt();
}

} // namespace

// With text packets off the demo speaks legacy variables: blind 30 is the first-generation
// blind with its own control. A hold on its roll opens the cross under the finger; dragged down
// it closes the blind, back in the middle stops it, up opens it again, and the twin moves it
// each time; lifting the finger leaves it opening, and a tap stops it.
void tst_FamiliesRun::blindDragOpensAndTapStops()
{
    const auto* probe = qobject_cast<E::Dadod*>(BelvoTest::findScene(window()->contentItem()));
    QVERIFY(probe);
    QTRY_COMPARE_WITH_TIMEOUT(int(probe->models().size()), 4, kWait);
    E::Dadod* scene = sceneAt(kOffice101, int(Vesk::Orvel::Zir::DuvovodazType::Shading));
    QVERIFY(scene);
    auto* control = qobject_cast<C::BlindControl*>(scene->findControl(kOffice101, kBlind101));
    QVERIFY2(control, "no first-generation blind control: the demo does not speak legacy variables");
    L::Entities::BlindObject* blind = control->object();
    QTRY_VERIFY_WITH_TIMEOUT(blind->valid(), kWait);
    host()->rootUI()->subgStates()[size_t(control->group())]->changeState(ShadeState::EXPANDED);
    QTRY_COMPARE_WITH_TIMEOUT(control->opacity(), 1.0f, kWait);
    QVERIFY(!blind->running());
    QCOMPARE(closeness(blind), 0);
    const QPoint point = BelvoTest::toWindow(*scene, *modelOf(*scene, kOffice101), BelvoTest::onSurface(*control->surface('R')));
    QVERIFY(window()->contentItem()->contains(point));

    {
        BelvoTest::Finger finger(window(), touchScreen(), point);
        QTRY_VERIFY_WITH_TIMEOUT(control->lever(), kWait);
        QPointer<QQuickItem> lever = control->lever();
        QCOMPARE(lever->property("object").value<QObject*>(), static_cast<QObject*>(blind));
        QCOMPARE(onArm(lever, 0), point);
        // Opening the lever sent nothing: the blind stands.
        QVERIFY(!blind->running());
        for (int step = 1; step <= 4; ++step)
            finger.moveTo(point + (onArm(lever, 1) - point) * step / 4);
        QTRY_VERIFY_WITH_TIMEOUT(blind->_isClosing(), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(closeness(blind) >= kCloseness, 30000);
        finger.moveTo(onArm(lever, 0));
        QTRY_VERIFY_WITH_TIMEOUT(!blind->running() && blind->_isStopped(), kWait);
        const int stoppedAt = closeness(blind);
        for (int step = 1; step <= 4; ++step)
            finger.moveTo(onArm(lever, 0) + (onArm(lever, -1) - onArm(lever, 0)) * step / 4);
        QTRY_VERIFY_WITH_TIMEOUT(blind->_isOpening(), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(closeness(blind) < stoppedAt, kWait);
        finger.lift();
        QVERIFY(!control->lever());
        QTRY_VERIFY(lever.isNull());
    }
    // The release sent nothing: the blind goes on opening until the tap.
    QVERIFY(blind->_isOpening());
    {
        BelvoTest::Finger tap(window(), touchScreen(), point);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!blind->running() && blind->_isStopped() && blind->_isRotationStopped(), kWait);
    QVERIFY(closeness(blind) > 0);
}

// Office 102's mechanics bar drives group 106 as a whole: held, its lever under the pointer
// closes the group's blind and shutter, stops them in the middle and opens them; the release
// leaves them opening, and a click on the bar's button stops them.
void tst_FamiliesRun::mechanicsBarStopsItsGroup()
{
    const int mechanics = int(Vesk::Orvel::Zir::DuvovodazType::Mechanics);
    E::Dadod* scene = sceneAt(kOffice102, mechanics);
    QVERIFY(scene);
    auto* blindControl = qobject_cast<C::BlindControl*>(scene->findControl(kOffice102, kBlind102));
    auto* shutterControl = qobject_cast<C::ShutterControl*>(scene->findControl(kOffice102, kShutter102));
    QVERIFY(blindControl && shutterControl);
    L::Entities::VeilObject* shutter = shutterControl->object();
    L::Entities::BlindObject* blind = blindControl->object();
    QTRY_VERIFY_WITH_TIMEOUT(blind->valid() && shutter->valid(), kWait);

    E::EngineryGroup* bar = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((bar = [] {
                                 for (QQuickItem* item : BelvoShellTest::allItems(window()->contentItem())) {
                                     auto* group = qobject_cast<E::EngineryGroup*>(item);
                                     if (group && group->objectName() == QLatin1String("MechanicsSideBar") && group->isVisible())
                                         return group;
                                 }
                                 return static_cast<E::EngineryGroup*>(nullptr);
                             }()),
                             kWait);
    QTRY_VERIFY_WITH_TIMEOUT(bar->width() == bar->property("expandedWidth").toReal() && !bar->property("animating").toBool(),
                             kWait);
    QQuickItem* button = BelvoShellTest::findItem(bar, QStringLiteral("mechanicsButton"));
    QQuickItem* lever = BelvoShellTest::findItem(bar, QStringLiteral("mechanicsLever"));
    QVERIFY(button && lever);
    QVERIFY(!lever->isVisible());
    const QPoint press = BelvoTest::restingRect(button).center().toPoint();

    QTest::mousePress(window(), Qt::LeftButton, {}, press);
    QTRY_VERIFY_WITH_TIMEOUT(lever->isVisible(), kWait);
    QCOMPARE(onArm(lever, 0), press);
    QCOMPARE(bar->z(), 1.0);
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(window(), press + (onArm(lever, 1) - press) * step / 4);
    QTRY_VERIFY_WITH_TIMEOUT(blind->_isClosing() && shutter->_isClosing(), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(closeness(blind) >= kCloseness && closeness(shutter) >= kCloseness, 30000);
    QTest::mouseMove(window(), onArm(lever, 0));
    QTRY_VERIFY_WITH_TIMEOUT(!blind->running() && !shutter->running(), kWait);
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(window(), onArm(lever, 0) + (onArm(lever, -1) - onArm(lever, 0)) * step / 4);
    QTRY_VERIFY_WITH_TIMEOUT(blind->_isOpening() && shutter->_isOpening(), kWait);
    QTest::mouseRelease(window(), Qt::LeftButton, {}, onArm(lever, -1));
    QTRY_VERIFY_WITH_TIMEOUT(!lever->isVisible(), kWait);
    QVERIFY(blind->_isOpening() && shutter->_isOpening());

    // A click, after the double-click interval, stops the group.
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    QTest::mouseClick(window(), Qt::LeftButton, {}, press);
    QTRY_VERIFY_WITH_TIMEOUT(!blind->running() && !shutter->running(), kWait);
    QVERIFY(closeness(blind) > 0 && closeness(shutter) > 0);
}

int main(int argc, char** argv)
{
    const bool legacy = legacyPart(argc, argv);
    return BelvoTest::runComposed(argc, argv, [] { return std::make_unique<tst_FamiliesRun>(); },
                                  [legacy](QSettings& settings) {
                                      settings.setValue(QStringLiteral("ShowIntro"), false);
                                      settings.setValue(QStringLiteral("DadodAnimated"), false);
                                      if (legacy)
                                          settings.setValue(QStringLiteral("useJSONPacketsInDemo"), false);
                                  });
}

#include "tst_familiesrun.moc"

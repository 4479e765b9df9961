// The climate, safety, shading, door, water-meter, camera, door-phone, air-handling and generic
// families' scene controls and the status bar's icons in the program as its executable composes
// it on the first built-in project: taps, holds and drags through the real input area, the twins'
// answers, the bars they open. Three parts, one program start each: the default item packets
// (with the second-generation shades), the demo's first-generation blinds with text packets off,
// and a test archive whose two cameras play the RTSP stand-in.
#include "ComposedRun.h"
#include "Finger.h"
#include "ScenePoints.h"
#include "support/LoadLag.h"
#include "support/MessageCapture.h"
#include "support/Shots.h"
#include "support/RtspStandIn.h"
#include "support/TestHome.h"
#include "entities/session/SessionDoubles.h"
#include "ui/scene/support/SceneProject.h"

#include "app/OrvelApp.h"
#include "app/channels/IStoredChannelProp.h"
#include "entities/climate/live/FanObject.h"
#include "entities/core/alerts/IAlertObjectWDemo.h"
#include "entities/core/project/Project.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/core/shells/EngineryShell.h"
#include "app/settings/CoreEnums.h"
#include "app/settings/CoreOptions.h"
#include "app/settings/SessionSettings.h"
#include "entities/generic/live/ButtonObject.h"
#include "entities/hardware/live/EwsResourceObject.h"
#include "entities/meeting/booking/CoworkingEvent.h"
#include "entities/meeting/ews/EwsDemoObject.h"
#include "entities/meeting/rooms/CoworkingResObject.h"
#include "entities/generic/live/RegulatorObject.h"
#include "entities/generic/live/SelectorObject.h"
#include "app/values/Conversions.h"
#include "entities/shading/live/BlindObject.h"
#include "entities/shading/live/BlindObject_.h"
#include "entities/shading/live/CurtainObject_.h"
#include "entities/shading/live/ShutterObject.h"
#include "history/chart/ChartAssistant.h"
#include "support/LoadLag.h"
#include "support/Shots.h"
#include "entities/ventilation/live/AirValveObject.h"
#include "entities/ventilation/live/VentilationUnitObject.h"
#include "entities/ventilation/live/DuctFanObject.h"
#include "entities/ventilation/live/WaterValveObject.h"
#include "ui/controls/air/AirValveControl.h"
#include "ui/controls/air/DuctFanControl.h"
#include "ui/controls/air/VentilationUnitControl.h"
#include "ui/controls/air/WaterValveControl.h"
#include "ui/controls/climate/FanControl.h"
#include "ui/controls/handling/CameraControl.h"
#include "ui/controls/handling/DoorPhoneControl.h"
#include "ui/controls/video/VideoPlayer.h"
#include "entities/security/live/DoorPhoneObject.h"
#include "ui/controls/generic/ButtonControl.h"
#include "ui/controls/generic/RegulatorControl.h"
#include "ui/controls/generic/SelectorControl.h"
#include "ui/controls/security/FireSensorControl.h"
#include "ui/controls/security/IntruderSensorControl.h"
#include "ui/controls/shading/BlindControl.h"
#include "ui/controls/shading/BlindControl_.h"
#include "ui/controls/shading/CurtainControl_.h"
#include "ui/controls/shading/ShutterControl.h"
#include "ui/controls/status/DemoModeControl.h"
#include "ui/controls/status/ScenarioStatusControl.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/DadodLabelsArea.h"
#include "ui/scene/labels/DadodLabel.h"
#include "ui/scene/labels/DadodLabelControl.h"
#include "ui/scene/controls/ControlMakers.h"
#include "ui/scene/controls/DadodControl.h"
#include "ui/scene/models/DadodModel.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/groups/EngineryGroup.h"
#include "ui/shell/language/MessageController.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/DuvovodazState.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinSettings.h"
#include "ui/shell/support/ItemTree.h"
#include "ui/shell/support/OwnedBar.h"
#include "ui/shell/support/Pixels.h"
#include "ui/shell/tree/TreeItem.h"
#include "ui/shell/widgets/Widget.h"
#include "ui/shell/widgets/WidgetsArea.h"
#include "ui/views/charts/ChartView.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QJsonDocument>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlContext>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QStyleHints>
#include <QtTest>

#include <cmath>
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

// The bar that covers the scene, one fading out among them; null when none does.
QQuickItem* shownBar()
{
    return BelvoTest::shownBar(*host());
}

// The slots of the part that runs with text packets off in the demo: the first-generation blinds.
const char* const kLegacySlots[] = {"blindDragOpensAndTapStops", "mechanicsBarStopsItsGroup",
                                    "firstGenerationShadesShowNoState"};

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

    // -- part "items": plan widgets --
    void chartWidgetDrawsItsSensorAndOpensItsBar();

    // -- part "items": alarm --
    void intruderOpensThePad();
    void smokeDetectorPulsesWhenTriggered();

    // -- part "items": second-generation shading --
    void shadesMoveFromTheSceneAndTheirBar();
    // -- part "items": water meters --
    void waterMetersShowTheirColours();
    // -- part "items": air handling --
    void airUnitTapOpensItsBarAndTurnsTheFan();
    void airValveLeverOpensIt();
    void waterValveTapOpensIt();
    void airSideBarListsTheUnit();
    // -- part "items": status bar --
    void statusEveningIconFollowsItsScenario();
    void statusDemoButtonRaisesAndClearsAnAlarm();
    void statusPortalIconMovesToOffice102();
    // -- part "items": cameras and door phone --
    void cameraTapOpensTheViewerAtItsView();
    void doorPhoneCallOpensItsBar();

    // -- part "items": generic devices --
    void genericButtonSwitchesThroughItsTwin();
    void genericRegulatorSendsTheHeldLevel();
    void genericSelectorSendsThePickedMode();
    void genericDashboardGoesToTheBrowser();

    // -- part "items": meeting rooms --
    void meetingRoomBookedAndFreedFromItsBar();

    // -- part "items": the 1D meeting-room search and the door screen --
    void meetingRoomSearch1DListsTheRooms();
    void korvCityShowsTheRoomOfOffice102();

    // -- part "items": the families' balloons --
    void balloonsInOffice101();
    void balloonsInOffice102();

    // -- part "items": the 1D meeting-room pages --
    void oneDRoomPageBooksAndReleases();

    // -- part "cameras": a test archive's cameras on the RTSP stand-in --
    void wallTilesShowPictures();
    void ribbonBeamsReachTheCameras();

    // -- part "legacy": first-generation shading --
    void blindDragOpensAndTapStops();
    void mechanicsBarStopsItsGroup();
    void firstGenerationShadesShowNoState();
};

void tst_FamiliesRun::initTestCase()
{
    QVERIFY(host());
    QTRY_COMPARE_WITH_TIMEOUT(host()->logic()->projectStatus(), L::ProjectStatus::Active, 120000);
    QVERIFY(window());
    QVERIFY(QTest::qWaitForWindowExposed(window()));
    // The loading bar fades out only once the session is active, and the scene can stand at rest
    // in an office before it has gone: a case's first press would land on the bar.
    QTRY_VERIFY2_WITH_TIMEOUT(!shownBar(), qPrintable(shownBar() ? shownBar()->objectName() : QString()), kWait);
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

// ---- plan widgets ----

// Office 101's room view carries the chart widget of its temperature sensor: the sensor's graph
// drawn in red on the widget while the climate bar shows, a click opening the temperature graph
// bar over the same sensor.
void tst_FamiliesRun::chartWidgetDrawsItsSensorAndOpensItsBar()
{
    ClimateOfficeShown office;
    QVERIFY(office.show({kClimateSensor}));
    auto* area = qobject_cast<E::WidgetsArea*>(BelvoShellTest::findItem(window()->contentItem(), QStringLiteral("widgetsArea")));
    QVERIFY(area);
    QQuickItem* item = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (const auto& w : area->widgets())
                if (w->title() == QLatin1String("Room temperature"))
                    item = w->qml();
            return item != nullptr;
        }(),
        kWait);
    auto* chart = item->findChild<E::Charts::ChartView*>();
    QVERIFY(chart);
    QCOMPARE(chart->assistants().size(), 1);
    const QRectF place = BelvoShellTest::sceneRect(chart);
    auto redInChart = [&] {
        const QImage shot = window()->grabWindow();
        for (int y = int(place.top()); y < int(place.bottom()); ++y)
            for (int x = int(place.left()); x < int(place.right()); ++x) {
                const QRgb p = shot.pixel(x, y);
                if (qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60)
                    return true;
            }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(redInChart(), kWait);

    QVERIFY(QMetaObject::invokeMethod(item, "clicked"));
    QPointer<QQuickItem> bar = BelvoShellTest::findItem(window()->contentItem(), QStringLiteral("temperatureGraphBar"));
    QVERIFY(bar);
    auto* barChart = bar->findChild<E::Charts::ChartView*>();
    QVERIFY(barChart);
    QTRY_COMPARE_WITH_TIMEOUT(barChart->assistants().size(), 1, kWait);
    QCOMPARE(barChart->assistants().at(0)->name(), chart->assistants().at(0)->name());
    QVERIFY(QMetaObject::invokeMethod(bar, "close"));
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

// ---- water meters ----

namespace waterRun {

constexpr int kOffice102 = 4;
constexpr int kCold = 76;
constexpr int kHot = 77;
constexpr int kWaste = 78;

E::DuvovodazState* waterBar()
{
    return host()->rootUI()->subgStates()[size_t(Vesk::Orvel::Zir::DuvovodazType::Water)];
}

const E::DadodModel* office(const E::Dadod& scene)
{
    for (const auto& m : scene.models()) {
        if (m->id() == kOffice102)
            return m.get();
    }
    return nullptr;
}

// Whether the window shows the surface in that colour, lit, at the middle of one of its triangles.
bool shownIn(const QImage& shot, const E::Dadod& scene, const E::DadodSurface& surface, const QColor& colour)
{
    const E::DadodModel* model = office(scene);
    for (int t = 0; model && t < surface.triangles.size() / 3; ++t) {
        const QPoint px = BelvoTest::toWindow(scene, *model, BelvoTest::onSurface(surface, t)) * shot.devicePixelRatio();
        const QVector3D normal = surface.vertices.at(int(surface.triangles.at(3 * t))).normal;
        if (shot.rect().contains(px) && BelvoShellTest::near(shot.pixelColor(px), BelvoTest::lit(colour, normal), 3))
            return true;
    }
    return false;
}

} // namespace waterRun

// Office 102's meters, the water group full page: each state box in its kind's fill, 76's dial in
// the group's own colour, on the scene and in the window.
void tst_FamiliesRun::waterMetersShowTheirColours()
{
    using namespace waterRun;
    E::Dadod* scene = BelvoTest::findScene(window()->contentItem());
    QVERIFY(scene);
    const E::DuvovodazState::Enum was = waterBar()->state();
    const int location = host()->rootUI()->currentLocId();
    const auto back = qScopeGuard([&] {
        waterBar()->changeState(was);
        host()->rootUI()->setCurrentLocId(location);
        BelvoTest::settledAt(*scene, location, kWait);
    });
    host()->rootUI()->setCurrentLocId(kOffice102);
    QVERIFY(BelvoTest::settledAt(*scene, kOffice102, kWait));
    waterBar()->changeState(E::DuvovodazState::MONOPOLY);
    const auto& water = host()->skin()->water();
    const struct
    {
        int devId;
        char kind;
        QColor colour;
    } parts[] = {{kCold, 'S', water.waterMeterColdFill},
                 {kHot, 'S', water.waterMeterHotFill},
                 {kWaste, 'S', water.waterMeterWasteFill},
                 {kCold, 'P', water.main}};
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (const auto& part : parts) {
                const E::DadodControl* control = scene->findControl(kOffice102, part.devId);
                if (!control || control->opacity() < 1.0f)
                    return false;
            }
            return !scene->animated();
        }(),
        kWait);
    QVERIFY(!scene->findControl(kOffice102, kHot)->surface('P'));
    for (const auto& part : parts) {
        const E::DadodSurface* surface = scene->findControl(kOffice102, part.devId)->surface(part.kind);
        QVERIFY(surface);
        QTRY_COMPARE_WITH_TIMEOUT(surface->fillColor, part.colour, kWait);
        QTRY_VERIFY2_WITH_TIMEOUT(shownIn(window()->grabWindow(), *scene, *surface, part.colour),
                                  qPrintable(QStringLiteral("%1 %2").arg(part.devId).arg(QLatin1Char(part.kind))), kWait);
    }
    QVERIFY(BelvoTest::saveShot(window()->grabWindow(), QStringLiteral("familiesrun_watermeters.png")));
}

// ---- air handling ----

namespace airRun {

// Office 102 of the demo (location and model 4): the air-handling unit with its bar's view, its
// inflow fan, inflow air valve and heater water valve.
constexpr int kOffice = 4;
constexpr int kUnit = 41;
constexpr int kValve = 42;
constexpr int kWaterValve = 46;
constexpr int kFan = 55;

E::DuvovodazState* airBar()
{
    return host()->rootUI()->subgStates()[size_t(Vesk::Orvel::Zir::DuvovodazType::Air)];
}

QTouchDevice* finger()
{
    static QTouchDevice* const device = QTest::createTouchDevice();
    return device;
}

// The office shown at rest; gives back the location and the Air bar's state when it goes.
class OfficeShown
{
public:
    OfficeShown()
        : m_scene(BelvoTest::findScene(window()->contentItem()))
        , m_location(host()->rootUI()->currentLocId())
        , m_state(airBar()->state())
    {
    }
    ~OfficeShown()
    {
        airBar()->changeState(m_state);
        if (m_scene && m_location != kOffice) {
            host()->rootUI()->setCurrentLocId(m_location);
            BelvoTest::settledAt(*m_scene, m_location, kWait);
        }
    }
    bool show()
    {
        if (!m_scene)
            return false;
        host()->rootUI()->setCurrentLocId(kOffice);
        return BelvoTest::settledAt(*m_scene, kOffice, kWait)
               && QTest::qWaitFor([&] { return m_scene->findControl(kOffice, kUnit) && !m_scene->animated(); }, kWait);
    }
    E::Dadod* scene() const { return m_scene; }
    // Where the middle of the device's symbol lands in the window.
    QPoint symbolPoint(int devId) const
    {
        const E::DadodControl* control = m_scene->findControl(kOffice, devId);
        const E::DadodSurface* symbol = control ? control->surface('S') : nullptr;
        const E::DadodModel* model = nullptr;
        for (const auto& m : m_scene->models())
            model = m->id() == kOffice ? m.get() : model;
        return symbol && model ? BelvoTest::toWindow(*m_scene, *model, BelvoTest::onSurface(*symbol)) : QPoint(-1, -1);
    }

private:
    QPointer<E::Dadod> m_scene;
    int m_location;
    E::DuvovodazState::Enum m_state;
};

// The unit's bar is named after the unit, the chart bar "dynamicGraphsBar".
QList<E::ModalBar*> barsNamed(const char* name)
{
    QList<E::ModalBar*> bars;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
        if (auto* bar = qobject_cast<E::ModalBar*>(item); bar && bar->objectName() == QLatin1String(name))
            bars << bar;
        for (QQuickItem* child : item->childItems())
            walk(child);
    };
    walk(window()->contentItem());
    return bars;
}

bool closeAll(const char* name)
{
    for (E::ModalBar* bar : barsNamed(name))
        bar->close();
    return QTest::qWaitFor([name] { return barsNamed(name).isEmpty(); }, kWait);
}

} // namespace airRun

// A tap on the unit opens its bar at its own view; the inflow fan, switched on through its twin,
// turns while the bar is open; the charts row lists the members' charts; closing the bar brings
// the room's view back and the fan to rest.
void tst_FamiliesRun::airUnitTapOpensItsBarAndTurnsTheFan()
{
    using namespace airRun;
    OfficeShown office;
    QVERIFY(office.show());
    E::Dadod* scene = office.scene();
    auto* unit = qobject_cast<C::VentilationUnitControl*>(scene->findControl(kOffice, kUnit));
    auto* fan = qobject_cast<C::DuctFanControl*>(scene->findControl(kOffice, kFan));
    QVERIFY(unit && fan);
    QTRY_VERIFY_WITH_TIMEOUT(unit->valid() && fan->valid(), kWait);
    const QVector3D roomEye = scene->arrangement().aspect.eye;
    { BelvoTest::Finger tap(window(), finger(), office.symbolPoint(kUnit)); }
    QTRY_COMPARE_WITH_TIMEOUT(barsNamed("Air handling unit").size(), 1, kWait);
    QVERIFY(unit->fullScreenMode());
    QTRY_COMPARE_WITH_TIMEOUT(scene->arrangement().aspect.eye, QVector3D(780, 150, 520), kWait);
    QVERIFY(!scene->useNavigation());
    QVERIFY(fan->fullScreenMode());

    fan->object()->on()->setValue(QVariant(true));
    QTRY_VERIFY_WITH_TIMEOUT(fan->object()->on()->value().toBool(), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(fan->shaking(), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(fan->rotationAngle() != 0.0f, kWait);

    unit->showGraphBar();
    QTRY_COMPARE_WITH_TIMEOUT(barsNamed("dynamicGraphsBar").size(), 1, kWait);
    auto* chart = qobject_cast<E::Charts::ChartView*>(barsNamed("dynamicGraphsBar").first()->property("chart").value<QObject*>());
    QVERIFY(chart);
    // The fans, valves, pumps and sensors of the plant each keep one chart.
    QTRY_COMPARE_WITH_TIMEOUT(chart->assistants().size(), 12, kWait);
    QVERIFY(closeAll("dynamicGraphsBar"));

    QVERIFY(closeAll("Air handling unit"));
    QVERIFY(!unit->fullScreenMode());
    QTRY_COMPARE_WITH_TIMEOUT(scene->arrangement().aspect.eye, roomEye, kWait);
    QVERIFY(scene->useNavigation());
    QTRY_VERIFY_WITH_TIMEOUT(!fan->shaking(), kWait);
    QCOMPARE(fan->rotationAngle(), 0.0f);
    fan->object()->on()->setValue(QVariant(false));
}

// A hold on the inflow air valve while its twin closes it opens the lever in the middle; dragged
// to the top it opens the valve, which the twin then turns round.
void tst_FamiliesRun::airValveLeverOpensIt()
{
    using namespace airRun;
    OfficeShown office;
    QVERIFY(office.show());
    auto* valve = qobject_cast<C::AirValveControl*>(office.scene()->findControl(kOffice, kValve));
    QVERIFY(valve);
    Vesk::Orvel::IStoredChannelProp* motion = valve->object()->motion();
    QTRY_VERIFY_WITH_TIMEOUT(valve->object()->positionLevel()->state() == Vesk::Orvel::StoreType::IsValid, kWait);
    motion->setValue(QVariant(1));
    QTRY_COMPARE_WITH_TIMEOUT(motion->value().toInt(), 2, kWait);
    BelvoTest::Finger hold(window(), finger(), office.symbolPoint(kValve));
    QTRY_VERIFY_WITH_TIMEOUT(valve->lever(), kWait);
    QQuickItem* lever = valve->lever();
    QCOMPARE(valve->lever()->value(), E::LeverCtrlBase::Undef);
    hold.moveTo(lever->mapToScene(QPointF(lever->width() / 2, 2)).toPoint());
    QTRY_COMPARE_WITH_TIMEOUT(motion->value().toInt(), 1, kWait);
    hold.lift();
    QTRY_VERIFY_WITH_TIMEOUT(!valve->lever(), kWait);
}

// A tap on the closed heater water valve opens it through its twin.
void tst_FamiliesRun::waterValveTapOpensIt()
{
    using namespace airRun;
    OfficeShown office;
    QVERIFY(office.show());
    auto* valve = qobject_cast<C::WaterValveControl*>(office.scene()->findControl(kOffice, kWaterValve));
    QVERIFY(valve);
    Vesk::Orvel::IStoredChannelProp* position = valve->object()->positionLevel();
    QTRY_VERIFY_WITH_TIMEOUT(position->state() == Vesk::Orvel::StoreType::IsValid, kWait);
    if (position->value().toUInt() != 0) {
        position->setValue(QVariant(0));
        QTRY_COMPARE_WITH_TIMEOUT(position->value().toUInt(), 0u, 60000);
    }
    { BelvoTest::Finger tap(window(), finger(), office.symbolPoint(kWaterValve)); }
    // The twin drives it towards fully open, a step at a time over its whole travel; its first
    // steps are enough here.
    QTRY_VERIFY_WITH_TIMEOUT(position->value().toUInt() >= 1000u, kWait);
}

// The Air side bar, full page, lists the unit; a hold on it opens the unit's bar.
void tst_FamiliesRun::airSideBarListsTheUnit()
{
    using namespace airRun;
    OfficeShown office;
    QVERIFY(office.show());
    airBar()->changeState(E::DuvovodazState::MONOPOLY);
    QQuickItem* row = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((row = BelvoShellTest::findItem(window()->contentItem(),
                                                                      QStringLiteral("unit%1").arg(kUnit)))
                                 && row->isVisible(),
                             kWait);
    const QRectF at = BelvoTest::restingRect(row);
    BelvoTest::Finger hold(window(), finger(), at.center().toPoint());
    QTRY_COMPARE_WITH_TIMEOUT(barsNamed("Air handling unit").size(), 1, kWait);
    hold.lift();
    QVERIFY(closeAll("Air handling unit"));
}

// ---- cameras and door phone ----

namespace cameraRun {

// Office 102's cameras ("Cam 2" with a view of its own, "Cam 10" without) and its door phone,
// whose video is Cam 2's.
constexpr int kCam2 = 81;
constexpr int kCam10 = 82;
constexpr int kPhone = 83;
const QVector3D kCam2Eye(1010, -150, 330);

// Where the middle of the control's first surface of that kind lands in the window.
QPoint kindPoint(const airRun::OfficeShown& office, int devId, char kind)
{
    const E::DadodControl* control = office.scene()->findControl(airRun::kOffice, devId);
    const E::DadodSurface* surface = control ? control->surface(kind) : nullptr;
    const E::DadodModel* model = control ? control->model() : nullptr;
    return surface && model ? BelvoTest::toWindow(*office.scene(), *model, BelvoTest::onSurface(*surface)) : QPoint(-1, -1);
}

} // namespace cameraRun

// A tap on Cam 2 flies to its view and opens the viewer on it, second after "Cam 10"; its player
// plays the camera's path and, with nothing serving it, says 'Init error'. Closing flies back to
// the room's view. A tap on Cam 10, which has no view, opens nothing.
void tst_FamiliesRun::cameraTapOpensTheViewerAtItsView()
{
    using namespace cameraRun;
    airRun::OfficeShown office;
    QVERIFY(office.show());
    E::Dadod* scene = office.scene();
    auto* camera = qobject_cast<C::CameraControl*>(scene->findControl(airRun::kOffice, kCam2));
    QVERIFY(camera);
    QVERIFY(qobject_cast<C::CameraControl*>(scene->findControl(airRun::kOffice, kCam10)));
    const QVector3D roomEye = scene->arrangement().aspect.eye;

    { BelvoTest::Finger tap(window(), airRun::finger(), kindPoint(office, kCam10, 'F')); }
    QTest::qWait(300);
    QVERIFY(airRun::barsNamed("cameraViewerBar").isEmpty());
    QCOMPARE(scene->arrangement().aspect.eye, roomEye);

    { BelvoTest::Finger tap(window(), airRun::finger(), kindPoint(office, kCam2, 'F')); }
    QTRY_COMPARE_WITH_TIMEOUT(airRun::barsNamed("cameraViewerBar").size(), 1, kWait);
    QCOMPARE(scene->arrangement().aspect.eye, kCam2Eye);
    E::ModalBar* viewer = airRun::barsNamed("cameraViewerBar").first();
    QCOMPARE(viewer->property("current").toInt(), 1);
    QStringList names;
    for (const QVariant& c : viewer->property("cameras").toList())
        names << c.value<QObject*>()->property("name").toString();
    QCOMPARE(names, QStringList({"Cam 10", "Cam 2"}));
    QQuickItem* video = BelvoShellTest::findItem(viewer, QStringLiteral("cameraVideo_1"));
    QVERIFY(video);
    QTRY_VERIFY_WITH_TIMEOUT(video->property("player").value<QObject*>(), kWait);
    QCOMPARE(video->property("player").value<QObject*>()->property("url").toString(),
             camera->object()->getPath());
    QTRY_COMPARE_WITH_TIMEOUT(BelvoShellTest::findItem(video, QStringLiteral("status"))->property("text").toString(),
                              QStringLiteral("Init error"), kWait);
    QVERIFY(airRun::closeAll("cameraViewerBar"));
    QTRY_COMPARE_WITH_TIMEOUT(scene->arrangement().aspect.eye, roomEye, kWait);
}

// The door phone's call taken as the alert list takes it (the registry gives door phones no
// alert controller, so no row shows): the call bar opens with Cam 2's stream; the live registry
// builds door phones without their unlock command, so no open-door button. Closing it leaves no
// bar behind.
void tst_FamiliesRun::doorPhoneCallOpensItsBar()
{
    using namespace cameraRun;
    airRun::OfficeShown office;
    QVERIFY(office.show());
    auto* control = qobject_cast<C::DoorPhoneControl*>(office.scene()->findControl(airRun::kOffice, kPhone));
    QVERIFY(control);
    const auto* camera = qobject_cast<C::CameraControl*>(office.scene()->findControl(airRun::kOffice, kCam2));
    QVERIFY(camera);
    L::Entities::DoorPhoneObject* phone = control->object();
    phone->setState(1);
    phone->messageAccepted();
    QTRY_COMPARE_WITH_TIMEOUT(airRun::barsNamed("DoorPhone").size(), 1, kWait);
    E::ModalBar* bar = airRun::barsNamed("DoorPhone").first();
    QCOMPARE(control->bar(), bar);
    QCOMPARE(bar->property("url").toString(), camera->object()->getPath());
    QCOMPARE(bar->property("hasDtfm").toBool(), !phone->unlockCmd().isEmpty());
    QVERIFY(BelvoShellTest::findItem(bar, QStringLiteral("answerButton"))->property("isActive").toBool());
    QVERIFY(airRun::closeAll("DoorPhone"));
    QVERIFY(!control->bar());
    phone->setState(0);
}

// ---- cameras on the RTSP stand-in ----

namespace standInRun {

constexpr int kProjectId = 642;
constexpr int kSite = 7;
constexpr int kModel = 70;
constexpr int kHandling = 170;
constexpr int kGate = 171;
constexpr int kYard = 172;

std::unique_ptr<BelvoTest::RtspStandIn> g_standIn;

// A site with the two cameras side by side on a slab, their labels above them, both members of
// the site's handling subsystem and both playing the stand-in; loaded as a file.
bool siteShown()
{
    L::LNavoUISession* session = host()->logic();
    if (session->getProjectId() == kProjectId)
        return true;
    g_standIn = std::make_unique<BelvoTest::RtspStandIn>();
    namespace S = BelvoSceneTest;
    S::SceneProject p;
    const QJsonObject stream{{"url", g_standIn->url()}, {"codec", "Mjpeg"}, {"player", "FFmpeg"}};
    p.records().enginery(kGate, "Camera", {}, stream).named(kGate, QStringLiteral("Gate"));
    p.records().enginery(kYard, "Camera", {}, stream).named(kYard, QStringLiteral("Yard"));
    p.records().subsystem(kHandling, "Handling", kSite, QJsonArray{kGate, kYard});
    QJsonArray surfaces;
    QJsonArray labels;
    QJsonArray devices;
    for (int dev : {kGate, kYard}) {
        const float x = dev == kGate ? -150.0f : 110.0f;
        surfaces.append(S::enginerySurface(dev, 'F', {BelvoTest::boxSubsurface({x, 0, 60}, {x + 40, 40, 100})}));
        surfaces.append(S::enginerySurface(dev, 'Z', {BelvoTest::boxSubsurface({x + 10, 10, 0}, {x + 30, 30, 60})}));
        labels.append(S::label(dev, {x + 20, 20, 110}));
        devices.append(S::device(dev));
    }
    p.model(S::model(kModel, {S::construction("#808080", {BelvoTest::boxSubsurface({-300, -150, -20}, {300, 150, 0})})}, {},
                     surfaces, labels));
    p.location(S::location(kSite, "Site", {S::view("front", {0, -700, 450}, {0, 0, 40}, {S::placed(kModel)})},
                           {S::locationModel(kModel, {}, devices)}));
    QMap<QString, QJsonArray> members = p.members();
    const QJsonArray locations = members.take(QStringLiteral("locations"));
    const QByteArray archive =
        UiSessionTest::projectArchive(QJsonObject{{"id", kProjectId}, {"name", "cameras"}}, locations, {}, members);
    const QString path = BelvoTest::testHome().path() + QStringLiteral("/cameras.cvp");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(archive) != archive.size())
        return false;
    file.close();
    if (session->restartInternal(QJsonObject{{"type", "file"}, {"path", path}}, false) != 1)
        return false;
    E::Dadod* scene = BelvoTest::findScene(window()->contentItem());
    return QTest::qWaitFor(
               [session] {
                   return session->projectStatus() == L::ProjectStatus::Active && !session->isDispatching()
                          && session->getProjectId() == kProjectId;
               },
               60000)
           && scene && BelvoTest::settledAt(*scene, kSite, kWait)
           && QTest::qWaitFor([scene] { return scene->findControl(kModel, kGate) && scene->findControl(kModel, kYard); }, kWait);
}

E::DuvovodazState* handlingBar()
{
    return host()->rootUI()->subgStates()[size_t(Vesk::Orvel::Zir::DuvovodazType::Handling)];
}

// The players shown under the item, in tree order.
QList<Vesk::Orvel::Engine::FFmpeg::VideoPlayer*> playersUnder(QQuickItem* item)
{
    QList<Vesk::Orvel::Engine::FFmpeg::VideoPlayer*> out;
    if (auto* player = qobject_cast<Vesk::Orvel::Engine::FFmpeg::VideoPlayer*>(item))
        out << player;
    for (QQuickItem* child : item->childItems())
        out << playersUnder(child);
    return out;
}

// Whether each player has shown pictures, shows more a moment later, and its picture is in the
// window: the stand-in's first bar, white, at an eighth of its width (the codec's ±12).
bool playing(const QList<Vesk::Orvel::Engine::FFmpeg::VideoPlayer*>& players)
{
    QList<int> before;
    for (auto* p : players) {
        if (p->streamState() != Vesk::Orvel::Engine::FFmpeg::StreamState::Running || p->uploads() == 0)
            return false;
        before << p->uploads();
    }
    QTest::qWait(500);
    const QImage shot = window()->grabWindow();
    for (int n = 0; n < players.size(); ++n) {
        auto* p = players[n];
        const QRectF place = Vesk::Orvel::Engine::FFmpeg::VideoPlayer::fitRect(QSizeF(320, 240), p->size());
        const QPointF at = p->mapToScene(place.topLeft() + QPointF(place.width() / 16, place.height() / 2));
        const QColor c = shot.pixelColor((at * shot.devicePixelRatio()).toPoint());
        if (p->uploads() <= before[n] || !BelvoShellTest::near(c, QColor(Qt::white), 12))
            return false;
    }
    return true;
}

} // namespace standInRun

// The handling bar's wall over the site's two cameras: both tiles show the stand-in's pictures.
void tst_FamiliesRun::wallTilesShowPictures()
{
    using namespace standInRun;
    QVERIFY(siteShown());
    auto* bar = qobject_cast<QQuickItem*>(BelvoShellTest::findItem(window()->contentItem(), QStringLiteral("HandlingSideBar")));
    QVERIFY(bar);
    QTRY_VERIFY_WITH_TIMEOUT(bar->property("handling").value<QObject*>(), kWait);
    QVERIFY(QMetaObject::invokeMethod(bar, "openWall"));
    QTRY_COMPARE_WITH_TIMEOUT(airRun::barsNamed("CameraWall").size(), 1, kWait);
    E::ModalBar* wall = airRun::barsNamed("CameraWall").first();
    QTRY_COMPARE_WITH_TIMEOUT(playersUnder(wall).size(), 2, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(playing(playersUnder(wall)), kWait);
    QVERIFY(BelvoTest::saveShot(window()->grabWindow(), QStringLiteral("familiesrun_camerawall.png")));
    QVERIFY(airRun::closeAll("CameraWall"));
}

// With the handling bar full page the ribbon shows both cameras playing, each with its beam up
// to its label; leaving full page takes the ribbon away.
void tst_FamiliesRun::ribbonBeamsReachTheCameras()
{
    using namespace standInRun;
    QVERIFY(siteShown());
    const auto back = qScopeGuard([] { handlingBar()->changeState(E::DuvovodazState::EXPANDED); });
    handlingBar()->changeState(E::DuvovodazState::MONOPOLY);
    QQuickItem* ribbon = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(ribbon = BelvoShellTest::findItem(window()->contentItem(), QStringLiteral("cameraRibbonLegend")), kWait);
    QPointer<QQuickItem> guard(ribbon);
    QTRY_COMPARE_WITH_TIMEOUT(ribbon->property("cameras").toList().size(), 2, kWait);
    QTRY_COMPARE_WITH_TIMEOUT(playersUnder(ribbon).size(), 2, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(playing(playersUnder(ribbon)), kWait);
    for (const char* name : {"cameraRibbonView_0", "cameraRibbonView_1"}) {
        QQuickItem* view = BelvoShellTest::findItem(ribbon, QLatin1String(name));
        QVERIFY2(view, name);
        QTRY_VERIFY2_WITH_TIMEOUT(view->property("beam").toList().size() >= 3, name, kWait);
    }
    QVERIFY(BelvoTest::saveShot(window()->grabWindow(), QStringLiteral("familiesrun_cameraribbon.png")));
    handlingBar()->changeState(E::DuvovodazState::EXPANDED);
    QTRY_VERIFY_WITH_TIMEOUT(!guard, kWait);
}

// ---- generic devices ----

namespace genericRun {

// Office 101 of the demo holds the generic devices 91 to 97: button, dashboard, portal, editor,
// indicator, regulator and selector.
constexpr int kButton = 91;
constexpr int kDashboard = 92;
constexpr int kRegulator = 96;
constexpr int kSelector = 97;

E::DuvovodazState* genericsBar()
{
    return host()->rootUI()->subgStates()[size_t(Vesk::Orvel::Zir::DuvovodazType::Generics)];
}

// The office at rest with the Generics bar full page and the devices faded in; gives back the
// bar's state and the location when it goes.
class GenericsShown
{
public:
    GenericsShown()
        : m_scene(BelvoTest::findScene(window()->contentItem()))
        , m_location(host()->rootUI()->currentLocId())
        , m_state(genericsBar()->state())
    {
    }
    ~GenericsShown()
    {
        genericsBar()->changeState(m_state);
        if (m_scene && m_location != kClimateOffice) {
            host()->rootUI()->setCurrentLocId(m_location);
            BelvoTest::settledAt(*m_scene, m_location, kWait);
        }
    }
    bool show(int devId)
    {
        if (!m_scene)
            return false;
        host()->rootUI()->setCurrentLocId(kClimateOffice);
        if (!BelvoTest::settledAt(*m_scene, kClimateOffice, kWait))
            return false;
        genericsBar()->changeState(E::DuvovodazState::MONOPOLY);
        return QTest::qWaitFor(
            [&] {
                const E::DadodControl* control = m_scene->findControl(kClimateOffice, devId);
                return control && control->opacity() >= 1.0f && !m_scene->animated()
                       && window()->contentItem()->contains(climateSymbolPoint(*m_scene, devId));
            },
            kWait);
    }
    template<class Control>
    Control* control(int devId) const
    {
        return qobject_cast<Control*>(m_scene->findControl(kClimateOffice, devId));
    }
    QPoint at(int devId) const { return climateSymbolPoint(*m_scene, devId); }

private:
    QPointer<E::Dadod> m_scene;
    int m_location;
    E::DuvovodazState::Enum m_state;
};

// Takes the URLs the desktop would open.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void take(const QUrl& url) { urls << url; }
};

} // namespace genericRun

// The coffee machine's tap switches it through its twin: its state surface turns the project's
// "on" colour once the twin answers, and the "off" colour after a second tap.
void tst_FamiliesRun::genericButtonSwitchesThroughItsTwin()
{
    using namespace genericRun;
    GenericsShown office;
    QVERIFY(office.show(kButton));
    auto* button = office.control<C::ButtonControl>(kButton);
    QVERIFY(button);
    Vesk::Orvel::IStoredChannelProp* on = button->object()->on();
    QTRY_VERIFY_WITH_TIMEOUT(on->state() == Vesk::Orvel::StoreType::IsValid, kWait);
    if (on->value().toBool()) {
        on->setValue(QVariant(false));
        QTRY_VERIFY_WITH_TIMEOUT(!on->value().toBool(), kWait);
    }
    for (const char* colour : {"#2e7d32", "#9e9e9e"}) {
        climateTap(office.at(kButton));
        QTRY_COMPARE_WITH_TIMEOUT(button->surface('S')->fillColor, QColor(colour), kWait);
        QCOMPARE(on->value().toBool(), QByteArray(colour) == "#2e7d32");
        if (QByteArray(colour) == "#2e7d32")
            QVERIFY(BelvoTest::saveShot(window()->grabWindow(), QStringLiteral("familiesrun_generics.png")));
    }
}

// A hold on the fan regulator opens its slider under the finger; dragged up and let go, the level
// it showed goes out and the twin echoes it.
void tst_FamiliesRun::genericRegulatorSendsTheHeldLevel()
{
    using namespace genericRun;
    GenericsShown office;
    QVERIFY(office.show(kRegulator));
    auto* regulator = office.control<C::RegulatorControl>(kRegulator);
    QVERIFY(regulator);
    Vesk::Orvel::IStoredChannelProp* level = regulator->object()->level();
    BelvoTest::Finger hold(window(), airRun::finger(), office.at(kRegulator));
    QTRY_VERIFY_WITH_TIMEOUT(regulator->popup(), kWait);
    QQuickItem* slider = regulator->popup();
    // Of 0..100 in steps of 5: 75 a quarter from the top, or 50 half way when it is at 75 already.
    const double target = level->value().toDouble() == 75.0 ? 50.0 : 75.0;
    hold.moveTo(slider->mapToScene(QPointF(slider->width() / 2, slider->height() * (1.0 - target / 100.0))).toPoint());
    QTRY_COMPARE_WITH_TIMEOUT(slider->property("value").toDouble(), target, kWait);
    hold.lift();
    QTRY_VERIFY_WITH_TIMEOUT(!regulator->popup(), kWait);
    QTRY_COMPARE_WITH_TIMEOUT(level->value().toDouble(), target, kWait);
}

// A hold on the ventilation mode selector lists its modes; let go on "Boost", "boost" goes out and
// the twin reports it.
void tst_FamiliesRun::genericSelectorSendsThePickedMode()
{
    using namespace genericRun;
    GenericsShown office;
    QVERIFY(office.show(kSelector));
    auto* selector = office.control<C::SelectorControl>(kSelector);
    QVERIFY(selector);
    Vesk::Orvel::IStoredChannelProp* mode = selector->object()->mode();
    if (mode->value().toString() == QLatin1String("boost")) {
        mode->setValue(QVariant(QStringLiteral("eco")));
        QTRY_COMPARE_WITH_TIMEOUT(mode->value().toString(), QStringLiteral("eco"), kWait);
    }
    BelvoTest::Finger hold(window(), airRun::finger(), office.at(kSelector));
    QTRY_VERIFY_WITH_TIMEOUT(selector->popup(), kWait);
    QQuickItem* boost = nullptr;
    for (int n = 0; n < 3 && !boost; ++n) {
        QQuickItem* row = BelvoShellTest::findItem(selector->popup(), QStringLiteral("row%1").arg(n));
        QQuickItem* label = row ? BelvoShellTest::findItem(row, QStringLiteral("label")) : nullptr;
        if (label && label->property("text").toString() == QLatin1String("Boost"))
            boost = row;
    }
    QVERIFY(boost);
    hold.moveTo(boost->mapToScene(QPointF(boost->width() / 2, boost->height() / 2)).toPoint());
    QTRY_COMPARE_WITH_TIMEOUT(selector->popup()->property("mode").toString(), QStringLiteral("boost"), kWait);
    hold.lift();
    QTRY_VERIFY_WITH_TIMEOUT(!selector->popup(), kWait);
    QTRY_COMPARE_WITH_TIMEOUT(mode->value().toString(), QStringLiteral("boost"), kWait);
}

// With links going to the desktop's browser, a tap on the energy dashboard hands its address
// there and opens no bar.
void tst_FamiliesRun::genericDashboardGoesToTheBrowser()
{
    using namespace genericRun;
    GenericsShown office;
    QVERIFY(office.show(kDashboard));
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "take");
    const auto restore = qScopeGuard([] {
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        Vesk::Orvel::GetCoreOptions()->setUseExternalBrowser(false);
    });
    Vesk::Orvel::GetCoreOptions()->setUseExternalBrowser(true);
    climateTap(office.at(kDashboard));
    QTRY_COMPARE_WITH_TIMEOUT(catcher.urls, QList<QUrl>({QUrl(QStringLiteral("http://127.0.0.1:58080/fmtLog"))}), kWait);
    QVERIFY(airRun::barsNamed("DashboardBar").isEmpty());
}

// ---- the families' balloons ----

namespace labelsRun {

constexpr int kOffice101 = 3;
constexpr int kOffice102 = 4;
constexpr int kUnit = 41;

E::DuvovodazState* barOf(Vesk::Orvel::Zir::DuvovodazType::Enum type)
{
    return host()->rootUI()->subgStates()[size_t(type)];
}

E::DadodLabelsArea* areaOf(const E::Dadod& scene)
{
    for (QQuickItem* child : scene.childItems()) {
        if (auto* area = qobject_cast<E::DadodLabelsArea*>(child))
            return area;
    }
    return nullptr;
}

E::DadodLabelControl* labelOf(const E::Dadod& scene, int location, int devId)
{
    const E::DadodLabelsArea* area = areaOf(scene);
    for (E::DadodLabelControl* made : area ? area->labelControls() : std::vector<E::DadodLabelControl*>()) {
        const E::DadodControl* owner = made->dadodControl();
        if (owner->devId() == devId && owner->model() && owner->model()->id() == location)
            return made;
    }
    return nullptr;
}

// What a balloon shows first: a text label's value line, a list's or parameters' caption; empty
// without a balloon.
QString firstLine(const E::DadodLabelControl* made)
{
    if (!made || !made->label())
        return QString();
    if (auto* list = qobject_cast<const E::DadodListLabelControl*>(made))
        return list->caption();
    if (auto* params = qobject_cast<const E::DadodParamsLabelControl*>(made))
        return params->caption();
    return made->label()->property("value").toString();
}

// Every device's balloon exists with a first line, and each one the scene shows has its tip on
// its device's anchor; the devices without one have none.
void checkBalloons(E::Dadod& scene, int location, const QList<int>& with, const QList<int>& without)
{
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (int id : with) {
                if (firstLine(labelOf(scene, location, id)).isEmpty())
                    return false;
            }
            return !scene.animated();
        }(),
        kWait);
    for (int id : without) {
        const E::DadodLabelControl* made = labelOf(scene, location, id);
        QVERIFY2(!made || !made->label(), qPrintable(QString::number(id)));
    }
    const E::DadodModel* model = nullptr;
    for (const auto& m : scene.models()) {
        if (m->id() == location)
            model = m.get();
    }
    QVERIFY(model);
    QVERIFY(QMetaObject::invokeMethod(areaOf(scene), "updatePositions"));
    int placed = 0;
    for (int id : with) {
        const E::DadodLabelControl* made = labelOf(scene, location, id);
        if (!made->label()->isVisible())
            continue;
        ++placed;
        const QPointF tip = made->label()->mapToScene(QPointF(0, 0));
        const QPoint anchor = BelvoTest::toWindow(scene, *model, made->dadodControl()->label().position);
        QVERIFY2(QLineF(tip, anchor).length() < 1.5, qPrintable(QStringLiteral("%1: tip %2,%3, anchor %4,%5")
                                                                   .arg(id)
                                                                   .arg(tip.x())
                                                                   .arg(tip.y())
                                                                   .arg(anchor.x())
                                                                   .arg(anchor.y())));
    }
    QVERIFY2(placed > 0, "no balloon in the view");
}

// The office shown with the labels filter on; the bars, the filters and the place as they were
// when it goes.
class Labelled
{
public:
    explicit Labelled(int location)
        : m_scene(BelvoTest::findScene(window()->contentItem()))
        , m_location(host()->rootUI()->currentLocId())
    {
        using D = Vesk::Orvel::Zir::DuvovodazType;
        for (D::Enum type : {D::Climate, D::Water, D::Shading, D::Air, D::Generics})
            m_states.append({type, barOf(type)->state()});
        if (m_scene) {
            host()->rootUI()->setCurrentLocId(location);
            m_arrived = BelvoTest::settledAt(*m_scene, location, kWait);
        }
        Vesk::Orvel::GetCoreOptions()->setShowLabels(true);
    }
    ~Labelled()
    {
        auto* options = Vesk::Orvel::GetCoreOptions();
        options->setShowLabels(false);
        options->setClimateFilter(Vesk::Orvel::ClimateFilter::Temperature);
        for (const auto& state : m_states)
            barOf(state.first)->changeState(state.second);
        if (m_scene) {
            host()->rootUI()->setCurrentLocId(m_location);
            BelvoTest::settledAt(*m_scene, m_location, kWait);
        }
    }
    bool arrived() const { return m_arrived; }
    E::Dadod* scene() const { return m_scene; }
    // One family's bar alone full page, the others collapsed.
    void fullPage(Vesk::Orvel::Zir::DuvovodazType::Enum type)
    {
        for (const auto& state : m_states)
            barOf(state.first)->changeState(state.first == type ? E::DuvovodazState::MONOPOLY : E::DuvovodazState::COLLAPSED);
    }

private:
    QPointer<E::Dadod> m_scene;
    int m_location;
    bool m_arrived = false;
    QList<QPair<Vesk::Orvel::Zir::DuvovodazType::Enum, E::DuvovodazState::Enum>> m_states;
};

} // namespace labelsRun

// Office 101 with the labels filter on: the sensors' balloons while the climate bar is full page
// (the address view shows "---": the demo's sensors have no providers), the shades' with
// shading's, the generic devices' with theirs, but the portal's that hides it and the editor's.
void tst_FamiliesRun::balloonsInOffice101()
{
    using namespace labelsRun;
    using D = Vesk::Orvel::Zir::DuvovodazType;
    Labelled office(kOffice101);
    QVERIFY(office.arrived());
    E::Dadod& scene = *office.scene();
    office.fullPage(D::Climate);
    checkBalloons(scene, kOffice101, {25, 26}, {30, 91});
    // The sensor's first reading may come after its balloon shows, on a loaded machine.
    QTRY_VERIFY_WITH_TIMEOUT(firstLine(labelOf(scene, kOffice101, 25)).endsWith(QStringLiteral("\u00B0C")), kWait);
    Vesk::Orvel::GetCoreOptions()->setClimateFilter(Vesk::Orvel::ClimateFilter::Address);
    QCOMPARE(firstLine(labelOf(scene, kOffice101, 25)), QStringLiteral("---"));
    QCOMPARE(firstLine(labelOf(scene, kOffice101, 26)), QStringLiteral("---"));
    office.fullPage(D::Shading);
    checkBalloons(scene, kOffice101, {30, 31, 32}, {25});
    office.fullPage(D::Generics);
    checkBalloons(scene, kOffice101, {91, 92, 95, 96, 97}, {93, 94, 30});
    QCOMPARE(firstLine(labelOf(scene, kOffice101, 91)), QStringLiteral("Coffee"));
    QCOMPARE(firstLine(labelOf(scene, kOffice101, 95)), QStringLiteral("Power"));
    QVERIFY(BelvoTest::saveShot(window()->grabWindow(), QStringLiteral("familiesrun_balloons101.png")));
}

// The demo's first-generation shades have neither a motion nor a rotation part: their balloons
// say "---".
void tst_FamiliesRun::firstGenerationShadesShowNoState()
{
    using namespace labelsRun;
    Labelled office(kOffice101);
    QVERIFY(office.arrived());
    E::Dadod& scene = *office.scene();
    office.fullPage(Vesk::Orvel::Zir::DuvovodazType::Shading);
    QVERIFY(qobject_cast<L::Entities::BlindObject*>(scene.findControl(kOffice101, 30)->entity()));
    checkBalloons(scene, kOffice101, {30, 31, 32}, {25});
    for (int id : {30, 31, 32})
        QCOMPARE(firstLine(labelOf(scene, kOffice101, id)), QStringLiteral("---"));
}

// Office 102 with the labels filter on: the meters', the shades' and the unit's balloons by their
// bars, then with the unit full screen its members' in place of its own.
void tst_FamiliesRun::balloonsInOffice102()
{
    using namespace labelsRun;
    using D = Vesk::Orvel::Zir::DuvovodazType;
    Labelled office(kOffice102);
    QVERIFY(office.arrived());
    E::Dadod& scene = *office.scene();
    office.fullPage(D::Water);
    checkBalloons(scene, kOffice102, {76, 77, 78}, {33, kUnit});
    office.fullPage(D::Shading);
    checkBalloons(scene, kOffice102, {33, 34}, {76});
    office.fullPage(D::Air);
    checkBalloons(scene, kOffice102, {kUnit}, {76, 42});
    auto* unit = qobject_cast<C::VentilationUnitControl*>(scene.findControl(kOffice102, kUnit));
    QVERIFY(unit);
    QList<int> members;
    for (const auto& member : unit->object()->subUnits()) {
        const E::DadodControl* control = member ? scene.findControl(kOffice102, member->devId()) : nullptr;
        if (control && labelOf(scene, kOffice102, member->devId()))
            members << member->devId();
    }
    QVERIFY(!members.isEmpty());
    unit->setFullScreenMode(true);
    const auto back = qScopeGuard([unit] { unit->setFullScreenMode(false); });
    checkBalloons(scene, kOffice102, members, {kUnit});
    QVERIFY(BelvoTest::saveShot(window()->grabWindow(), QStringLiteral("familiesrun_balloons102.png")));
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
    // The blind's place is read with the scene at rest, so that the press lands where the blind
    // is drawn.
    QVERIFY(BelvoTest::settledAt(*scene, kOffice101, kWait));
    QVERIFY2(!shownBar(), qPrintable(shownBar() ? shownBar()->objectName() : QString()));
    QVERIFY(!blind->running());
    QCOMPARE(closeness(blind), 0);
    const QPoint point = BelvoTest::toWindow(*scene, *modelOf(*scene, kOffice101), BelvoTest::onSurface(*control->surface('R')));
    QVERIFY(window()->contentItem()->contains(point));

    {
        const auto seen = [&] {
            // Every visible item under the point whose flags let it take touches or presses (plain
            // items among them, and mouse areas whatever their own enabled says).
            QStringList takers;
            std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
                if (!item->isVisible())
                    return;
                for (QQuickItem* child : item->childItems())
                    walk(child);
                if ((item->acceptTouchEvents() || item->acceptedMouseButtons() != Qt::NoButton) && item->isEnabled()
                    && item->contains(item->mapFromScene(QPointF(point))))
                    takers << item->objectName() + QLatin1Char(':') + QLatin1String(item->metaObject()->className());
            };
            walk(window()->contentItem());
            const QString taking = takers.join(QLatin1String(", "));
            return QStringLiteral("scene at %1, moving %2, controls' opacity %3; blind active %4, visible %5, "
                                  "opacity %6, rights %7; bar shown %8; items under the press %9")
                .arg(scene->curLocId())
                .arg(scene->animated())
                .arg(scene->ctrlsOpacity())
                .arg(control->active())
                .arg(control->visible())
                .arg(control->opacity())
                .arg(int(blind->relAccessRights()))
                .arg(shownBar() ? shownBar()->objectName() : QStringLiteral("none"))
                .arg(taking);
        };
        // What stood under the finger when it came down, and again when the wait gives up: a bar
        // that took the press may have gone by then.
        const QString atPress = seen();
        BelvoTest::Finger finger(window(), touchScreen(), point);
        QTRY_VERIFY2_WITH_TIMEOUT(control->lever(), qPrintable(QStringLiteral("at the press: %1; at the end: %2").arg(atPress, seen())),
                                  kWait);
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

// ---- second-generation shading ----

namespace {

constexpr int kCurtain101 = 31;

QQuickItem* shadingBar()
{
    for (QQuickItem* item : BelvoShellTest::allItems(window()->contentItem())) {
        if (item->objectName() == QLatin1String("shadingModalBar") && item->isVisible())
            return item;
    }
    return nullptr;
}

int rawOf(Vesk::Orvel::IStoredChannelProp* channel)
{
    return channel->value().toInt();
}

} // namespace

namespace {

// A still hold of two seconds on the shade: its bar, faded in.
QQuickItem* holdForBar(const QPoint& at, C::ShadingControl* control)
{
    QQuickItem* bar = nullptr;
    {
        BelvoTest::Finger hold(window(), touchScreen(), at);
        if (!QTest::qWaitFor([control] { return control->lever() != nullptr; }, kWait)
            || !QTest::qWaitFor([&bar] { return (bar = shadingBar()) != nullptr; }, 5000))
            return nullptr;
    }
    QQuickItem* content = BelvoShellTest::findItem(bar, QStringLiteral("content"));
    return QTest::qWaitFor([content] { return content->opacity() == 1.0; }, kWait) ? bar : nullptr;
}

bool closeBar(QPointer<QQuickItem>& bar)
{
    QMetaObject::invokeMethod(bar, "close");
    return QTest::qWaitFor([&bar] { return bar.isNull(); }, kWait);
}

} // namespace

// Over items (the demo's default) office 101's shades are the second generation's. A still
// two-second hold on the blind opens its bar, whose slider let go at 10 % and slat handle at 30°
// reach the blind's twin, and closing it keeps them as the blinds' preset; a held slide down on
// the curtain then closes it through its twin. The blind's bar, opened again, shows the preset
// and, after one shared wait short of the curtain's full travel, what the blind reports; a tap
// stops the curtain, whose roll on screen is then as opaque as its reported level says.
void tst_FamiliesRun::shadesMoveFromTheSceneAndTheirBar()
{
    const auto* probe = qobject_cast<E::Dadod*>(BelvoTest::findScene(window()->contentItem()));
    QVERIFY(probe);
    QTRY_COMPARE_WITH_TIMEOUT(int(probe->models().size()), 4, kWait);
    E::Dadod* scene = sceneAt(kOffice101, int(Vesk::Orvel::Zir::DuvovodazType::Shading));
    QVERIFY(scene);
    auto* curtainControl = qobject_cast<C::CurtainControl_*>(scene->findControl(kOffice101, kCurtain101));
    auto* blindControl = qobject_cast<C::BlindControl_*>(scene->findControl(kOffice101, kBlind101));
    QVERIFY2(curtainControl && blindControl, "no second-generation shade controls: the demo does not speak items");
    L::Entities::CurtainObject_* curtain = curtainControl->object();
    L::Entities::BlindObject_* blind = blindControl->object();
    QTRY_VERIFY_WITH_TIMEOUT(curtain->valid() && blind->valid(), kWait);
    QTRY_COMPARE_WITH_TIMEOUT(curtainControl->opacity(), 1.0f, kWait);
    QCOMPARE(rawOf(curtain->positionLevel()), 0);
    const E::DadodModel& model = *modelOf(*scene, kOffice101);
    const E::DadodSurface& roll = *curtainControl->surface('R');
    const QPoint curtainAt = BelvoTest::toWindow(*scene, model, BelvoTest::onSurface(roll));
    const QPoint blindAt = BelvoTest::toWindow(*scene, model, BelvoTest::onSurface(*blindControl->surface('R')));
    const QPoint frameAt = BelvoTest::toWindow(*scene, model, BelvoTest::onSurface(*curtainControl->surface('F')));
    const auto& shadingSkin = host()->skin()->shading();
    QCOMPARE(shadingSkin.curtainFrame.rgb(), shadingSkin.curtainRoll.rgb());
    QVERIFY(window()->contentItem()->contains(curtainAt) && window()->contentItem()->contains(blindAt));
    // Open, the curtain's roll is clear: what lies behind it.
    QTRY_COMPARE_WITH_TIMEOUT(roll.fillColor.alpha(), 0, kWait);
    const QColor behind = window()->grabWindow().pixelColor(curtainAt);

    auto* settings = Vesk::Orvel::GetSessionSettings();
    settings->setBlindPreset({});
    QPointer<QQuickItem> bar = holdForBar(blindAt, blindControl);
    QVERIFY(bar);
    QVERIFY(!blindControl->lever());
    QCOMPARE(bar->property("object").value<QObject*>(), static_cast<QObject*>(blind));
    const qreal c = E::gridCell(bar);
    const qreal i = E::gridGap(bar);
    QQuickItem* slider = BelvoShellTest::findItem(bar, QStringLiteral("openingSlider"));
    QQuickItem* handle = BelvoShellTest::findItem(slider, QStringLiteral("handle"));
    QQuickItem* area = BelvoShellTest::findItem(slider, QStringLiteral("area"));
    QQuickItem* disk = BelvoShellTest::findItem(bar, QStringLiteral("disk"));
    QQuickItem* slat = BelvoShellTest::findItem(bar, QStringLiteral("slatHandle"));
    QVERIFY(slider && handle && area && disk && slat);
    const auto centre = [](QQuickItem* item) { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint(); };
    const auto drag = [](const QPoint& from, const QPoint& to) {
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
        QTest::mousePress(window(), Qt::LeftButton, {}, from);
        QTest::mouseMove(window(), (from + to) / 2);
        QTest::mouseMove(window(), to);
        QTest::mouseRelease(window(), Qt::LeftButton, {}, to);
    };
    const qreal r = slider->width() / 2 + c + i;
    drag(centre(handle), area->mapToScene(QPointF(area->width() / 2, r + 0.103 * (area->height() - 2 * r))).toPoint());
    QCOMPARE(slider->property("value").toInt(), 10);
    // Far out in the handle's direction, once the disk has shrunk back: whole pixels give the
    // direction better there.
    QTRY_COMPARE_WITH_TIMEOUT(disk->width(), 8 * c + 7 * i, kWait);
    const qreal turn = (30 + 90) * M_PI / 180;
    const qreal radius = disk->width() / 2;
    drag(centre(slat), disk->mapToScene(QPointF(radius + 4 * radius * std::cos(turn), radius + 4 * radius * std::sin(turn))).toPoint());
    QCOMPARE(bar->property("angle").toInt(), 30);
    // The bar follows what the blind reports, which its twin has begun to change: the preset
    // keeps what the bar shows as it closes.
    int openingAtClose = -1;
    int angleAtClose = 0;
    connect(qobject_cast<E::ModalBar*>(bar.data()), &E::ModalBar::closed, this, [&] {
        openingAtClose = slider->property("value").toInt();
        angleAtClose = bar->property("angle").toInt();
    });
    QVERIFY(closeBar(bar));
    QVERIFY2(settings->blindPreset() == (QJsonObject{{"opening", openingAtClose}, {"rotation", angleAtClose}}),
             QJsonDocument(settings->blindPreset()).toJson(QJsonDocument::Compact).constData());

    bar = holdForBar(blindAt, blindControl);
    QVERIFY(bar);
    QQuickItem* presetText = BelvoShellTest::findItem(bar, QStringLiteral("presetText"));
    QVERIFY(presetText && presetText->isVisible());
    QCOMPARE(presetText->property("text").toString(), QStringLiteral("%1%").arg(openingAtClose));
    // The blind reaches 10 % and its slats 30°.
    QTRY_VERIFY_WITH_TIMEOUT(rawOf(blind->positionLevel()) == 1000 && rawOf(blind->positionAngle()) == 3000
                                 && !blind->running(), 30000);
    slider = BelvoShellTest::findItem(bar, QStringLiteral("openingSlider"));
    QCOMPARE(slider->property("value").toInt(), 10);
    QCOMPARE(bar->property("angle").toInt(), 30);
    // A colour keeps its alpha in 16 bits. The scene paints the new position at its next repaint,
    // which on a loaded machine comes after the twin's last report.
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(blindControl->surface('R')->fillColor.alphaF() - 30.0 / 90 * 10 / 100) < 1e-4, kWait);
    QVERIFY(closeBar(bar));

    // The curtain closes only now and is stopped on its way: started beside the blind's slow slats
    // it reached its end first on a loaded machine, with nothing left to stop.
    QElapsedTimer travel;
    {
        BelvoTest::Finger finger(window(), touchScreen(), curtainAt);
        QTRY_VERIFY_WITH_TIMEOUT(curtainControl->lever(), kWait);
        QPointer<QQuickItem> lever = curtainControl->lever();
        for (int step = 1; step <= 4; ++step)
            finger.moveTo(curtainAt + (onArm(lever, 1) - curtainAt) * step / 4);
        QTRY_VERIFY_WITH_TIMEOUT(curtain->isClosing(), kWait);
        travel.start();
        finger.lift();
        QVERIFY(!curtainControl->lever());
    }

    QTRY_VERIFY_WITH_TIMEOUT(rawOf(curtain->positionLevel()) >= 1000, kWait);
    QVERIFY(curtain->isClosing());
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    {
        BelvoTest::Finger tap(window(), touchScreen(), curtainAt);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!curtain->running() && curtain->isStopped(), kWait);
    const int level = rawOf(curtain->positionLevel());
    qInfo("the curtain closed for %lld ms, to %d of 10000", travel.elapsed(), level);
    QVERIFY2(level > 0 && level < 10000, qPrintable(QString::number(level)));
    const double alpha = Vesk::Orvel::rawToU8(level) / 100.0;
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(curtainControl->surface('R')->fillColor.alphaF() - alpha) < 1e-4, kWait);
    // The frame is drawn opaque in the same colour as the roll and faces the same way: on
    // screen it is the roll's colour as the scene's light shows it.
    const QColor front = window()->grabWindow().pixelColor(frameAt);
    const auto mix = [alpha](double top, double under) { return int(std::lround(255 * (top * alpha + under * (1 - alpha)))); };
    const QColor expected(mix(front.redF(), behind.redF()), mix(front.greenF(), behind.greenF()), mix(front.blueF(), behind.blueF()));
    QColor shown;
    // What lies behind a clear roll is only near what lies behind a tinted one: a roll that shows
    // nothing draws nothing, so what the scene draws after it shows there too (a bluish cast of
    // 7 to 12 here, by where the curtain stopped), hence the wider tolerance.
    QTRY_VERIFY2_WITH_TIMEOUT(BelvoShellTest::near(shown = window()->grabWindow().pixelColor(curtainAt), expected, 16),
                              qPrintable(QStringLiteral("%1 against %2 (level %3, behind %4, frame %5)").arg(shown.name(), expected.name()).arg(level).arg(behind.name(), front.name())),
                              kWait);
    QVERIFY(BelvoTest::saveShot(window()->grabWindow(), QStringLiteral("familiesrun_shading.png")));
    settings->setBlindPreset({});
}

// ---- meeting rooms ----

namespace coworkingRun {

// Office 102 of the demo (location and model 4): the meeting rooms Aurora and Borealis and a
// desk, on the demo mail manager's calendar.
constexpr int kOffice = 4;
constexpr int kAurora = 64;
constexpr int kBorealis = 65;
constexpr int kDesk = 66;

E::DuvovodazState* coworkingBar()
{
    return host()->rootUI()->subgStates()[size_t(Vesk::Orvel::Zir::DuvovodazType::Coworking)];
}

E::Dadod* scene()
{
    return BelvoTest::findScene(window()->contentItem());
}

L::Entities::CoworkingResObject* resource(int devId)
{
    E::DadodControl* control = scene()->findControl(kOffice, devId);
    return control ? qobject_cast<L::Entities::CoworkingResObject*>(control->entity()) : nullptr;
}

QPoint surfacePoint(int devId)
{
    const E::DadodControl* control = scene()->findControl(kOffice, devId);
    const E::DadodSurface* surface = control ? control->surface('S') : nullptr;
    const E::DadodModel* model = nullptr;
    for (const auto& m : scene()->models())
        model = m->id() == kOffice ? m.get() : model;
    return surface && model ? BelvoTest::toWindow(*scene(), *model, BelvoTest::onSurface(*surface)) : QPoint(-1, -1);
}

QQuickItem* named(const char* name)
{
    return BelvoShellTest::findItem(window()->contentItem(), QString::fromLatin1(name));
}

// The bar's Occupy pulses for ever: a click goes to the middle of where an item is now.
void click(QQuickItem* item)
{
    QTest::mouseClick(window(), Qt::LeftButton, {}, BelvoShellTest::sceneRect(item).center().toPoint());
}

// Whether the surface's pixel, seen over what lay there before, is nearer the fill than the other
// status colours (the scene's fog and smoothing move it a little).
bool nearestStatus(QRgb seen, QRgb before, const QColor& fill)
{
    const auto distance = [&](const QColor& c) {
        const double a = c.alphaF();
        const auto d = [&](int s, int b, int f) { return std::abs(s - (b * (1 - a) + f * a)); };
        return d(qRed(seen), qRed(before), c.red()) + d(qGreen(seen), qGreen(before), c.green())
            + d(qBlue(seen), qBlue(before), c.blue());
    };
    const auto& cw = E::skinSettings()->coworking();
    for (const QColor& other : {cw.meetingRoomFree, cw.meetingRoomTentative, cw.meetingRoomBusy, cw.meetingRoomNoData,
                                cw.meetingRoomUnknown}) {
        if (other != fill && distance(other) <= distance(fill))
            return false;
    }
    return distance(fill) < 90 && QColor(seen) != QColor(before);
}

// A picture of each step of the run, for the eye.
void save(const QImage& shot, const char* step)
{
    QVERIFY(BelvoTest::saveShot(shot, QStringLiteral("familiesrun_coworking_%1.png").arg(QLatin1String(step))));
}

void save(const char* step)
{
    save(window()->grabWindow(), step);
}

// A bar's picture once it has faded in.
void saveShown(QQuickItem* bar, const char* step)
{
    QQuickItem* content = BelvoShellTest::findItem(bar, QStringLiteral("content"));
    QTRY_VERIFY_WITH_TIMEOUT(content && content->opacity() == 1.0, kWait);
    save(step);
}

QString tableText(QQuickItem* table, const QString& room, const char* cell)
{
    for (QQuickItem* row : BelvoShellTest::allItems(table)) {
        if (row->objectName() != QLatin1String("row"))
            continue;
        QQuickItem* name = BelvoShellTest::findItem(row, QStringLiteral("nameCell"));
        if (name && name->property("text").toString() == room)
            return BelvoShellTest::findItem(row, QString::fromLatin1(cell))->property("text").toString();
    }
    return QStringLiteral("<no row %1>").arg(room);
}

} // namespace coworkingRun

// Office 102 with the Coworking bar full page: the rooms and the desk fade in, free-coloured since
// the demo seeds no booking that runs now; the table lists the two rooms; a tap on Aurora opens
// its bar, where Occupy, apply and the subject "Review" book it through the demo calendar: the busy
// cover, then after the re-read the new band and Aurora's countdown in the table; Free, confirmed,
// takes it away. With the Reviewer right alone the resource books nothing.
void tst_FamiliesRun::meetingRoomBookedAndFreedFromItsBar()
{
    using namespace coworkingRun;
    QVERIFY(scene());
    host()->rootUI()->setCurrentLocId(kOffice);
    QVERIFY(BelvoTest::settledAt(*scene(), kOffice, kWait));
    L::Entities::CoworkingResObject* aurora = resource(kAurora);
    QVERIFY(aurora && resource(kBorealis) && resource(kDesk));
    for (int id : {kAurora, kBorealis, kDesk})
        QTRY_VERIFY_WITH_TIMEOUT(resource(id)->valid() && resource(id)->tick() >= 1, kWait);
    const auto back = qScopeGuard([] { coworkingBar()->changeState(E::DuvovodazState::COLLAPSED); });
    coworkingBar()->changeState(E::DuvovodazState::EXPANDED);
    QTRY_VERIFY_WITH_TIMEOUT(!scene()->animated(), kWait);
    scene()->repaint();
    const QImage hidden = window()->grabWindow();
    save(hidden, "expanded");
    coworkingBar()->changeState(E::DuvovodazState::MONOPOLY);
    QTRY_VERIFY_WITH_TIMEOUT(!scene()->animated() && scene()->findControl(kOffice, kAurora)->subjOpacity() == 1.0f, kWait);
    scene()->repaint();
    const QImage shown = window()->grabWindow();
    save(shown, "monopoly");
    const QColor free = E::skinSettings()->coworking().meetingRoomFree;
    for (int id : {kAurora, kBorealis, kDesk}) {
        // The demo's bookings start hours after the hour it was started in: none runs now.
        for (const L::Entities::CoworkingEvent* event : resource(id)->events())
            QVERIFY(event->start() > resource(id)->currentLocalDateTime());
        const QPoint at = surfacePoint(id);
        QVERIFY2(nearestStatus(shown.pixel(at), hidden.pixel(at), free),
                 qPrintable(QStringLiteral("%1 at %2,%3: %4 over %5").arg(id).arg(at.x()).arg(at.y())
                                .arg(QColor(shown.pixel(at)).name(), QColor(hidden.pixel(at)).name())));
    }

    QPointer<QQuickItem> table = host()->rootUI()->createBar(QStringLiteral("Classic/Duvovodaz/Coworking/CoworkingsTable/Bar"), {});
    QVERIFY(table);
    QMetaObject::invokeMethod(table, "open");
    QObject* ticker = table->property("ticker").value<QObject*>();
    QMetaObject::invokeMethod(ticker, "triggered");
    QCOMPARE(tableText(table, aurora->name(), "statusCell"), QStringLiteral("Free"));
    QVERIFY(!tableText(table, resource(kBorealis)->name(), "statusCell").startsWith(QLatin1String("<no row")));
    saveShown(table, "table");
    QMetaObject::invokeMethod(table, "close");
    QTRY_VERIFY_WITH_TIMEOUT(!table, kWait);

    { BelvoTest::Finger tap(window(), airRun::finger(), surfacePoint(kAurora)); }
    QPointer<QQuickItem> bar;
    QTRY_VERIFY_WITH_TIMEOUT((bar = named("bookingBar")) && bar->isVisible(), kWait);
    QCOMPARE(bar->property("object").value<QObject*>(), static_cast<QObject*>(aurora));
    const auto closeBar = qScopeGuard([&] { if (bar) QMetaObject::invokeMethod(bar, "close"); });
    saveShown(bar, "bar");
    const int seeded = aurora->events().size();
    QQuickItem* sectors = BelvoShellTest::findItem(bar, QStringLiteral("sectors"));
    QCOMPARE(sectors->property("count").toInt(), seeded);
    click(BelvoShellTest::findItem(bar, QStringLiteral("occupyButton")));
    save("occupy");
    click(BelvoShellTest::findItem(bar, QStringLiteral("applyButton")));
    QPointer<QQuickItem> attendees;
    QTRY_VERIFY_WITH_TIMEOUT((attendees = named("addInfoBar")) && attendees->isVisible(), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(BelvoShellTest::findItem(attendees, QStringLiteral("subjectField"))->hasActiveFocus(), kWait);
    for (const char key : QByteArrayLiteral("Review"))
        QTest::keyClick(window(), key);
    saveShown(attendees, "attendees");
    click(BelvoShellTest::findItem(attendees, QStringLiteral("okButton")));
    QTRY_VERIFY_WITH_TIMEOUT(aurora->busy() && BelvoShellTest::findItem(bar, QStringLiteral("busyOverlay"))->isVisible(), kWait);
    // The cover once the question has faded away (it may outlast the cover on a slow machine).
    QTRY_VERIFY_WITH_TIMEOUT(!attendees, kWait);
    save("busy");
    // The one real wait: the calendar is read back once the server has the booking.
    QTRY_VERIFY_WITH_TIMEOUT(!aurora->busy(), L::Entities::CoworkingResObject::kReReadMs + BelvoTest::LoadLag::slackMs(10000));
    QCOMPARE(aurora->events().size(), seeded + 1);
    QString uid;
    for (const L::Entities::CoworkingEvent* event : aurora->events())
        uid = event->subject() == QLatin1String("Review") ? event->uid() : uid;
    QVERIFY(!uid.isEmpty());
    QVERIFY(bar);
    QTRY_COMPARE_WITH_TIMEOUT(sectors->property("count").toInt(), seeded + 1, kWait);
    save("booked");

    table = host()->rootUI()->createBar(QStringLiteral("Classic/Duvovodaz/Coworking/CoworkingsTable/Bar"), {});
    QVERIFY(table);
    QMetaObject::invokeMethod(table, "open");
    QMetaObject::invokeMethod(table->property("ticker").value<QObject*>(), "triggered");
    // Booked from the next five-minute step: a countdown of at most five minutes to its start.
    const QString countdown = tableText(table, aurora->name(), "timeCell");
    QVERIFY2(QRegularExpression(QStringLiteral("^00:0[0-5]:\\d\\d$")).match(countdown).hasMatch(), qPrintable(countdown));
    saveShown(table, "countdown");
    QMetaObject::invokeMethod(table, "close");
    QTRY_VERIFY_WITH_TIMEOUT(!table, kWait);

    // With only the Reviewer right the bar still offers the booking (its enabled states are for
    // show); the resource refuses the command and the calendar stays as it is.
    {
        Vesk::Orvel::Synchronizer::INavoManager* manager = aurora->navoManager();
        QVERIFY(manager);
        manager->initAR(Vesk::Orvel::Synchronizer::INavoManager::AbsRights{{kAurora, Vesk::Orvel::Auth::AccessRights::Reviewer}});
        aurora->invalidateAccessRights(true);
        const auto rightsBack = qScopeGuard([&] {
            manager->releaseAR();
            aurora->invalidateAccessRights(false);
        });
        QCOMPARE(aurora->absAccessRights(), Vesk::Orvel::Auth::AccessRights::Reviewer);
        QSignalSpy busy(aurora, &L::Entities::CoworkingResObject::busyChanged);
        click(BelvoShellTest::findItem(bar, QStringLiteral("occupyButton")));
        QObject* editor = bar->property("segment").value<QObject*>();
        // Clear of the booking just made.
        editor->setProperty("start", aurora->currentLocalDateTime().addSecs(3 * 3600 + 1800));
        editor->setProperty("end", aurora->currentLocalDateTime().addSecs(3 * 3600 + 2100));
        QTRY_VERIFY_WITH_TIMEOUT(editor->property("canApply").toBool(), kWait);
        click(BelvoShellTest::findItem(bar, QStringLiteral("applyButton")));
        QTRY_VERIFY_WITH_TIMEOUT((attendees = named("addInfoBar")) && attendees->isVisible(), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(BelvoShellTest::findItem(attendees, QStringLiteral("subjectField"))->hasActiveFocus(), kWait);
        QTest::keyClick(window(), 'R');
        QSignalSpy asked(aurora, &L::Entities::CoworkingResObject::addMeeting);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not sent: no editor right$")));
        click(BelvoShellTest::findItem(attendees, QStringLiteral("okButton")));
        QCOMPARE(asked.size(), 1);
        // The queued command has run once the bar's question has gone.
        QTRY_VERIFY_WITH_TIMEOUT(!attendees, kWait);
        QCoreApplication::processEvents();
        QCOMPARE(busy.size(), 0);
        QCOMPARE(aurora->events().size(), seeded + 1);
        save("refused");
    }

    QObject* view = bar->property("view").value<QObject*>();
    view->setProperty("selectedUID", uid);
    QMetaObject::invokeMethod(view->property("busyTimer").value<QObject*>(), "triggered");
    QQuickItem* freeButton = BelvoShellTest::findItem(bar, QStringLiteral("freeButton"));
    QTRY_VERIFY_WITH_TIMEOUT(freeButton->isVisible() && bar->property("canEdit").toBool(), kWait);
    click(freeButton);
    QPointer<QQuickItem> confirm;
    QTRY_VERIFY_WITH_TIMEOUT((confirm = named("confirmFreeBar")) && confirm->isVisible(), kWait);
    saveShown(confirm, "confirm");
    click(BelvoShellTest::findItem(confirm, QStringLiteral("okButton")));
    // A release drops the booking from the list as soon as the server has taken it away.
    QTRY_COMPARE_WITH_TIMEOUT(aurora->events().size(), seeded, kWait);
    QCOMPARE(sectors->property("count").toInt(), seeded);
    QCOMPARE(view->property("selectedUID").toString(), QString());
    QVERIFY(aurora->valid());
    save("freed");
}

// ---- the 1D meeting-room search and the door screen ----

// With the door-screen option on, office 102's screen shows its first room, Aurora, free (the
// demo seeds nothing that runs now), through the meeting-room pages' finder.
void tst_FamiliesRun::korvCityShowsTheRoomOfOffice102()
{
    using namespace coworkingRun;
    QVERIFY(scene());
    host()->rootUI()->setCurrentLocId(kOffice);
    QTRY_VERIFY_WITH_TIMEOUT(resource(kAurora)->valid(), kWait);
    auto* options = Vesk::Orvel::GetCoreOptions();
    options->setKorvCity(true);
    const auto back = qScopeGuard([options] { options->setKorvCity(false); });
    QQuickItem* loader = named("interfaceLoader");
    QVERIFY(loader);
    QPointer<QQuickItem> korv;
    QTRY_VERIFY_WITH_TIMEOUT((korv = qvariant_cast<QQuickItem*>(loader->property("item")))
                                 && korv->objectName() == QLatin1String("korvCity"),
                             kWait);
    QObject* finder = korv->property("utils").value<QObject*>();
    QVERIFY(finder);
    QCOMPARE(finder->objectName(), QStringLiteral("meetingFinder"));
    QCOMPARE(korv->property("meetingRoom").value<QObject*>(), static_cast<QObject*>(resource(kAurora)));
    QTRY_COMPARE_WITH_TIMEOUT(BelvoShellTest::findItem(korv, QStringLiteral("roomName"))->property("text").toString(),
                              QStringLiteral("Aurora"), kWait);
    QTRY_COMPARE_WITH_TIMEOUT(BelvoShellTest::findItem(korv, QStringLiteral("stateText"))->property("text").toString(),
                              QStringLiteral("Свободно"), kWait);
    QVERIFY(BelvoTest::saveShot(window()->grabWindow(), QStringLiteral("familiesrun_korvcity.png")));
    options->setKorvCity(false);
    QTRY_VERIFY_WITH_TIMEOUT(!korv, kWait);
}

// ---- the 1D meeting-room pages ----

namespace oneDRoomRun {

QQuickItem* named(const char* name, QQuickItem* under)
{
    return BelvoShellTest::findItem(under, QString::fromLatin1(name));
}

// A click in the middle of the item once it is laid out, after the double-click interval.
void click(QQuickItem* target)
{
    QVERIFY2(target && target->isVisible(), "nothing shown to click");
    QTRY_VERIFY2(BelvoShellTest::laidOut(target), qPrintable(target->objectName()));
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 20);
    QTest::mouseClick(window(), Qt::LeftButton, {}, BelvoShellTest::sceneRect(target).center().toPoint());
}

// Every one-second timer under the item fired once.
void tick(QQuickItem* under)
{
    for (QObject* timer : under->findChildren<QObject*>(QStringLiteral("ticker")))
        QMetaObject::invokeMethod(timer, "triggered");
}

QQuickItem* page1D()
{
    QQuickItem* loader = BelvoShellTest::findItem(window()->contentItem(), QStringLiteral("interfaceLoader"));
    return loader ? qvariant_cast<QQuickItem*>(loader->property("item")) : nullptr;
}

QQuickItem* loaded(const char* place)
{
    QQuickItem* loader = page1D() ? named(place, page1D()) : nullptr;
    return loader ? qvariant_cast<QQuickItem*>(loader->property("item")) : nullptr;
}

// Office 102 on the 1D page as a user reaches it, through the navigation bar's 1D button, its
// meeting-room panel shown.
void showPanel()
{
    auto* options = Vesk::Orvel::GetCoreOptions();
    options->setP1DEnableMonopoly(true);
    options->setEnableSwitchTo1D(true);
    QQuickItem* button = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((button = named("to1DButton", window()->contentItem())) && button->isVisible(), kWait);
    // The 3D page's bars keep asking for layout while the scene runs, so the click waits for the
    // button to stand still rather than for the layout to settle.
    const QPointF at = BelvoTest::restingRect(button).center();
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 20);
    QTest::mouseClick(window(), Qt::LeftButton, {}, at.toPoint());
    QTRY_VERIFY_WITH_TIMEOUT(!options->start3D(), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(loaded("coworkingPanel") && loaded("coworkingPanel")->isVisible(), kWait);
}

// The room page the panel's card opens.
QQuickItem* openRoomPage(QQuickItem* panel)
{
    click(named("bookingTimeCaption", panel));
    return QTest::qWaitFor([] { return loaded("monopolyLoader") != nullptr; }, kWait) ? loaded("monopolyLoader") : nullptr;
}

// Back to the 3D page with no family page chosen.
void backTo3D()
{
    auto* options = Vesk::Orvel::GetCoreOptions();
    options->setP1DforceCoworking(false);
    if (page1D())
        page1D()->setProperty("selected", -1);
    options->setStart3D(true);
}

// The shown texts of a time line's stretches from left to right: "+" for a free one, "hh:mm-hh:mm"
// for a booking.
QStringList stretchTexts(QQuickItem* line)
{
    QList<QQuickItem*> shown;
    for (QQuickItem* item : BelvoShellTest::allItems(line)) {
        if (item->objectName() == QLatin1String("meetingSegment") || item->objectName() == QLatin1String("freeSegment"))
            shown << item;
    }
    std::sort(shown.begin(), shown.end(), [](QQuickItem* a, QQuickItem* b) { return a->x() < b->x(); });
    QStringList out;
    for (QQuickItem* item : shown)
        out << item->property("text").toString();
    return out;
}

} // namespace oneDRoomRun

// Office 102's rooms in the 1D room search the room page's button opens: Aurora and Borealis (the
// desk is none), each with its state line, its devices and its time line, without a warning;
// Borealis' line shows the meetings the demo calendar seeds for its mailbox, free between and
// after them since all lie ahead. A tap on Borealis opens its booking bar over the search, for a
// new booking since nothing runs there now; closing it comes back to the search.
void tst_FamiliesRun::meetingRoomSearch1DListsTheRooms()
{
    using namespace oneDRoomRun;
    using coworkingRun::kBorealis;
    using coworkingRun::resource;
    host()->rootUI()->setCurrentLocId(coworkingRun::kOffice);
    QVERIFY(coworkingRun::scene());
    QVERIFY(BelvoTest::settledAt(*coworkingRun::scene(), coworkingRun::kOffice, kWait));
    for (int id : {coworkingRun::kAurora, kBorealis})
        QTRY_VERIFY_WITH_TIMEOUT(resource(id)->valid() && resource(id)->tick() >= 1, kWait);
    L::Entities::CoworkingResObject* borealis = resource(kBorealis);
    // The seeding rule: a mailbox's meetings, each an hour long, two hours apart, the first three
    // hours after the hour the demo started in.
    auto* mailbox = qobject_cast<L::Entities::EwsResourceObject*>(borealis->providers().first().data());
    QVERIFY(mailbox);
    const int seeded = L::Entities::EwsDemoObject::seededMeetings(mailbox->alias());
    QList<const L::Entities::CoworkingEvent*> events;
    for (const L::Entities::CoworkingEvent* event : borealis->events())
        events << event;
    QCOMPARE(events.size(), seeded);
    std::sort(events.begin(), events.end(),
              [](const L::Entities::CoworkingEvent* a, const L::Entities::CoworkingEvent* b) { return a->start() < b->start(); });
    QStringList expected{QStringLiteral("+")};
    for (int k = 0; k < events.size(); ++k) {
        QCOMPARE(events[k]->subject(), QStringLiteral("Meeting %1").arg(k + 1));
        QCOMPARE(events[k]->start().secsTo(events[k]->end()), 3600);
        QVERIFY(events[k]->start() > borealis->currentLocalDateTime());
        if (k > 0)
            QCOMPARE(events[k - 1]->end().secsTo(events[k]->start()), 3600);
        expected << events[k]->start().toLocalTime().toString(QStringLiteral("hh:mm")) + QLatin1Char('-')
                        + events[k]->end().toLocalTime().toString(QStringLiteral("hh:mm"))
                 << QStringLiteral("+");
    }

    const auto back = qScopeGuard([] { backTo3D(); });
    showPanel();
    if (QTest::currentTestFailed())
        return;
    QQuickItem* full = openRoomPage(loaded("coworkingPanel"));
    QVERIFY(full);
    BelvoTest::MessageCapture messages;
    click(named("searchRoom", full));
    QPointer<QQuickItem> search;
    QTRY_VERIFY_WITH_TIMEOUT((search = named("searchingRoomsBar1D", window()->contentItem())), kWait);
    const auto closeSearch = qScopeGuard([&] { if (search) QMetaObject::invokeMethod(search, "close"); });
    QTRY_VERIFY_WITH_TIMEOUT(BelvoShellTest::laidOut(search), kWait);
    tick(search);
    QStringList names;
    QQuickItem* borealisRow = nullptr;
    for (QQuickItem* row : BelvoShellTest::allItems(search)) {
        if (row->objectName() != QLatin1String("roomRow"))
            continue;
        QObject* room = row->property("room").value<QObject*>();
        names << named("roomName", row)->property("text").toString();
        QVERIFY(!named("roomState", row)->property("text").toString().isEmpty());
        for (const char* part : {"roomDevices", "roomTimeLine"}) {
            QQuickItem* shown = qvariant_cast<QQuickItem*>(named(part, row)->property("item"));
            QVERIFY2(shown && shown->isVisible(), part);
            QCOMPARE(shown->property("room").value<QObject*>(), room);
        }
        if (room == borealis)
            borealisRow = row;
    }
    QCOMPARE(names, (QStringList{QStringLiteral("Aurora"), QStringLiteral("Borealis")}));
    QVERIFY(borealisRow);
    QQuickItem* line = qvariant_cast<QQuickItem*>(named("roomTimeLine", borealisRow)->property("item"));
    tick(line);
    QTRY_COMPARE_WITH_TIMEOUT(stretchTexts(line), expected, kWait);
    QVERIFY(BelvoTest::saveShot(window()->grabWindow(), QStringLiteral("familiesrun_roomsearch1d.png")));
    QCOMPARE(messages.texts(QtWarningMsg) + messages.texts(QtCriticalMsg), QStringList());

    click(borealisRow);
    QPointer<QQuickItem> booking;
    QTRY_VERIFY_WITH_TIMEOUT((booking = named("newMeetingBar1D", window()->contentItem())), kWait);
    const auto closeBooking = qScopeGuard([&] { if (booking) QMetaObject::invokeMethod(booking, "close"); });
    QCOMPARE(booking->property("meetingRoom").value<QObject*>(), static_cast<QObject*>(borealis));
    QVERIFY(booking->property("isNew").toBool());
    QCOMPARE(named("roomField", booking)->property("text").toString(), QStringLiteral("Borealis"));
    QMetaObject::invokeMethod(booking, "close");
    QTRY_VERIFY_WITH_TIMEOUT(!booking, kWait);
    QVERIFY(search && search->isVisible());
}

// Office 102 on the 1D page: the meeting-room panel shows Aurora's time line; a tap opens its
// room page, green; a quick booking of 15 minutes covers the page, then after the re-read the
// page is red with the meeting's card; ending the meeting turns it green at once. At the door
// (p1DforceCoworking) the page has no close button, time line, footer or quick actions.
void tst_FamiliesRun::oneDRoomPageBooksAndReleases()
{
    using namespace oneDRoomRun;
    using coworkingRun::kAurora;
    auto* options = Vesk::Orvel::GetCoreOptions();
    host()->rootUI()->setCurrentLocId(coworkingRun::kOffice);
    QVERIFY(coworkingRun::scene());
    QVERIFY(BelvoTest::settledAt(*coworkingRun::scene(), coworkingRun::kOffice, kWait));
    L::Entities::CoworkingResObject* aurora = coworkingRun::resource(kAurora);
    QVERIFY(aurora);
    QTRY_VERIFY_WITH_TIMEOUT(aurora->valid() && aurora->tick() >= 1, kWait);
    const int seeded = aurora->events().size();
    const auto back = qScopeGuard([] { backTo3D(); });
    showPanel();
    if (QTest::currentTestFailed())
        return;
    QQuickItem* panel = loaded("coworkingPanel");
    QCOMPARE(qvariant_cast<QObject*>(panel->property("room")), static_cast<QObject*>(aurora));
    QQuickItem* line = named("timeLine", panel);
    tick(line);
    int meetings = 0;
    for (QQuickItem* item : BelvoShellTest::allItems(line))
        meetings += item->objectName() == QLatin1String("meetingSegment") ? 1 : 0;
    QCOMPARE(meetings, seeded);
    QVERIFY(BelvoTest::saveShot(window()->grabWindow(), QStringLiteral("familiesrun_coworking1d_panel.png")));

    QQuickItem* full = openRoomPage(panel);
    QVERIFY(full);
    QCOMPARE(full->objectName(), QStringLiteral("coworkingPanelMonopoly1D"));
    QQuickItem* view = named("meetingView", full);
    QCOMPARE(named("roomName", view)->property("text").toString(), aurora->displayName());
    QCOMPARE(view->property("look").toString(), QStringLiteral("free"));
    QVERIFY(BelvoTest::saveShot(window()->grabWindow(), QStringLiteral("familiesrun_coworking1d_free.png")));

    QQuickItem* quick = named("quickActions", full);
    tick(quick);
    click(named("quick15", quick));
    QTRY_VERIFY_WITH_TIMEOUT(aurora->busy() && named("busyCover", full)->isVisible(), kWait);
    // The one real wait: the calendar is read back once the server has the booking.
    QTRY_VERIFY_WITH_TIMEOUT(!aurora->busy(), L::Entities::CoworkingResObject::kReReadMs + BelvoTest::LoadLag::slackMs(10000));
    QCOMPARE(aurora->events().size(), seeded + 1);
    tick(full);
    QTRY_COMPARE(view->property("look").toString(), QStringLiteral("busy"));
    QQuickItem* card = named("cardInfo", view);
    QVERIFY(card->isVisible());
    QCOMPARE(named("cardSubject", card)->property("text").toString(),
             host()->rootContext()->contextProperty("Langpack").value<QObject*>()->property("subjCoworkingQuickBooking").toString());
    QVERIFY(BelvoTest::saveShot(window()->grabWindow(), QStringLiteral("familiesrun_coworking1d_busy.png")));

    tick(quick);
    click(named("closeMeeting", quick));
    // A release drops the booking from the list as soon as the server has taken it away.
    QTRY_COMPARE_WITH_TIMEOUT(aurora->events().size(), seeded, kWait);
    QCOMPARE(view->property("look").toString(), QStringLiteral("free"));

    options->setP1DforceCoworking(true);
    QTRY_VERIFY(loaded("monopolyLoader") == full);
    QTRY_VERIFY(!named("monopolyClose", full)->isVisible());
    for (const char* part : {"timeLine", "pageFooter", "quickActions"})
        QVERIFY2(!named(part, full)->isVisible(), part);
    QVERIFY(!named("footerButtons", page1D())->isVisible());
    QVERIFY(BelvoTest::saveShot(window()->grabWindow(), QStringLiteral("familiesrun_coworking1d_door.png")));
}

// ---- status bar ----

namespace statusRun {

// The demo's offices are those of the shading block above (locations 3 and 4).
constexpr int kFirstSensor = 71;
constexpr int kLastSensor = 74;

E::Dadod* scene()
{
    return BelvoTest::findScene(window()->contentItem());
}

QQuickItem* statusBar()
{
    return BelvoShellTest::findItem(window()->contentItem(), QStringLiteral("statusBar"));
}

// The shown status icon with that caption; null when the row has none.
QQuickItem* icon(const QString& label)
{
    QQuickItem* row = BelvoShellTest::findItem(statusBar(), QStringLiteral("statusIcons"));
    for (QQuickItem* item : BelvoShellTest::allItems(row)) {
        auto* control = item->property("scenario").value<E::StatusControl*>();
        if (item->objectName() == QLatin1String("statusButton") && item->isVisible() && control
            && control->label() == label)
            return item;
    }
    return nullptr;
}

void tap(QQuickItem* button)
{
    QTest::mouseClick(window(), Qt::LeftButton, {}, BelvoTest::restingRect(button).center().toPoint());
}

bool shownAt(int locId)
{
    if (host()->rootUI()->currentLocId() != locId)
        host()->rootUI()->setCurrentLocId(locId);
    return BelvoTest::settledAt(*scene(), locId, kWait);
}

L::Entities::IAlertObjectWDemo* sensor(int devId)
{
    E::DadodControl* control = scene()->findControl(kOffice101, devId);
    return control ? dynamic_cast<L::Entities::IAlertObjectWDemo*>(control->entity()) : nullptr;
}

QList<int> triggeredSensors()
{
    QList<int> out;
    for (int id = kFirstSensor; id <= kLastSensor; ++id) {
        if (sensor(id) && sensor(id)->isTriggered())
            out << id;
    }
    return out;
}

} // namespace statusRun

// Office 102's "Evening" icon, tapped in the status bar, switches the scenario through its twin
// and lights up on the answer; a second tap puts both out again.
void tst_FamiliesRun::statusEveningIconFollowsItsScenario()
{
    using namespace statusRun;
    QVERIFY(shownAt(kOffice102));
    QQuickItem* evening = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((evening = icon(QStringLiteral("Evening"))), kWait);
    auto* control = qobject_cast<C::ScenarioStatusControl*>(evening->property("scenario").value<E::StatusControl*>());
    QVERIFY(control);
    QCOMPARE(control->logo(), QStringLiteral("StatusBarIco07.svg"));
    QVERIFY(!control->active());
    tap(evening);
    QTRY_VERIFY_WITH_TIMEOUT(control->active(), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(evening->property("active").toBool(), kWait);
    QImage picture = window()->grabWindow();
    QVERIFY(BelvoTest::saveShot(picture, QStringLiteral("familiesrun-evening.png")));
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    tap(evening);
    QTRY_VERIFY_WITH_TIMEOUT(!control->active(), kWait);
}

// The demo button: a tap starts the alarm demo ('Demo mode on'), whose tick, run here by name,
// raises one of office 101's alarm sensors through its twin with a row in the events bar; a
// second tap ('Demo mode off') resets it and empties the events bar.
void tst_FamiliesRun::statusDemoButtonRaisesAndClearsAnAlarm()
{
    using namespace statusRun;
    QVERIFY(shownAt(kOffice101));
    QQuickItem* button = BelvoShellTest::findItem(statusBar(), QStringLiteral("demoButton"));
    QVERIFY(button);
    auto* demo = qobject_cast<C::DemoModeControl*>(statusBar()->property("demoControl").value<QObject*>());
    QVERIFY(demo);
    QTRY_VERIFY_WITH_TIMEOUT(demo->readyToDemo() && button->isVisible(), kWait);
    QVERIFY(!demo->active());
    QCOMPARE(triggeredSensors(), QList<int>());
    QQuickItem* events = BelvoShellTest::findItem(window()->contentItem(), QStringLiteral("EventsBar"));
    QVERIFY(events);
    const auto rows = [events] { return events->property("list").value<QQuickItem*>()->property("count").toInt(); };
    const int before = rows();
    QSignalSpy messages(host()->rootUI(), &E::RootUIControl::showMessage);
    const E::MessageController* texts = E::MessageController::m_current;
    QVERIFY(texts);

    tap(button);
    QTRY_VERIFY_WITH_TIMEOUT(demo->active() && button->property("active").toBool(), kWait);
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages[0][0].toString(), texts->langString("applicationModeDemo"));
    QVERIFY(QMetaObject::invokeMethod(demo, "onAlarmDemoTimer"));
    QTRY_COMPARE_WITH_TIMEOUT(triggeredSensors().size(), 1, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(rows() > before, kWait);
    QImage picture = window()->grabWindow();
    QVERIFY(BelvoTest::saveShot(picture, QStringLiteral("familiesrun-demoalarm.png")));

    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    tap(button);
    QTRY_VERIFY_WITH_TIMEOUT(!demo->active(), kWait);
    QCOMPARE(messages.count(), 2);
    QCOMPARE(messages[1][0].toString(), texts->langString("applicationModeNormal"));
    QTRY_COMPARE_WITH_TIMEOUT(triggeredSensors(), QList<int>(), kWait);
    QTRY_COMPARE_WITH_TIMEOUT(rows(), 0, kWait);
}

// Office 101's portal icon does what a tap on the portal in the scene does: it moves to office 102.
void tst_FamiliesRun::statusPortalIconMovesToOffice102()
{
    using namespace statusRun;
    QVERIFY(shownAt(kOffice101));
    QQuickItem* portal = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((portal = icon(QStringLiteral("Office 102"))), kWait);
    // Office 102's status row replaces office 101's, so the icon may be gone once there.
    const QPointer<QQuickItem> tapped(portal);
    tap(portal);
    QTRY_COMPARE_WITH_TIMEOUT(host()->rootUI()->currentLocId(), kOffice102, kWait);
    QVERIFY(BelvoTest::settledAt(*scene(), kOffice102, kWait));
    QVERIFY(!tapped || !tapped->property("active").toBool());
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

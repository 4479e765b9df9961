// The climate, safety, shading and door families' scene controls in the program as its executable
// composes it on the first built-in project: taps, holds and drags through the real input area,
// the twins' answers, the bars they open. Two parts, one program start each: the default item
// packets, and the demo's first-generation blinds with text packets off.
#include "ComposedRun.h"
#include "Finger.h"
#include "ScenePoints.h"

#include "app/OrvelApp.h"
#include "entities/core/alerts/IAlertObjectWDemo.h"
#include "entities/core/shells/EngineryShell.h"
#include "entities/core/project/Project.h"
#include "entities/core/session/LNavoUISession.h"
#include "ui/controls/security/FireSensorControl.h"
#include "ui/controls/security/IntruderSensorControl.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/models/DadodModel.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/DuvovodazState.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/Skin.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQuickWindow>
#include <QtTest>

#include <cstring>
#include <memory>

namespace C = Vesk::Orvel::Engine::Controls;
namespace E = Vesk::Orvel::Engine;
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

void tst_FamiliesRun::climateFanSwitchesThroughItsTwin()
{
    QSKIP("climate: not built yet");
}

void tst_FamiliesRun::climateSensorOpensTheGraphBar()
{
    QSKIP("climate: not built yet");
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

void tst_FamiliesRun::blindDragOpensAndTapStops()
{
    QSKIP("shading: not built yet");
}

void tst_FamiliesRun::mechanicsBarStopsItsGroup()
{
    QSKIP("shading: not built yet");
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

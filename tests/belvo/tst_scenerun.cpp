#include "ComposedRun.h"
#include "ScenePoints.h"
#include "ui/scene/support/RecordingControl.h"
#include "ui/shell/support/Pixels.h"

#include "app/OrvelApp.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/dali/ZirConfigurator.h"
#include "entities/core/project/ILocation.h"
#include "entities/core/project/Project.h"
#include "entities/core/shells/EngineryShell.h"
#include "entities/core/session/LNavoUISession.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/camera/DadodAnimator.h"
#include "ui/scene/controls/DadodControl.h"
#include "ui/scene/models/DadodModel.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/Skin.h"
#include "support/Shots.h"

#include <QPointer>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>

namespace E = Vesk::Orvel::Engine;
namespace L = Vesk::Orvel::Logic;
using BelvoTest::lit;
using BelvoTest::navigationTo;
using BelvoTest::onSurface;
using BelvoTest::toWindow;
using BelvoShellTest::describe;
using BelvoShellTest::near;

namespace {

E::VeskView* host()
{
    return qobject_cast<E::VeskView*>(Vesk::Orvel::GetEngine());
}

QVector<int> devIds(const E::DadodModel& model)
{
    QVector<int> ids;
    for (const E::DadodControl* control : model.controls())
        ids.append(control->devId());
    return ids;
}

int countControls(const E::DadodModel& model, bool (E::DadodControl::*flag)() const)
{
    int n = 0;
    for (const E::DadodControl* control : model.controls())
        n += (control->*flag)() ? 1 : 0;
    return n;
}

} // namespace

// The scene in the program as its executable composes it, on the first built-in project, with
// recording controls for the lighting rows and, in the live factory, the DALI test classes of
// its dimmers, relays and light sensors (none for presence sensors) under the program's own DALI
// line: what is built, what each location change attaches once the camera arrived, a second view
// of a room, and the devices' state towards a DALI configuration session. The render and input
// tests add their cases here, on the same run.
class tst_SceneRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void buildsTheProjectsModels();
    void locationChangesAttachAfterTheMove();
    void secondViewOfARoom();
    void workStateFollowsTheConfigurator();
    void drawsTheBuilding();
    void drawsTheRoom();
    void tapReachesTheLight();
    void skinChangesTheBackground();
    void cleanupTestCase();

private:
    E::DadodModel* model(int id) const;
    // Counts the scene's camera announcements outside the animator's steps.
    void countCameraEnds();

    int m_cameraEnds = 0;

    QPointer<E::Dadod> m_scene;
    E::RootUIControl* m_root = nullptr;
};

void tst_SceneRun::initTestCase()
{
    E::VeskView* view = host();
    QVERIFY(view);
    QTRY_COMPARE_WITH_TIMEOUT(view->logic()->projectStatus(), L::ProjectStatus::Active, 120000);
    auto* window = qobject_cast<QQuickWindow*>(view->mainWindow());
    QVERIFY(window);
    m_scene = BelvoTest::findScene(window->contentItem());
    QVERIFY(m_scene);
    m_root = view->rootUI();
    QVERIFY(m_root);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    countCameraEnds();
}

void tst_SceneRun::countCameraEnds()
{
    connect(m_scene.data(), &E::Dadod::arrChanged, this, [this] {
        if (!m_scene->animator()->running())
            ++m_cameraEnds;
    });
}

E::DadodModel* tst_SceneRun::model(int id) const
{
    for (const auto& m : m_scene->models()) {
        if (m->id() == id)
            return m.get();
    }
    return nullptr;
}

void tst_SceneRun::buildsTheProjectsModels()
{
    QTRY_COMPARE(int(m_scene->models().size()), 4);
    QCOMPARE(m_scene->project(), host()->logic()->project().data());
    for (const auto& m : m_scene->models()) {
        QCOMPARE(m->thread(), m_scene->thread());
        QCOMPARE(m->parent(), m_scene.data());
    }
    E::DadodModel* room101 = model(3);
    E::DadodModel* room102 = model(4);
    QVERIFY(room101 && room102);
    // Emergency units draw after the other devices, lighting areas after those, the security
    // subsystem's sensors last.
    QCOMPARE(devIds(*room101), (QVector<int>{1, 2, 3, 4, 5, 6, 7, 9, 10, 8, 71, 72, 73, 74}));
    QCOMPARE(devIds(*room102), (QVector<int>{11, 12, 13, 14, 15, 16, 17, 18}));
    for (const E::DadodControl* control : room101->controls()) {
        QVERIFY(qobject_cast<const BelvoSceneTest::RecordingControl*>(control));
        QCOMPARE(control->thread(), m_scene->thread());
        QVERIFY(control->label().present);
    }
    QCOMPARE(m_scene->findControl(8), room101->control(8));
    QCOMPARE(m_scene->findControl(4, 18), room102->control(18));

    // The building outside shows no device.
    QCOMPARE(m_root->currentLocId(), 1);
    QTRY_VERIFY(!m_scene->animated());
    QCOMPARE(m_scene->curLocId(), 1);
    for (const auto& m : m_scene->models())
        QCOMPARE(countControls(*m, &E::DadodControl::presented), 0);
}

void tst_SceneRun::locationChangesAttachAfterTheMove()
{
    E::DadodModel* room101 = model(3);
    E::DadodModel* room102 = model(4);
    QVERIFY(room101 && room102);
    QSignalSpy stopped(m_scene->animator(), &E::DadodAnimator::stopped);

    m_root->setCurrentLocId(3);
    // The camera moves first; the room attaches when it has arrived.
    QVERIFY(m_scene->animated());
    QCOMPARE(countControls(*room101, &E::DadodControl::presented), 0);
    QVERIFY(stopped.wait(5000));
    QTRY_COMPARE(m_scene->curLocId(), 3);
    QCOMPARE(countControls(*room101, &E::DadodControl::presented), 14);
    QCOMPARE(countControls(*room101, &E::DadodControl::active), 14);
    QCOMPARE(countControls(*room102, &E::DadodControl::presented), 0);
    const E::NavigationSurface* toNeighbour = navigationTo(*room101, 4);
    QVERIFY(toNeighbour);
    QVERIFY(toNeighbour->enabled);
    QVERIFY(toNeighbour->neightbour());
    // The recording controls were woken once each.
    QVERIFY(static_cast<BelvoSceneTest::RecordingControl*>(room101->control(1))->calls.contains(QStringLiteral("awake")));

    // A move to a location is no change of view.
    QCOMPARE(m_cameraEnds, 0);

    stopped.clear();
    m_root->setCurrentLocId(4);
    QVERIFY(stopped.wait(5000));
    QTRY_COMPARE(m_scene->curLocId(), 4);
    QCOMPARE(countControls(*room102, &E::DadodControl::presented), 8);
    QCOMPARE(countControls(*room101, &E::DadodControl::presented), 0);
    QCOMPARE(countControls(*room101, &E::DadodControl::active), 0);
    QVERIFY(static_cast<BelvoSceneTest::RecordingControl*>(room101->control(1))->calls.contains(QStringLiteral("sleep")));
}

void tst_SceneRun::secondViewOfARoom()
{
    QCOMPARE(m_scene->curLocId(), 4);
    const L::Entities::ILocation* office = m_scene->project()->location(4);
    QVERIFY(office);
    const std::vector<L::Entities::Arrangement> views = office->arrangements();
    QCOMPARE(int(views.size()), 2);
    QCOMPARE(m_scene->arrangement().aspect, views[0].aspect);

    QSignalSpy arrChanged(m_scene.data(), &E::Dadod::arrChanged);
    QSignalSpy stopped(m_scene->animator(), &E::DadodAnimator::stopped);
    m_cameraEnds = 0;
    m_root->nextArrangement();
    QVERIFY(stopped.wait(5000));
    // Every step applies the camera, and the end of a change of view is announced once more.
    QVERIFY(arrChanged.count() > 1);
    QCOMPARE(m_cameraEnds, 1);
    // "Desk"
    QCOMPARE(m_scene->arrangement().aspect, views[1].aspect);
    QCOMPARE(m_scene->curLocId(), 4);
    QCOMPARE(countControls(*model(4), &E::DadodControl::presented), 8);
}

void tst_SceneRun::workStateFollowsTheConfigurator()
{
    L::ZirConfigurator* configurator = L::ZirConfigurator::m_current;
    QVERIFY(configurator);
    E::DadodModel* room101 = model(3);
    E::DadodModel* room102 = model(4);

    configurator->setLogged(true);
    // The project's one DALI line is the first manager of the list.
    QCOMPARE(configurator->managerId(0), 1);
    configurator->setManagerIdx(0);
    for (E::DadodModel* m : {room101, room102}) {
        for (const E::DadodControl* control : m->controls()) {
            // Every lighting device's first provider sits on the line, the presence sensors'
            // DALI-2 instances among them; the safety sensors' is not on it.
            const bool safety = control->devId() >= 71 && control->devId() <= 74;
            const bool own = !safety;
            QCOMPARE(control->workState(), own ? E::WorkState::OwnManager : E::WorkState::OtherManager);
        }
    }

    configurator->setLogged(false);
    configurator->setManagerIdx(-1);
    for (E::DadodModel* m : {room101, room102}) {
        for (const E::DadodControl* control : m->controls())
            QCOMPARE(control->workState(), E::WorkState::Normal);
    }
}

void tst_SceneRun::drawsTheBuilding()
{
    auto* window = qobject_cast<QQuickWindow*>(host()->mainWindow());
    QSignalSpy stopped(m_scene->animator(), &E::DadodAnimator::stopped);
    m_root->setCurrentLocId(1);
    QVERIFY(stopped.wait(5000));
    QTRY_COMPARE(m_scene->curLocId(), 1);
    // The building outside: its roof leads into the building, and that flat surface is shown in
    // the skin's navigation colour, lit from above.
    const E::DadodModel* outside = nullptr;
    const E::NavigationSurface* roof = nullptr;
    for (const auto& m : m_scene->models()) {
        for (const E::NavigationSurface& surface : m->navigations()) {
            if (m->opacity() > 0 && surface.flat() && !surface.triangles.isEmpty()) {
                outside = m.get();
                roof = &surface;
            }
        }
    }
    QVERIFY(roof);
    const QPoint onRoof = toWindow(*m_scene, *outside, onSurface(*roof));
    const QColor roofColour = lit(host()->skin()->navSurface(), roof->vertices.at(0).normal);
    const QPoint beside(onRoof.x() - 250, onRoof.y());
    const QColor background = host()->skin()->application().background;
    QTRY_VERIFY2_WITH_TIMEOUT(near(window->grabWindow().pixelColor(onRoof), roofColour, 3),
                              qPrintable(describe(window->grabWindow().pixelColor(onRoof), roofColour)), 20000);
    const QImage shot = window->grabWindow();
    QVERIFY(BelvoTest::saveShot(shot, QStringLiteral("scenerun_building.png")));
    QVERIFY2(near(shot.pixelColor(beside), background, 2), qPrintable(describe(shot.pixelColor(beside), background)));
}

void tst_SceneRun::drawsTheRoom()
{
    auto* window = qobject_cast<QQuickWindow*>(host()->mainWindow());
    QSignalSpy stopped(m_scene->animator(), &E::DadodAnimator::stopped);
    m_root->setCurrentLocId(3);
    QVERIFY(stopped.wait(5000));
    QTRY_COMPARE(m_scene->curLocId(), 3);
    E::DadodModel* room101 = model(3);
    QVERIFY(room101);

    // The floor: the top faces of the lowest construction, in its record's colour.
    QVERIFY(BelvoTest::lowestConstruction(*room101));
    QTRY_VERIFY_WITH_TIMEOUT(BelvoTest::floorShown(window->grabWindow(), *m_scene, *room101), 20000);

    // A light's 'S' surface in the base colour of an editor's repaint, lit.
    const E::DadodControl* light = room101->control(1);
    QVERIFY(light);
    QCOMPARE(light->entity()->relAccessRights(), Vesk::Orvel::Auth::AccessRights::Editor);
    const E::DadodSurface* body = light->surface('S');
    QVERIFY(body);
    const QPoint onLight = toWindow(*m_scene, *room101, onSurface(*body));
    const QColor red = lit(Qt::red, body->vertices.at(int(body->triangles.at(0))).normal);
    QTRY_VERIFY2_WITH_TIMEOUT(near(window->grabWindow().pixelColor(onLight), red, 3),
                              qPrintable(describe(window->grabWindow().pixelColor(onLight), red)), 20000);
    QVERIFY(BelvoTest::saveShot(window->grabWindow(), QStringLiteral("scenerun_room101.png")));
}

// A finger's tap on light 1's body in the window reaches the light's control as a click on
// that surface.
void tst_SceneRun::tapReachesTheLight()
{
    auto* window = qobject_cast<QQuickWindow*>(host()->mainWindow());
    if (m_root->currentLocId() != 3) {
        QSignalSpy stopped(m_scene->animator(), &E::DadodAnimator::stopped);
        m_root->setCurrentLocId(3);
        QVERIFY(stopped.wait(5000));
    }
    QTRY_VERIFY(m_scene->curLocId() == 3 && !m_scene->animated());
    E::DadodModel* room101 = model(3);
    QVERIFY(room101);
    auto* light = static_cast<BelvoSceneTest::RecordingControl*>(room101->control(1));
    QVERIFY(light && light->active());
    const E::DadodSurface* body = light->surface('S');
    QVERIFY(body);
    const QPoint onLight = toWindow(*m_scene, *room101, onSurface(*body));
    QSignalSpy touched(m_scene.data(), &E::Dadod::playTouch);
    light->calls.clear();
    QTouchDevice* finger = QTest::createTouchDevice();
    QTest::touchEvent(window, finger).press(0, onLight, window);
    QTest::touchEvent(window, finger).release(0, onLight, window);
    // Repaints record themselves too; the input's calls are what counts.
    const QStringList input = light->calls.filter(
        QRegularExpression(QStringLiteral("^(click|long|pressed|moved|released)")));
    QCOMPARE(input, QStringList({QStringLiteral("click 83"), QStringLiteral("released")}));
    QCOMPARE(touched.count(), 1);
    QCOMPARE(m_root->currentLocId(), 3);
}

void tst_SceneRun::skinChangesTheBackground()
{
    auto* window = qobject_cast<QQuickWindow*>(host()->mainWindow());
    QSignalSpy stopped(m_scene->animator(), &E::DadodAnimator::stopped);
    m_root->setCurrentLocId(1);
    QVERIFY(stopped.wait(5000));
    Vesk::Orvel::System::CoreOptions* options = Vesk::Orvel::GetCoreOptions();
    const QString before = options->skin();
    options->setSkin(QStringLiteral("Graphite"));
    QCOMPARE(host()->skin()->application().background, QColor(QStringLiteral("#212121")));
    // Beside the building, where the vignette has not begun, the background shows plain.
    const QPoint open(window->width() * 3 / 10, window->height() / 2);
    const QColor graphite(QStringLiteral("#212121"));
    QTRY_VERIFY2_WITH_TIMEOUT(near(window->grabWindow().pixelColor(open), graphite, 2),
                              qPrintable(describe(window->grabWindow().pixelColor(open), graphite)), 20000);
    QVERIFY(BelvoTest::saveShot(window->grabWindow(), QStringLiteral("scenerun_graphite.png")));
    options->setSkin(before);
}

void tst_SceneRun::cleanupTestCase()
{
    // The scene goes with the window, after this test; nothing of it may outlive the registry.
    QVERIFY(m_scene);
}

int main(int argc, char** argv)
{
    const int code = BelvoTest::runComposed(argc, argv, [] { return std::make_unique<tst_SceneRun>(); },
                                            [](QSettings& settings) {
                                                settings.setValue(QStringLiteral("ShowIntro"), false);
                                                // Moves of 1 ms: every frame of a move draws the
                                                // building in software, and nothing here times one.
                                                settings.setValue(QStringLiteral("DadodAnimated"), false);
                                            },
                                            // Over the program's own lighting and safety
                                            // sensor makers; the climate rows (temperature
                                            // sensor to heated floor), the shades' (shutter
                                            // to blind), the water meters', the cameras' and
                                            // door phones', the meeting rooms' and workplaces',
                                            // the air-handling rows (unit to air pipes) and the
                                            // generic devices' (dashboard to editor) make
                                            // nothing, for the cases count the lights.
                                            // The DALI relays and dimmers have their
                                            // providers from the program's own classes.
                                            [] {
                                                BelvoSceneTest::setRecordingMakers(0, 9);
                                                BelvoSceneTest::setRecordingMakers(28, 30);
                                                BelvoSceneTest::clearMakers(15, 17);
                                                BelvoSceneTest::clearMakers(18, 21);
                                                BelvoSceneTest::clearMakers(24, 25);
                                                BelvoSceneTest::clearMakers(32, 34);
                                                BelvoSceneTest::clearMakers(36, 37);
                                                BelvoSceneTest::clearMakers(38, 63);
                                                BelvoSceneTest::clearMakers(64, 70);
                                            });
    BelvoSceneTest::clearMakers(0, 9);
    BelvoSceneTest::clearMakers(28, 30);
    return code;
}

#include "tst_scenerun.moc"

// The mouse camera of the scene's input area over a real scene in the program's engine host: the
// nearest surface under the cursor, the wheel, the middle-button turn, the pan with space held,
// the release after a camera drag, and a press whose pick segment never meets the ground.
//
// Expected cameras are worked out here from the geometry: the pick segment by inverting the
// scene's projection times the view of the camera, fractions by meeting the planes of the faces,
// turns with QMatrix4x4 rotations.
#include "ui/scene/support/RecordingControl.h"
#include "ui/scene/support/SceneHost.h"
#include "ui/scene/support/SceneProject.h"

#include "app/settings/SessionSettings.h"
#include "entities/core/project/ILocation.h"
#include "entities/core/project/Project.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/core/shells/EngineryShell.h"
#include "sync/session/INavoManager.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/DadodInputAreaV2.h"
#include "ui/scene/camera/DadodAnimator.h"
#include "ui/scene/controls/DadodControl.h"
#include "ui/scene/models/DadodModel.h"
#include "ui/shell/root/RootUIControl.h"

#include <QMatrix4x4>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QVector2D>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <memory>

namespace E = Vesk::Orvel::Engine;
namespace L = Vesk::Orvel::Logic;
using L::Entities::Arrangement;
using L::Entities::Aspect;
using Vesk::Orvel::Auth::AccessRights;
using namespace BelvoSceneTest;

namespace {

constexpr int kProjectId = 923;
// The width is also the yardstick of a turn: 500 degrees per item width on both axes, so 20 pixels
// give 20 / 1280 * 500 = 7.8125 degrees.
constexpr int kW = 1280;
// Both sizes are even, so the pixel (640, 400) lies exactly on the view axis. The level-view cases
// need that to get a pick segment at height 0.
constexpr int kH = 800;

// Where the view places model 10: every face below sits this far from its model coordinates.
const QVector3D kPlace(50, 20, 10);
// Scene y of the faces turned towards the eye, and the ground.
constexpr float kWallY = 300 + 20;
constexpr float kGlassY = 100 + 20;
// The device boxes run from y 150 to 200 in the model and the eye looks along +y, so their side at
// 150 is the one that is hit first.
constexpr float kDeviceY = 150 + 20;
constexpr float kNavY = 0 + 20;

// Model 10 in location 1: a grey wall across the back, a fully transparent pane in front of its
// left part, devices 1 and 2 as boxes before the wall and a navigation box into location 2 on the
// right. The eye looks at the wall from the front and a little above.
void describe(SceneProject& p)
{
    // The type has to match the one given to setRecordingMakers in initTestCase, because
    // recording() casts the controls of these two devices to RecordingControl.
    p.enginery(1, "DimmingLight").enginery(2, "DimmingLight");
    // The order matters to the tests: the wall is construction 0 and the pane construction 1, and
    // findSelectedDist checks that constructions()[1] has alpha 0. The pane's colour is in Qt's
    // #AARRGGBB form, so the leading 00 is its alpha.
    p.model(model(10,
                  {construction("#808080", {quadSubsurface({-600, 300, 0}, {600, 300, 0}, {600, 300, 600}, {-600, 300, 600},
                                                           {0, -1, 0})}),
                   construction("#00ff0000", {quadSubsurface({-450, 100, 200}, {-250, 100, 200}, {-250, 100, 400},
                                                             {-450, 100, 400}, {0, -1, 0})})},
                  {navigation(2, {boxSubsurface({250, 0, 50}, {450, 100, 150})})},
                  {enginerySurface(1, 'S', {boxSubsurface({-150, 150, 100}, {-50, 200, 200})}),
                   enginerySurface(2, 'S', {boxSubsurface({50, 150, 100}, {150, 200, 200})})}));
    // The eye is 1000 in front of the model's origin and looks down by about 11.3 degrees (200
    // over 1000). The tilt limits in middleDrag_data are worked out from this angle.
    const QJsonArray front{view("front", {0, -1000, 300}, {0, 0, 100}, {placed(10, true, kPlace)})};
    p.location(location(1, "Hall", front, {locationModel(10, {transition(2, false)}, {device(1), device(2)})}));
    // The same model with no devices and no transition. It gives the navigation box somewhere to
    // lead, so a release that wrongly counted as a click could show up as a change of
    // currentLocId().
    p.location(location(2, "Wing", {view("wing", {0, -1000, 300}, {0, 0, 100}, {placed(10, true, kPlace)})},
                        {locationModel(10, {}, {})}));
}

// Scene points on the faces.
const QVector3D kWallPoint(0, kWallY, 450);
// Middle of the pane: it spans x -400 to -200 and z 210 to 410 once kPlace is added.
const QVector3D kGlassPoint(-300, kGlassY, 310);
// Middle of the front of device 1, which spans x -100 to 0 and z 110 to 210 in the scene.
const QVector3D kDevicePoint(-50, kDeviceY, 160);
// Middle of the front of the navigation box, x 300 to 500 and z 60 to 160 in the scene.
const QVector3D kNavPoint(400, kNavY, 110);
// In front of every face as seen from the stored eye, so the segment reaches height 0 before it
// could meet the building.
const QVector3D kGroundPoint(-300, -200, 0);

// A straight piece of scene space under one pixel. Fractions run linearly from 0 at near to 1 at
// far, which is the scale FindSelectedDist and pickFraction are compared on.
struct Segment
{
    QVector3D near;
    QVector3D far;
    QVector3D at(float t) const { return near + (far - near) * t; }
};

bool finite(const QVector3D& v)
{
    return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}

bool finite(const Aspect& a)
{
    return finite(a.eye) && finite(a.center);
}

// A camera with an infinite or NaN coordinate is not close to anything, so the tests using this
// also fail on a broken camera.
bool close(const QVector3D& a, const QVector3D& b, float tolerance)
{
    return finite(a) && finite(b) && (a - b).length() <= tolerance;
}

QString text(const QVector3D& v)
{
    return QStringLiteral("(%1, %2, %3)").arg(double(v.x())).arg(double(v.y())).arg(double(v.z()));
}

QString text(const Aspect& a)
{
    return QStringLiteral("eye %1 centre %2").arg(text(a.eye), text(a.center));
}

// Degrees between a viewing direction and +z.
float fromUp(const QVector3D& direction)
{
    // Level gives 90 and straight down 180. A null direction stays null when normalized and so
    // gives 90, which turn() refuses.
    return std::acos(direction.normalized().z()) * 57.29578f;
}

// The camera turned about the line through pivot along axis, the way a drag turns it: eye and
// centre go round by the opposite of the angle, and a turn that leaves the view level, upwards
// or within 10 degrees of straight down is refused whole. True when it was taken.
bool turn(Aspect& a, const QVector3D& pivot, const QVector3D& axis, float angle)
{
    QMatrix4x4 r;
    // The sign is reversed because the camera moves, not the building: a drag to the right passes
    // a positive angle and the eye goes round the other way.
    r.rotate(-angle, axis);
    // The turned direction is judged before anything is written, so a refused turn leaves the
    // camera exactly as it was.
    const QVector3D direction = r.mapVector(a.center - a.eye);
    const float up = fromUp(direction);
    // Written as a negation so that a NaN angle is refused as well. From the stored view at 101.3
    // degrees, a tilt of 7.8 down gives 109.1 and is taken, while one of 78.1 gives 179.4 and is
    // refused.
    if (!(up > 90.0f && up < 170.0f))
        return false;
    a.eye = pivot + r.mapVector(a.eye - pivot);
    // Adding the turned direction to the turned eye is the same as turning the centre about the
    // pivot, and it keeps the distance between the two.
    a.center = a.eye + direction;
    return true;
}

// What a pick segment is expected to hit first. The data rows carry it as an int, which needs no
// metatype of its own.
enum class Face { Wall, Glass, Device, Navigation, Ground, None };

} // namespace

class tst_DadodInputAreaV2 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void findSelectedDist_data();
    void findSelectedDist();
    void wheel_data();
    void wheel();
    void popupTakesPointer();
    void middleDrag_data();
    void middleDrag();
    void clickReturnsCamera_data();
    void clickReturnsCamera();
    void spacePan();
    void heldControlPannedIsReleased();
    void leftWithMiddle_data();
    void leftWithMiddle();
    void groundParallel_data();
    void groundParallel();

private:
    E::DadodControl* control(int devId) const { return m_scene->findControl(devId); }
    // Null when the control was not made by the recording makers. pointerCalls() uses the result
    // unchecked, so initTestCase verifies it for both devices first.
    RecordingControl* recording(int devId) const { return qobject_cast<RecordingControl*>(control(devId)); }
    // What reached the control's pointer handlers, without its repaints.
    QStringList pointerCalls(int devId) const
    {
        return recording(devId)->calls.filter(QRegularExpression("^(pressed|released|click|long|moved)"));
    }
    // Returned by value, so a camera taken before an event can be compared with the one after it.
    Aspect camera() const { return m_scene->arrangement().aspect; }
    // The view held by the project, which camera moves are measured against and which a click
    // without a move returns to.
    Aspect stored() const { return session()->project()->location(1)->arrangements().front().aspect; }
    bool place(const QVector3D& eye, const QVector3D& centre);
    // The item point under a scene point, with the current camera.
    QPoint screenOf(const QVector3D& p) const;
    // The pick segment under an item point for a camera, in scene coordinates.
    Segment segmentUnder(const QPoint& local, const Aspect& a) const;
    float fractionOf(Face face, const QPoint& local, const Aspect& a) const;
    void mouse(QEvent::Type type, const QPoint& local, Qt::MouseButton button, Qt::MouseButtons buttons);
    void wheelAt(const QPoint& local, const QPoint& angleDelta);

    // Declared before the scene, so the records are destroyed after it.
    SceneProject m_records;
    std::unique_ptr<E::Dadod> m_scene;
    // Not owned here: initTestCase makes it a child of the scene, and it goes when m_scene is
    // reset.
    E::DadodInputAreaV2* m_area = nullptr;
};

// Builds everything once for all tests: the recording makers, an exposed window, the session with
// the project, the scene, and last the input area inside it. Later tests share these objects, so
// init() and cleanup() have to bring their state back.
void tst_DadodInputAreaV2::initTestCase()
{
    // Comes before the scene is created, so that the controls of devices 1 and 2 come out as
    // RecordingControl.
    setRecordingMakers({Vesk::Orvel::Zir::EngineryType::DimmingLight});
    QVERIFY(mainWindow());
    mainWindow()->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));
    describe(m_records);
    m_records.build();
    QVERIFY(showInSession(m_records, kProjectId));
    QCOMPARE(rootUI()->currentLocId(), 1);
    m_scene = createScene();
    QVERIFY(m_scene);
    m_scene->setSize(QSizeF(kW, kH));
    m_scene->setInnerBounds(QVector4D(0, 0, kW, 0));
    m_scene->setProject(session()->project().data());
    // The scene is usable only once its one model is there, location 1 is shown and no opening
    // animation runs. Points projected earlier would belong to a camera still on its way.
    QVERIFY(QTest::qWaitFor([&] { return m_scene->models().size() == 1 && m_scene->curLocId() == 1 && !m_scene->animated(); },
                            10000));
    QQmlEngine* engine = qmlEngine(m_scene.get());
    QVERIFY(engine);
    QQmlComponent component(engine);
    component.setData("import Orvel 1.0\nDadodInputAreaV2 { anchors.fill: parent }", QUrl());
    QQmlContext* context = qmlContext(m_scene.get()) ? qmlContext(m_scene.get()) : engine->rootContext();
    // Creation is split in two because the area's anchors refer to its parent. The visual parent
    // is set between beginCreate and completeCreate, and the width and height checks below show
    // that the anchors took hold.
    QObject* made = component.beginCreate(context);
    QVERIFY2(made, qPrintable(component.errorString()));
    m_area = qobject_cast<E::DadodInputAreaV2*>(made);
    QVERIFY(m_area);
    // Two parents with separate roles: the QObject parent owns the area, the item parent places it
    // in the scene and gives the anchors their target.
    m_area->setParent(m_scene.get());
    m_area->setParentItem(m_scene.get());
    component.completeCreate();
    QCOMPARE(m_area->dadod(), m_scene.get());
    QCOMPARE(m_area->width(), double(kW));
    QCOMPARE(m_area->height(), double(kH));
    QCOMPARE(m_area->acceptedMouseButtons(), Qt::LeftButton | Qt::MiddleButton);
    for (int dev = 1; dev <= 2; ++dev) {
        QVERIFY(recording(dev));
        setRights(control(dev), -1);
    }
    // The tests press and pick these controls, so none may start until both report themselves
    // valid.
    QVERIFY(QTest::qWaitFor([&] { return control(1)->valid() && control(2)->valid(); }, 10000));
    QVERIFY(Vesk::Orvel::GetSessionSettings());
}

void tst_DadodInputAreaV2::cleanupTestCase()
{
    // The scene, and with it the controls and the area, is gone before the makers are cleared.
    m_scene.reset();
    clearMakers(0, 70);
}

// Moves the live camera to the given view and waits until it has arrived. The location's first
// arrangement is copied and only its camera replaced, so the stored view stays untouched. False
// when the camera is not exactly there, at rest, within 5 seconds.
bool tst_DadodInputAreaV2::place(const QVector3D& eye, const QVector3D& centre)
{
    Arrangement a = session()->project()->location(1)->arrangements().front();
    a.aspect = Aspect(eye, centre);
    if (camera() != a.aspect)
        m_scene->animatorSetArrangement(a);
    return QTest::qWaitFor([&] { return !m_scene->animated() && camera() == a.aspect; }, 5000);
}

void tst_DadodInputAreaV2::init()
{
    // Guards against a test that ended in location 2: the control and camera checks hold for
    // location 1 only.
    if (rootUI()->currentLocId() != 1) {
        rootUI()->setCurrentLocId(1);
        QVERIFY(QTest::qWaitFor([&] { return m_scene->curLocId() == 1 && !m_scene->animated(); }, 5000));
    }
    // Each data row starts from the stored view, also after a row that panned, turned or looked
    // level.
    QVERIFY(place(stored().eye, stored().center));
    QCOMPARE(m_scene->ctrlsOpacity(), 1.0f);
    for (int dev = 1; dev <= 2; ++dev)
        recording(dev)->calls.clear();
}

// Runs after a failed row too, so what is reset here need not be restored inside a test: the space
// flag, navigation and the rights of both controls.
void tst_DadodInputAreaV2::cleanup()
{
    Vesk::Orvel::GetSessionSettings()->setSpacePressed(false);
    m_scene->setUseNavigation(true);
    for (int dev = 1; dev <= 2; ++dev) {
        control(dev)->setPopup(nullptr);
        setRights(control(dev), -1);
    }
}

QPoint tst_DadodInputAreaV2::screenOf(const QVector3D& p) const
{
    // Projects to clip space, divides by w and maps -1..1 to pixels with y pointing down. Rounding
    // to a whole pixel moves the point slightly, which is why the tests compute their expectations
    // from the segment under that pixel and not from the scene point itself.
    const QVector4D c = m_scene->projMatrix() * m_scene->viewMatrix() * QVector4D(p, 1.0f);
    const float x = (c.x() / c.w() + 1.0f) * float(kW) / 2.0f;
    const float y = (1.0f - c.y() / c.w()) * float(kH) / 2.0f;
    return QPoint(qRound(x), qRound(y));
}

Segment tst_DadodInputAreaV2::segmentUnder(const QPoint& local, const Aspect& a) const
{
    QMatrix4x4 view;
    view.lookAt(a.eye, a.center, QVector3D(0, 0, 1));
    // Built from the camera passed in and not from the scene's own view matrix, so the segment of
    // an earlier camera can still be worked out after the scene has moved.
    const QMatrix4x4 back = (m_scene->projMatrix() * view).inverted();
    const float x = 2.0f * float(local.x()) / float(kW) - 1.0f;
    // Item y grows downwards and normalised y upwards. Pixel (640, 400) gives (0, 0), and pixel
    // (5, 5) gives about (-0.992, 0.988), near the top left.
    const float y = 2.0f * float(kH - local.y()) / float(kH) - 1.0f;
    // Window depths -1 and +1, i.e. normalised depths -3 and +1.
    return {(back * QVector4D(x, y, -3.0f, 1.0f)).toVector3DAffine(), (back * QVector4D(x, y, 1.0f, 1.0f)).toVector3DAffine()};
}

// Where the segment under a pixel crosses the plane of a face. The faces are planes of constant y
// and the ground is z = 0, so one coordinate is enough. The planes are taken as endless: the
// caller has to choose a pixel that really shows the face.
float tst_DadodInputAreaV2::fractionOf(Face face, const QPoint& local, const Aspect& a) const
{
    const Segment s = segmentUnder(local, a);
    const auto onY = [&s](float y) { return (y - s.near.y()) / (s.far.y() - s.near.y()); };
    switch (face) {
    case Face::Wall:
        return onY(kWallY);
    case Face::Glass:
        return onY(kGlassY);
    case Face::Device:
        return onY(kDeviceY);
    case Face::Navigation:
        return onY(kNavY);
    case Face::Ground:
        // Negative when the ground lies behind the near point, as for a segment rising into the
        // sky, and 0 / 0, hence NaN, for one that runs level at height 0.
        return -s.near.z() / (s.far.z() - s.near.z());
    case Face::None:
        break;
    }
    return std::nanf("");
}

// Sends one event through the window, so it reaches the area by Qt Quick's own delivery. It is
// handled before the call returns, so the camera can be read straight after. `buttons` is the
// state after the event: a press includes its button, a release leaves it out, and moves pass
// NoButton as `button`.
void tst_DadodInputAreaV2::mouse(QEvent::Type type, const QPoint& local, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    const QPointF w = m_area->mapToScene(QPointF(local));
    QMouseEvent event(type, w, w, mainWindow()->mapToGlobal(w.toPoint()), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(mainWindow(), &event);
}

void tst_DadodInputAreaV2::wheelAt(const QPoint& local, const QPoint& angleDelta)
{
    const QPointF w = m_area->mapToScene(QPointF(local));
    // Only the angle delta is filled in; the pixel delta stays null.
    QWheelEvent event(w, mainWindow()->mapToGlobal(w.toPoint()), QPoint(), angleDelta, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(mainWindow(), &event);
}

void tst_DadodInputAreaV2::findSelectedDist_data()
{
    QTest::addColumn<QVector3D>("target");
    QTest::addColumn<int>("change");
    QTest::addColumn<int>("face");
    QTest::newRow("wall") << kWallPoint << 0 << int(Face::Wall);
    QTest::newRow("construction of alpha 0") << kGlassPoint << 0 << int(Face::Glass);
    QTest::newRow("control") << kDevicePoint << 0 << int(Face::Device);
    QTest::newRow("inactive control") << kDevicePoint << 1 << int(Face::Device);
    QTest::newRow("control of a reviewer") << kDevicePoint << 2 << int(Face::Device);
    // Without the control the same segment goes on to the wall and meets it near (-56, 320, 142),
    // within the wall's area. The same holds for the next two rows.
    QTest::newRow("hidden control") << kDevicePoint << 3 << int(Face::Wall);
    QTest::newRow("control at opacity 0") << kDevicePoint << 4 << int(Face::Wall);
    QTest::newRow("click surface disabled") << kDevicePoint << 5 << int(Face::Wall);
    QTest::newRow("navigation") << kNavPoint << 0 << int(Face::Navigation);
    // Past the navigation box the segment meets the wall near (518, 320, 54), still inside its
    // right edge at x 650.
    QTest::newRow("navigation off") << kNavPoint << 6 << int(Face::Wall);
    // Differs from constructions: the pane of alpha 0 is still picked, a navigation surface of
    // alpha 0 is passed through.
    QTest::newRow("navigation of alpha 0") << kNavPoint << 7 << int(Face::Wall);
    QTest::newRow("nothing: the ground") << kGroundPoint << 0 << int(Face::Ground);
    // With the whole model out of the way, the segment falls 140 for each 1170 it goes forward and
    // reaches the ground near y 1507, far behind where the wall stood.
    QTest::newRow("model at opacity 0: the ground") << kDevicePoint << 8 << int(Face::Ground);
    QTest::newRow("level pick segment: not finite") << QVector3D() << 9 << int(Face::None);
}

void tst_DadodInputAreaV2::findSelectedDist()
{
    QFETCH(QVector3D, target);
    QFETCH(int, change);
    QFETCH(int, face);
    E::DadodModel* model = m_scene->models().front().get();
    E::DadodControl* c = control(1);
    QPoint at = screenOf(target);
    const bool active = c->active();
    const float opacity = c->ownOpacity();
    const float modelOpacity = model->opacity();
    // A reference into the model, so changing the alpha below changes what is picked. The colour
    // is copied first in order to put it back.
    E::NavigationSurface& nav = model->navigations()[0];
    const QColor navColour = nav.fillColor;
    QVERIFY(c->visible());
    QVERIFY(nav.fillColor.alpha() > 0);
    QCOMPARE(model->constructions()[1].fillColor.alpha(), 0);
    switch (change) {
    case 1:
        c->setActive(false);
        break;
    case 2:
        setRights(c, int(AccessRights::Reviewer));
        QVERIFY(c->visible());
        break;
    case 3:
        c->setVisible(false);
        break;
    case 4:
        c->setOpacity(0.0f);
        break;
    case 5:
        // Every click surface is switched off, since the box has several and the segment could
        // otherwise meet another one of them.
        for (int index : c->clickSurfaceInds())
            c->surfaces()[size_t(index)].enable(false);
        break;
    case 6:
        m_scene->setUseNavigation(false);
        break;
    case 7:
        nav.fillColor.setAlpha(0);
        break;
    case 8:
        model->setOpacity(0.0f);
        break;
    case 9:
        // Looking level, away from the building: the middle row's segment runs at height 0.
        QVERIFY(place({0, -1000, 0}, {0, -2000, 0}));
        // Replaces the pixel computed from the row's null target, which means nothing here.
        at = QPoint(kW / 2, kH / 2);
        break;
    default:
        break;
    }
    const float got = m_area->FindSelectedDist(at);
    // Put back before any result is checked, because a failing check leaves the function at once
    // and would hand the change to the next rows. Rights and navigation are restored by cleanup(),
    // the camera by init().
    switch (change) {
    case 1:
        c->setActive(active);
        break;
    case 3:
        c->setVisible(true);
        break;
    case 4:
        c->setOpacity(opacity);
        break;
    case 5:
        for (int index : c->clickSurfaceInds())
            c->surfaces()[size_t(index)].enable(true);
        break;
    case 7:
        nav.fillColor = navColour;
        break;
    case 8:
        model->setOpacity(modelOpacity);
        break;
    default:
        break;
    }
    if (Face(face) == Face::None) {
        QVERIFY2(!std::isfinite(got), qPrintable(QString::number(double(got))));
        return;
    }
    const float expected = fractionOf(Face(face), at, camera());
    QVERIFY(expected > 0.0f && expected < 1.0f);
    // The tolerance is relative because fractions are small: the far end is about 90000 away, so a
    // face some 1300 from the eye sits near 0.015. One ten-thousandth of that is roughly 0.13
    // scene units.
    QVERIFY2(std::abs(got - expected) <= 1e-4f * expected,
             qPrintable(QStringLiteral("%1, expected %2").arg(double(got)).arg(double(expected))));
}

void tst_DadodInputAreaV2::wheel_data()
{
    QTest::addColumn<QVector3D>("target");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<int>("face");
    QTest::addColumn<bool>("forward");
    QTest::newRow("forward over the wall") << kWallPoint << QPoint(0, 120) << int(Face::Wall) << true;
    QTest::newRow("backward over the wall") << kWallPoint << QPoint(0, -120) << int(Face::Wall) << false;
    QTest::newRow("a large step is one step") << kWallPoint << QPoint(0, 960) << int(Face::Wall) << true;
    // With no vertical part the delta is not positive, and the step goes backward just as for a
    // negative one.
    QTest::newRow("horizontal only: backward") << kWallPoint << QPoint(120, 0) << int(Face::Wall) << false;
    QTest::newRow("forward over the control") << kDevicePoint << QPoint(0, 120) << int(Face::Device) << true;
    QTest::newRow("forward over the ground") << kGroundPoint << QPoint(0, 120) << int(Face::Ground) << true;
    // Above the wall the segment rises: the ground lies behind the near point.
    QTest::newRow("forward into the sky: away") << QVector3D() << QPoint(0, 120) << int(Face::Ground) << true;
}

void tst_DadodInputAreaV2::wheel()
{
    QFETCH(QVector3D, target);
    QFETCH(QPoint, delta);
    QFETCH(int, face);
    QFETCH(bool, forward);
    // A null target marks the sky row, which has no scene point to project and uses a pixel in the
    // top left corner instead.
    const bool sky = target.isNull();
    const QPoint at = sky ? QPoint(5, 5) : screenOf(target);
    const Aspect before = camera();
    const Segment s = segmentUnder(at, before);
    const float t = fractionOf(Face(face), at, before);
    QVERIFY(sky ? t < 0.0f : t > 0.0f);
    if (sky)
        QVERIFY(!(m_area->FindSelectedDist(at) > 0.0f));
    // A tenth of the way from the near point to the hit, whatever the size of the wheel delta.
    // Over the wall point, about 1328 from the eye, that is roughly 133 units. In the sky t is
    // negative, so forward turns into a step away.
    const QVector3D step = (s.far - s.near) * (forward ? t : -t) / 10.0f;
    QSignalSpy stopped(m_scene->animator(), &E::DadodAnimator::stopped);
    wheelAt(at, delta);
    const Aspect after = camera();
    const float tolerance = 1e-3f * step.length() + 1e-3f;
    QVERIFY2(close(after.eye, before.eye + step, tolerance), qPrintable(text(after) + " from " + text(before)));
    QVERIFY2(close(after.center, before.center + step, tolerance), qPrintable(text(after)));
    // Immediate: no move to animate.
    QVERIFY(!m_scene->animator()->running());
    QCOMPARE(stopped.count(), 0);
    if (sky) {
        // Further from the wall than before.
        QVERIFY((after.eye - kWallPoint).length() > (before.eye - kWallPoint).length());
    }
}

// With the popup of the picked control open, the wheel does nothing and every move, whatever the
// buttons, goes to the control as a plain move.
void tst_DadodInputAreaV2::popupTakesPointer()
{
    // The item only has to exist: an open popup is what switches the area to passing moves on.
    QQuickItem popup;
    const QPoint at = screenOf(kDevicePoint);
    mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(m_area->selection().control, control(1));
    control(1)->setPopup(&popup);
    const Aspect before = camera();
    wheelAt(at, QPoint(0, 120));
    wheelAt(at, QPoint(0, -120));
    QCOMPARE(camera(), before);
    // Middle alone, space with left, and both together: combinations that include the ones that
    // turn or pan the camera without a popup. No event loop runs since the press, so the list
    // checked below holds the moves alone.
    mouse(QEvent::MouseMove, at + QPoint(4, 0), Qt::NoButton, Qt::MiddleButton);
    Vesk::Orvel::GetSessionSettings()->setSpacePressed(true);
    mouse(QEvent::MouseMove, at + QPoint(6, 2), Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, at + QPoint(8, 3), Qt::NoButton, Qt::LeftButton | Qt::MiddleButton);
    QCOMPARE(camera(), before);
    QVERIFY(!m_area->cameraDrag());
    const auto moved = [&](const QPoint& d) { return QStringLiteral("moved %1,%2").arg(at.x() + d.x()).arg(at.y() + d.y()); };
    QCOMPARE(pointerCalls(1), QStringList({moved({4, 0}), moved({6, 2}), moved({8, 3})}));
    mouse(QEvent::MouseButtonRelease, at + QPoint(8, 3), Qt::LeftButton, Qt::NoButton);
    QVERIFY(!control(1)->pressed());
    QVERIFY(m_area->selection().control == nullptr);
}

void tst_DadodInputAreaV2::middleDrag_data()
{
    QTest::addColumn<QVector3D>("eye");
    QTest::addColumn<QVector3D>("centre");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<int>("taken");
    // Each drag goes in two equal moves; each move asks for a turn about the vertical and one
    // about the horizontal: `taken` of those four are allowed.
    const QVector3D eye(0, -1000, 300), centre(0, 0, 100);
    QTest::newRow("one width right: 500 degrees") << eye << centre << QPoint(kW, 0) << 4;
    // Each move of 20 pixels tilts by 7.8125 degrees: 101.3 becomes 109.1 and then 116.9. The
    // turns about the vertical have angle 0 and count as taken, which makes four.
    QTest::newRow("down: view tilts down") << eye << centre << QPoint(0, 40) << 4;
    // The first tilt leaves 93.5 degrees, the second would leave 85.7, above the horizon, and is
    // refused. With the two turns of angle 0 that makes three.
    QTest::newRow("up: the second tilt would look level") << eye << centre << QPoint(0, -40) << 3;
    // Each move turns by 39 degrees about the vertical and asks for a tilt of 78 degrees, which
    // would end at 179.4. Only the two turns are taken.
    QTest::newRow("steep tilt refused, turn kept") << eye << centre << QPoint(200, 400) << 2;
    // The view starts about 175 degrees from up, already past the limit of 170. A turn about the
    // vertical does not change that angle, so it is refused like the tilt.
    QTest::newRow("near straight down: both refused") << QVector3D(0, -87.5f, 1000) << QVector3D(0, 0, 0) << QPoint(200, 16) << 0;
    QTest::newRow("straight down: both refused") << QVector3D(0, 0, 1000) << QVector3D(0, 0, 0) << QPoint(200, 40) << 0;
}

void tst_DadodInputAreaV2::middleDrag()
{
    QFETCH(QVector3D, eye);
    QFETCH(QVector3D, centre);
    QFETCH(QPoint, delta);
    QFETCH(int, taken);
    QVERIFY(place(eye, centre));
    const Aspect start = camera();
    // Only the rows with the stored eye have a known face under the cursor. The steep views press
    // at an arbitrary pixel, and their pivot is taken as the area reports it.
    const bool front = eye.z() == 300.0f;
    const QPoint at = front ? screenOf(kWallPoint) : QPoint(kW / 4, kH / 2);
    QSignalSpy stopped(m_scene->animator(), &E::DadodAnimator::stopped);
    mouse(QEvent::MouseButtonPress, at, Qt::MiddleButton, Qt::MiddleButton);
    // The middle button picks nothing.
    QVERIFY(m_area->selection().control == nullptr);
    QCOMPARE(m_area->selection().location, -1);
    // The pivot found at the press serves for the whole drag. The expected camera uses the area's
    // own value, checked against the wall just below, so that a small picking difference does not
    // add up over the turns.
    const QVector3D pivot = m_area->pickPoint();
    if (front) {
        const Segment s = segmentUnder(at, start);
        const float t = fractionOf(Face::Wall, at, start);
        QVERIFY2(close(pivot, s.at(t), 0.05f), qPrintable(text(pivot)));
        QVERIFY(std::abs(m_area->pickFraction() - t) <= 1e-4f * t);
    }
    Aspect expected = start;
    int granted = 0;
    QPoint last = at;
    for (int k = 1; k <= 2; ++k) {
        const QPoint p = at + delta * k / 2;
        mouse(QEvent::MouseMove, p, Qt::NoButton, Qt::MiddleButton);
        granted += turn(expected, pivot, QVector3D(0, 0, 1), float(p.x() - last.x()) / float(kW) * 500.0f);
        // Taken after the turn about the vertical, so the tilt follows the new viewing direction.
        // The order matters: an axis from before the turn would lean the view sideways.
        const QVector3D axis = QVector3D::crossProduct(expected.center - expected.eye, QVector3D(0, 0, 1));
        granted += turn(expected, pivot, axis, float(p.y() - last.y()) / float(kW) * 500.0f);
        last = p;
        QVERIFY2(close(camera().eye, expected.eye, 0.5f), qPrintable(text(camera()) + " expected " + text(expected)));
        QVERIFY2(close(camera().center, expected.center, 0.5f), qPrintable(text(camera()) + " expected " + text(expected)));
    }
    QCOMPARE(granted, taken);
    QVERIFY(m_area->cameraDrag());
    if (delta.y() == 0 && taken == 4) {
        // Half a turn and 40 degrees more, the same as one turn of 140 degrees: the eye keeps its
        // height and its distance from the vertical through the pivot.
        Aspect once = start;
        QVERIFY(turn(once, pivot, QVector3D(0, 0, 1), 140.0f));
        QVERIFY(close(camera().eye, once.eye, 0.5f));
        const auto radial = [&pivot](const QVector3D& v) { return QVector2D(v.x() - pivot.x(), v.y() - pivot.y()).length(); };
        QVERIFY(std::abs(radial(camera().eye) - radial(start.eye)) < 0.5f);
        QVERIFY(std::abs(camera().eye.z() - start.eye.z()) < 0.01f);
    }
    if (taken == 0)
        QCOMPARE(camera(), start);
    const Aspect dragged = camera();
    mouse(QEvent::MouseButtonRelease, last, Qt::MiddleButton, Qt::NoButton);
    QVERIFY(!m_area->cameraDrag());
    // Lets anything the release may have queued run first, so a late return to the stored view
    // would be noticed.
    QCoreApplication::processEvents();
    // The camera stays where the drag left it.
    QCOMPARE(camera(), dragged);
    QVERIFY(!m_scene->animator()->running());
    QCOMPARE(stopped.count(), 0);
    QVERIFY(finite(camera()));
}

void tst_DadodInputAreaV2::clickReturnsCamera_data()
{
    QTest::addColumn<int>("button");
    QTest::newRow("middle click") << int(Qt::MiddleButton);
    QTest::newRow("left click on empty space") << int(Qt::LeftButton);
}

// After the wheel moved the camera, a click without a move brings it back, animated, to the
// location's stored view.
void tst_DadodInputAreaV2::clickReturnsCamera()
{
    QFETCH(int, button);
    const Qt::MouseButton b = Qt::MouseButton(button);
    wheelAt(screenOf(kWallPoint), QPoint(0, 120));
    QVERIFY(camera() != stored());
    QSignalSpy stopped(m_scene->animator(), &E::DadodAnimator::stopped);
    // Projected after the wheel step, with the moved camera, so the click really lands on the free
    // ground.
    const QPoint at = screenOf(kGroundPoint);
    mouse(QEvent::MouseButtonPress, at, b, b);
    mouse(QEvent::MouseButtonRelease, at, b, Qt::NoButton);
    // The return is animated, so the camera is compared only after the animator has stopped and
    // the scene is at rest.
    QVERIFY(QTest::qWaitFor([&] { return stopped.count() > 0 && !m_scene->animated(); }, 5000));
    QCOMPARE(camera(), stored());
}

// A left drag with space held keeps the grabbed point under the cursor at the depth fraction of
// the press, and the release clicks nothing.
void tst_DadodInputAreaV2::spacePan()
{
    const Aspect start = camera();
    const QPoint at = screenOf(kDevicePoint);
    // The expected fraction and point are taken before the press, from the starting camera,
    // independently of what the area reports.
    const float t = fractionOf(Face::Device, at, start);
    const QVector3D grabbed = segmentUnder(at, start).at(t);
    Vesk::Orvel::GetSessionSettings()->setSpacePressed(true);
    QSignalSpy stopped(m_scene->animator(), &E::DadodAnimator::stopped);
    mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(m_area->selection().control, control(1));
    QVERIFY(close(m_area->pickPoint(), grabbed, 0.05f));
    QVERIFY(std::abs(m_area->pickFraction() - t) <= 1e-4f * t);
    // Held from here on at the fraction the press found.
    const float kept = m_area->pickFraction();
    QPoint p = at;
    // The steps add up: the cursor visits offsets (60, 30), (-80, 50) and (-75, -40) from the
    // press, so the pan is tried in several directions.
    for (const QPoint& d : {QPoint(60, 30), QPoint(-140, 20), QPoint(5, -90)}) {
        p += d;
        mouse(QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton);
        const Aspect now = camera();
        // Eye and centre moved together.
        QVERIFY(close(now.center - now.eye, start.center - start.eye, 0.01f));
        const QVector3D held = segmentUnder(p, now).at(kept);
        // The far end of the segment lies 90000 away and comes out of a nearly singular depth
        // mapping, so a point at a given fraction is only known to about 1e-3 of its distance.
        const float tolerance = 1e-3f * (grabbed - now.eye).length();
        QVERIFY2(close(held, m_area->pickPoint(), tolerance), qPrintable(text(held) + " picked " + text(m_area->pickPoint())));
        // The same pan seen from the other side: the grabbed point, projected with the new camera,
        // has to be under the cursor again. One pixel is allowed for rounding.
        const QPoint seen = screenOf(grabbed);
        QVERIFY2((seen - p).manhattanLength() <= 1, qPrintable(QStringLiteral("%1,%2").arg(seen.x()).arg(seen.y())));
    }
    QVERIFY(camera() != start);
    const Aspect panned = camera();
    mouse(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
    QCoreApplication::processEvents();
    QCOMPARE(camera(), panned);
    QCOMPARE(stopped.count(), 0);
    // Exactly one call: the control lets go without having been reported pressed, because the drag
    // began right after the press, and without a click.
    QCOMPARE(pointerCalls(1), QStringList({"released"}));
    QVERIFY(!control(1)->pressed());
    QCOMPARE(rootUI()->currentLocId(), 1);
}

// A control held past the press clock and then panned with space lets go at the release: no
// click, no location, and the camera stays.
void tst_DadodInputAreaV2::heldControlPannedIsReleased()
{
    const QPoint at = screenOf(kDevicePoint);
    mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    // Runs the event loop until the control has been told of the press. That is the difference
    // from spacePan, where the drag starts before this happens.
    QVERIFY(QTest::qWaitFor([&] { return !pointerCalls(1).isEmpty(); }, 1500));
    const QString pressed = QStringLiteral("pressed 83 %1,%2").arg(at.x()).arg(at.y());
    QCOMPARE(pointerCalls(1), QStringList({pressed}));
    QVERIFY(control(1)->pressed());
    // Navigation gestures stay off while the control is held and have to be back on after the
    // release.
    QVERIFY(!m_area->navGesturesEnabled());
    Vesk::Orvel::GetSessionSettings()->setSpacePressed(true);
    QSignalSpy stopped(m_scene->animator(), &E::DadodAnimator::stopped);
    const Aspect start = camera();
    mouse(QEvent::MouseMove, at + QPoint(80, 40), Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, at + QPoint(160, 60), Qt::NoButton, Qt::LeftButton);
    QVERIFY(m_area->cameraDrag());
    QVERIFY(camera() != start);
    const Aspect panned = camera();
    mouse(QEvent::MouseButtonRelease, at + QPoint(160, 60), Qt::LeftButton, Qt::NoButton);
    QCoreApplication::processEvents();
    QCOMPARE(pointerCalls(1), QStringList({pressed, "released"}));
    QVERIFY(!control(1)->pressed());
    QVERIFY(m_area->selection().control == nullptr);
    QVERIFY(m_area->navGesturesEnabled());
    QCOMPARE(rootUI()->currentLocId(), 1);
    QCOMPARE(camera(), panned);
    QCOMPARE(stopped.count(), 0);
}

void tst_DadodInputAreaV2::leftWithMiddle_data()
{
    QTest::addColumn<bool>("space");
    QTest::newRow("without space") << false;
    QTest::newRow("with space") << true;
}

void tst_DadodInputAreaV2::leftWithMiddle()
{
    QFETCH(bool, space);
    Vesk::Orvel::GetSessionSettings()->setSpacePressed(space);
    const Aspect start = camera();
    const QPoint at = screenOf(kWallPoint);
    mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    // The second press leaves the left button down, so both are held during the moves. Neither the
    // turn nor the pan may start, with or without space.
    mouse(QEvent::MouseButtonPress, at, Qt::MiddleButton, Qt::LeftButton | Qt::MiddleButton);
    for (const QPoint& d : {QPoint(100, 50), QPoint(300, 120)})
        mouse(QEvent::MouseMove, at + d, Qt::NoButton, Qt::LeftButton | Qt::MiddleButton);
    QCOMPARE(camera(), start);
    QVERIFY(!m_area->cameraDrag());
    // The middle button goes first while the left is still held, and neither release may move the
    // camera or reach a control.
    mouse(QEvent::MouseButtonRelease, at + QPoint(300, 120), Qt::MiddleButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, at + QPoint(300, 120), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(camera(), start);
    QVERIFY(pointerCalls(1).isEmpty() && pointerCalls(2).isEmpty());
}

void tst_DadodInputAreaV2::groundParallel_data()
{
    QTest::addColumn<int>("action");
    QTest::newRow("wheel forward") << 0;
    QTest::newRow("wheel backward") << 1;
    QTest::newRow("space pan") << 2;
    QTest::newRow("middle drag down") << 3;
    QTest::newRow("middle drag up") << 4;
    QTest::newRow("middle drag right") << 5;
}

// Looking level at the horizon with nothing in the way, the middle row's pick segment never
// meets the ground: none of the camera moves of such a press moves anything.
void tst_DadodInputAreaV2::groundParallel()
{
    QFETCH(int, action);
    QVERIFY(place({0, -1000, 0}, {0, -2000, 0}));
    const Aspect start = camera();
    const QPoint at(kW / 2, kH / 2);
    // Makes sure the premise holds: if something were hit here, the checks below would prove
    // nothing about a pick without a point.
    QVERIFY(!std::isfinite(m_area->FindSelectedDist(at)));
    switch (action) {
    case 0:
    case 1:
        wheelAt(at, QPoint(0, action == 0 ? 120 : -120));
        break;
    case 2:
        Vesk::Orvel::GetSessionSettings()->setSpacePressed(true);
        mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        mouse(QEvent::MouseMove, at + QPoint(60, 30), Qt::NoButton, Qt::LeftButton);
        mouse(QEvent::MouseMove, at + QPoint(90, -40), Qt::NoButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, at + QPoint(90, -40), Qt::LeftButton, Qt::NoButton);
        break;
    default: {
        const QPoint d = action == 3 ? QPoint(0, 40) : action == 4 ? QPoint(0, -40) : QPoint(200, 0);
        // Without the press a tilt from level down would be allowed.
        Aspect level = start;
        // 15.625 degrees is 40 / 1280 * 500, the tilt of the first move. It would take the view
        // from 90 to 105.6 degrees, inside the limits, so the camera standing still is due to the
        // failed pick and not to the angle limit.
        if (action == 3)
            QVERIFY(turn(level, QVector3D(), QVector3D::crossProduct(start.center - start.eye, QVector3D(0, 0, 1)), 15.625f));
        mouse(QEvent::MouseButtonPress, at, Qt::MiddleButton, Qt::MiddleButton);
        mouse(QEvent::MouseMove, at + d, Qt::NoButton, Qt::MiddleButton);
        mouse(QEvent::MouseMove, at + d * 2, Qt::NoButton, Qt::MiddleButton);
        mouse(QEvent::MouseButtonRelease, at + d * 2, Qt::MiddleButton, Qt::NoButton);
        break;
    }
    }
    QCoreApplication::processEvents();
    // Checked before the comparison so that a camera driven to NaN or infinity is reported with
    // its values.
    QVERIFY2(finite(camera()), qPrintable(text(camera())));
    QCOMPARE(camera(), start);
    QVERIFY(!m_scene->animator()->running());
}

int main(int argc, char** argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    return BelvoSceneTest::runSceneTest(argc, argv, [] { return std::make_unique<tst_DadodInputAreaV2>(); });
}

#include "tst_dadodinputareav2.moc"

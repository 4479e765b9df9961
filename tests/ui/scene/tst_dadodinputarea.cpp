// The scene's touch and left-button input area over a real scene in the program's engine host:
// the press cycle on a control and on a navigation surface with its real 300 ms and 2000 ms
// clocks, what a pick may select, swipe navigation and the pan, the touch state machine and the
// two-finger gestures, the mouse buttons, the scene's signals, and picks against damaged meshes.
#include "ui/scene/support/RecordingControl.h"
#include "ui/scene/support/SceneHost.h"
#include "ui/scene/support/SceneProject.h"

#include "entities/core/project/ILocation.h"
#include "entities/core/project/Project.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/core/shells/EngineryShell.h"
#include "sync/session/INavoManager.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/DadodInputArea.h"
#include "ui/scene/controls/DadodControl.h"
#include "ui/scene/models/DadodModel.h"
#include "ui/scene/surfaces/NavigationSurface.h"
#include "ui/shell/grid/OrvelUI.h"
#include "ui/shell/root/RootUIControl.h"

#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace E = Vesk::Orvel::Engine;
namespace L = Vesk::Orvel::Logic;
using L::Entities::Arrangement;
using Vesk::Orvel::Auth::AccessRights;
using namespace BelvoSceneTest;

namespace {

constexpr int kProjectId = 922;
constexpr int kW = 1280;
constexpr int kH = 800;
// A clock may fire up to 5 % early.
constexpr qint64 kPressEarliest = 285;
constexpr qint64 kLongEarliest = 1900;

QJsonArray box(const QVector3D& a, const QVector3D& b)
{
    return {boxSubsurface(a, b)};
}

// Model 10, seen from the front (eye on -y, z up): devices 1 (upper left) and 2 (upper right);
// devices 3 and 4 as one box (lower left); device 5 and a second surface into location 2 as one
// box (lower right); a surface into location 2 below the centre, one into the neighbour 3 right
// of the centre, one into 99, which no location has, above the centre. Model 11, raised by 40,
// holds a second surface into the neighbour 3 at the top. Location 3 hangs under 2.
void describe(SceneProject& p)
{
    for (int id = 1; id <= 5; ++id)
        p.enginery(id, "DimmingLight");
    const QVector3D lowLeft0(-260, -60, -160), lowLeft1(-180, 60, -100);
    const QVector3D lowRight0(180, -60, -160), lowRight1(260, 60, -100);
    p.model(model(10, {},
                  {navigation(2, box({-60, -60, -160}, {60, 60, -100})), navigation(3, box({300, -60, -30}, {360, 60, 30})),
                   navigation(99, box({-30, -60, 100}, {30, 60, 160})), navigation(2, box(lowRight0, lowRight1))},
                  {enginerySurface(1, 'S', box({-260, -60, 100}, {-180, 60, 180})),
                   enginerySurface(2, 'S', box({180, -60, 100}, {260, 60, 180})), enginerySurface(3, 'S', box(lowLeft0, lowLeft1)),
                   enginerySurface(4, 'S', box(lowLeft0, lowLeft1)), enginerySurface(5, 'S', box(lowRight0, lowRight1))}));
    p.model(model(11, {}, {navigation(3, box({-30, -60, 200}, {30, 60, 240}))}));
    const QJsonArray front{view("front", {0, -1000, 0}, {0, 0, 0}, {placed(10), placed(11, true, {0, 0, 40})})};
    p.location(location(1, "Hall", front,
                        {locationModel(10, {transition(2, false), transition(3, true), transition(99, false)},
                                       {device(1), device(2), device(3), device(4), device(5)}),
                         locationModel(11, {transition(3, true)})}));
    p.location(location(2, "Wing", {view("wing", {0, -1000, 0}, {0, 0, 0}, {placed(10)})},
                        {locationModel(10, {transition(3, false)})}));
    p.location(location(3, "Office", {view("office", {0, -1000, 0}, {0, 0, 0}, {placed(10)})}, {locationModel(10, {})}));
}

// Every location editable, except the one denied (none for 0).
void denyLocation(int denied)
{
    L::Entities::Project* project = session()->project().data();
    if (denied) {
        QMap<int, AccessRights::Enum> rights{{1, AccessRights::Editor}, {2, AccessRights::Editor}, {3, AccessRights::Editor}};
        rights[denied] = AccessRights::None;
        project->initAR(std::move(rights));
    } else {
        project->releaseAR();
    }
    for (int id = 1; id <= 3; ++id)
        project->location(id)->invalidateAccessRights(true);
}

bool sameAspect(const Arrangement& a, const Arrangement& b)
{
    return a.aspect == b.aspect;
}

Arrangement frontView()
{
    return session()->project()->location(1)->arrangements().front();
}

// What the pointer handlers of a control were asked, in order.
QStringList handled(const RecordingControl* c)
{
    static const QRegularExpression pointer("^(click|pressed|long|moved|released)");
    return c->calls.filter(pointer);
}

QString at(const QPoint& p)
{
    return QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
}

} // namespace

class tst_DadodInputArea : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void firstTouchHandled();
    void tap();
    void hold();
    void heldControlDragged();
    void dragBeforePress_data();
    void dragBeforePress();
    void navigationPress_data();
    void navigationPress();
    void emptySpaceReturnsCamera();
    void findSelected_data();
    void findSelected();
    void swipeOrPan_data();
    void swipeOrPan();
    void navTriangles();
    void touchStates_data();
    void touchStates();
    void pinchBack();
    void stretchEnters();
    void abandonedPress_data();
    void abandonedPress();
    void mouseButtons_data();
    void mouseButtons();
    void releaseInputDropsControl();
    void surfaceSelected_data();
    void surfaceSelected();
    void gestCross_data();
    void gestCross();
    void projectEnablesArea();

private:
    E::DadodControl* control(int devId) const { return m_scene->findControl(devId); }
    RecordingControl* recording(int devId) const { return qobject_cast<RecordingControl*>(control(devId)); }
    E::DadodModel* model(int id) const;
    const E::NavigationSurface* navSurface(int modelId, int locId) const;
    // The item point under a point of a model.
    QPoint screenOf(int modelId, const QVector3D& p) const;
    QPoint windowPoint(const QPoint& local) const { return m_area->mapToScene(QPointF(local)).toPoint(); }
    QPoint dev1() const { return screenOf(10, {-220, -60, 140}); }
    QPoint lowLeft() const { return screenOf(10, {-220, -60, -130}); }
    QPoint lowRight() const { return screenOf(10, {220, -60, -130}); }
    QPoint nav() const { return screenOf(10, {0, -60, -130}); }
    QPoint unknownNav() const { return screenOf(10, {0, -60, 130}); }
    QPoint centre() const { return QPoint(kW / 2, kH / 2); }
    QPoint empty() const { return QPoint(20, 20); }
    bool waitFor(RecordingControl* c, const QString& prefix, int ms);
    // A left press at a window point, delivered at once, its events left for the test's next
    // step as the fingers' press is.
    void pressLeft(const QPoint& at) const;
    // One touch event: the given fingers change to that state at those item points, the others
    // down stay where they are.
    void fingers(const QMap<int, QPoint>& changed, Qt::TouchPointState state);
    void liftAll();
    void waitCamera(int locId);

    SceneProject m_records;
    std::unique_ptr<E::Dadod> m_scene;
    E::DadodInputArea* m_area = nullptr;
    QTouchDevice* m_touch = nullptr;
    QMap<int, QPoint> m_down;
};

void tst_DadodInputArea::initTestCase()
{
    setRecordingMakers({Vesk::Orvel::Zir::EngineryType::DimmingLight});
    QVERIFY(mainWindow());
    mainWindow()->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));
    describe(m_records);
    m_records.build();
    QVERIFY(showInSession(m_records, kProjectId));
    QCOMPARE(rootUI()->currentLocId(), 1);
    QVERIFY(session()->project()->location(3));
    m_scene = createScene();
    QVERIFY(m_scene);
    m_scene->setSize(QSizeF(kW, kH));
    m_scene->setInnerBounds(QVector4D(0, 0, kW, 0));
    QQmlEngine* engine = qmlEngine(m_scene.get());
    QVERIFY(engine);
    QQmlComponent component(engine);
    component.setData("import Orvel 1.0\nDadodInputArea { anchors.fill: parent }", QUrl());
    QQmlContext* context = qmlContext(m_scene.get()) ? qmlContext(m_scene.get()) : engine->rootContext();
    QObject* made = component.beginCreate(context);
    QVERIFY2(made, qPrintable(component.errorString()));
    m_area = qobject_cast<E::DadodInputArea*>(made);
    QVERIFY(m_area);
    m_area->setParent(m_scene.get());
    m_area->setParentItem(m_scene.get());
    component.completeCreate();
    // The area is there before the project, as in the program: it learns the neighbours from the
    // scene's first location change.
    m_scene->setProject(session()->project().data());
    QVERIFY(QTest::qWaitFor([&] { return m_scene->models().size() == 2 && m_scene->curLocId() == 1 && !m_scene->animated(); },
                            10000));
    QCOMPARE(m_area->dadod(), m_scene.get());
    QCOMPARE(m_area->width(), double(kW));
    QCOMPARE(m_area->height(), double(kH));
    QVERIFY(m_area->isEnabled());
    for (int dev = 1; dev <= 5; ++dev) {
        QVERIFY(recording(dev));
        setRights(control(dev), -1);
    }
    QVERIFY(QTest::qWaitFor([&] { return control(1)->valid() && control(2)->valid() && control(5)->valid(); }, 10000));
    // The layout the cases rely on: everything on the screen, nothing on the centre row but the
    // neighbour's surface on the right.
    for (const QPoint& p : {dev1(), lowLeft(), lowRight(), nav(), unknownNav(), screenOf(11, {0, -60, 220})})
        QVERIFY2(QRect(0, 0, kW, kH).contains(p), qPrintable(at(p)));
    QVERIFY(screenOf(10, {300, -60, 0}).x() > kW / 2 + 100);
    m_touch = QTest::createTouchDevice();
}

void tst_DadodInputArea::cleanupTestCase()
{
    m_scene.reset();
    clearMakers(0, 70);
}

void tst_DadodInputArea::waitCamera(int locId)
{
    QVERIFY(QTest::qWaitFor([&] { return m_scene->curLocId() == locId && !m_scene->animated(); }, 5000));
}

void tst_DadodInputArea::init()
{
    if (rootUI()->currentLocId() != 1) {
        rootUI()->setCurrentLocId(1);
        waitCamera(1);
    }
    if (!sameAspect(m_scene->arrangement(), frontView()))
        m_scene->animatorSetArrangement(frontView());
    QVERIFY(QTest::qWaitFor([&] { return !m_scene->animated(); }, 5000));
    // Every case leaves its touch sequence ended; a mouse drag leaves the state at 1.
    QVERIFY(!m_area->pressPoint());
    QVERIFY(m_area->touchState() != 3);
    for (int dev = 1; dev <= 5; ++dev)
        recording(dev)->calls.clear();
}

void tst_DadodInputArea::cleanup()
{
    // A failed case must not leave its mouse press or its fingers to the next.
    if (QTest::currentTestFailed())
        QTest::mouseRelease(mainWindow(), Qt::LeftButton, {}, windowPoint(empty()));
    liftAll();
    m_scene->setCtrlsOpacity(1.0f);
    m_scene->setUseNavigation(true);
    denyLocation(0);
    for (int dev = 1; dev <= 5; ++dev) {
        control(dev)->setVisible(true);
        setRights(control(dev), -1);
    }
}

E::DadodModel* tst_DadodInputArea::model(int id) const
{
    for (const auto& m : m_scene->models()) {
        if (m->id() == id)
            return m.get();
    }
    return nullptr;
}

const E::NavigationSurface* tst_DadodInputArea::navSurface(int modelId, int locId) const
{
    for (const E::NavigationSurface& s : std::as_const(*model(modelId)).navigations()) {
        if (s.locId() == locId)
            return &s;
    }
    return nullptr;
}

QPoint tst_DadodInputArea::screenOf(int modelId, const QVector3D& p) const
{
    QMatrix4x4 place;
    place.translate(model(modelId)->position());
    const QVector4D c = m_scene->projMatrix() * m_scene->viewMatrix() * place * QVector4D(p, 1.0f);
    const float x = (c.x() / c.w() + 1.0f) * float(kW) / 2.0f;
    const float y = (1.0f - c.y() / c.w()) * float(kH) / 2.0f;
    return QPoint(qRound(x), qRound(y));
}

void tst_DadodInputArea::fingers(const QMap<int, QPoint>& changed, Qt::TouchPointState state)
{
    QList<QTouchEvent::TouchPoint> points;
    QMap<int, QPoint> all = m_down;
    for (auto it = changed.cbegin(); it != changed.cend(); ++it)
        all.insert(it.key(), it.value());
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        QTouchEvent::TouchPoint point(it.key());
        point.setScreenPos(mainWindow()->mapToGlobal(windowPoint(it.value())));
        point.setState(changed.contains(it.key()) ? state : Qt::TouchPointStationary);
        points << point;
    }
    // The window holds back pure moves until its next frame.
    QSignalSpy frame(mainWindow(), &QQuickWindow::afterAnimating);
    qt_handleTouchEvent(mainWindow(), m_touch, points);
    if (state == Qt::TouchPointMoved) {
        mainWindow()->update();
        QVERIFY(frame.count() > 0 || frame.wait(2000));
    }
    // A press is delivered at once and its events wait for the test's next step: a frame drawn
    // in between on a loaded machine outlasted the area's 300 ms press delay, and a tap lifted
    // straight away arrived as a press.
    if (state != Qt::TouchPointPressed)
        QCoreApplication::processEvents();
    m_down = all;
    if (state == Qt::TouchPointReleased) {
        for (int id : changed.keys())
            m_down.remove(id);
    }
}

void tst_DadodInputArea::pressLeft(const QPoint& at) const
{
    QWindow* window = mainWindow();
    QTestPrivate::qtestMouseButtons.setFlag(Qt::LeftButton, true);
    qt_handleMouseEvent(window, QPointF(at), QPointF(window->mapToGlobal(at)), QTestPrivate::qtestMouseButtons, Qt::LeftButton,
                        QEvent::MouseButtonPress, Qt::NoModifier, ++QTest::lastMouseTimestamp);
}

void tst_DadodInputArea::liftAll()
{
    if (!m_down.isEmpty())
        fingers(m_down, Qt::TouchPointReleased);
}

bool tst_DadodInputArea::waitFor(RecordingControl* c, const QString& prefix, int ms)
{
    return QTest::qWaitFor([&] {
        for (const QString& call : c->calls) {
            if (call.startsWith(prefix))
                return true;
        }
        return false;
    }, ms);
}

// The first touch sequence after the area was made is a press like any other.
void tst_DadodInputArea::firstTouchHandled()
{
    QCOMPARE(m_area->touchState(), 0);
    QSignalSpy touches(m_scene.get(), &E::Dadod::playTouch);
    fingers({{0, dev1()}}, Qt::TouchPointPressed);
    QVERIFY(m_area->pressPoint());
    fingers({{0, dev1()}}, Qt::TouchPointReleased);
    QCOMPARE(handled(recording(1)), QStringList({"click 83", "released"}));
    QCOMPARE(touches.count(), 1);
}

void tst_DadodInputArea::tap()
{
    QSignalSpy touches(m_scene.get(), &E::Dadod::playTouch);
    pressLeft(windowPoint(dev1()));
    QCOMPARE(m_area->selection().control, control(1));
    QTest::mouseRelease(mainWindow(), Qt::LeftButton, {}, windowPoint(dev1()));
    QCOMPARE(handled(recording(1)), QStringList({"click 83", "released"}));
    QVERIFY(!control(1)->pressed());
    QCOMPARE(touches.count(), 1);
    QVERIFY(!m_area->pressPoint());
    QCOMPARE(m_area->selection().control, nullptr);
    // Nothing comes late from the clocks of that press.
    QTest::qWait(400);
    QCOMPARE(handled(recording(1)).size(), 2);
    QVERIFY(handled(recording(2)).isEmpty());
}

void tst_DadodInputArea::hold()
{
    QSignalSpy touches(m_scene.get(), &E::Dadod::playTouch);
    const QPoint p = dev1();
    QElapsedTimer clock;
    clock.start();
    pressLeft(windowPoint(p));
    QVERIFY(m_area->navGesturesEnabled());
    QVERIFY(waitFor(recording(1), "pressed", 1500));
    QVERIFY2(clock.elapsed() >= kPressEarliest, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(handled(recording(1)), QStringList({"pressed 83 " + at(p)}));
    QVERIFY(control(1)->pressed());
    QVERIFY(!m_area->navGesturesEnabled());
    QVERIFY(waitFor(recording(1), "long", 4000));
    QVERIFY2(clock.elapsed() >= kLongEarliest, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(handled(recording(1)), QStringList({"pressed 83 " + at(p), "long 83 " + at(p)}));
    QTest::mouseRelease(mainWindow(), Qt::LeftButton, {}, windowPoint(p));
    QCOMPARE(handled(recording(1)), QStringList({"pressed 83 " + at(p), "long 83 " + at(p), "released"}));
    QVERIFY(!control(1)->pressed());
    QVERIFY(m_area->navGesturesEnabled());
    QCOMPARE(touches.count(), 0);
}

// A held control takes the drag over: every move reaches it, and a drag far enough to the left
// to swipe into the neighbour on the right neither navigates nor pans; nor does the long press
// come after the drag has begun.
void tst_DadodInputArea::heldControlDragged()
{
    const QPoint p = dev1();
    QElapsedTimer clock;
    clock.start();
    pressLeft(windowPoint(p));
    QVERIFY(waitFor(recording(1), "pressed", 1500));
    QStringList expected{"pressed 83 " + at(p)};
    for (int dx : {-20, -90, -200}) {
        const QPoint to = p + QPoint(dx, 10);
        QTest::mouseMove(mainWindow(), windowPoint(to));
        expected << "moved " + at(to);
        QCOMPARE(handled(recording(1)), expected);
        QCOMPARE(rootUI()->currentLocId(), 1);
        QVERIFY(sameAspect(m_scene->arrangement(), frontView()));
    }
    QCOMPARE(m_area->touchState(), 1);
    QVERIFY(control(1)->pressed());
    QTest::qWait(int(qMax<qint64>(0, 2100 - clock.elapsed())));
    QCOMPARE(handled(recording(1)), expected);
    QTest::mouseRelease(mainWindow(), Qt::LeftButton, {}, windowPoint(p + QPoint(-200, 10)));
    QCOMPARE(handled(recording(1)), expected << "released");
    QVERIFY(!control(1)->pressed());
    QVERIFY(m_area->navGesturesEnabled());
    QCOMPARE(rootUI()->currentLocId(), 1);
}

void tst_DadodInputArea::dragBeforePress_data()
{
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("location");
    QTest::addColumn<bool>("pans");
    QVERIFY(E::ui);
    const int step = int(E::ui->c() / 2.0f) + 2;
    QVERIFY(step < kW / 20 && step < kH / 20);
    QTest::newRow("past half a cell: press given up") << step << 1 << false;
    QTest::newRow("past a twentieth, to the left: swipes") << -(kW / 20 + 2) << 3 << false;
    QTest::newRow("past a twentieth, to the right: pans") << kW / 20 + 2 << 1 << true;
}

// A drag past half a cell before the press clock gives up the press, the click and the long
// press; past a twentieth of the item it also lets the control go, and swipes or pans.
void tst_DadodInputArea::dragBeforePress()
{
    QFETCH(int, dx);
    QFETCH(int, location);
    QFETCH(bool, pans);
    const QPoint p = dev1();
    const QPoint to = p + QPoint(dx, 0);
    pressLeft(windowPoint(p));
    QCOMPARE(m_area->selection().control, control(1));
    QTest::mouseMove(mainWindow(), windowPoint(to));
    QCOMPARE(m_area->touchState(), 1);
    const bool far = qAbs(dx) > kW / 20;
    QCOMPARE(handled(recording(1)), far ? QStringList({"moved " + at(to), "released"}) : QStringList({"moved " + at(to)}));
    QCOMPARE(rootUI()->currentLocId(), location);
    QCOMPARE(!sameAspect(m_scene->arrangement(), frontView()), pans);
    QTest::qWait(450);
    QTest::mouseRelease(mainWindow(), Qt::LeftButton, {}, windowPoint(to));
    const QStringList calls = handled(recording(1));
    QCOMPARE(calls.filter(QRegularExpression("^(pressed|click|long)")), QStringList());
    QCOMPARE(calls.filter("released").size(), 1);
    QVERIFY(!control(1)->pressed());
    waitCamera(location);
}

void tst_DadodInputArea::navigationPress_data()
{
    QTest::addColumn<bool>("hold");
    QTest::newRow("tap: on release") << false;
    QTest::newRow("hold: at the press clock") << true;
}

void tst_DadodInputArea::navigationPress()
{
    QFETCH(bool, hold);
    QElapsedTimer clock;
    clock.start();
    pressLeft(windowPoint(nav()));
    QCOMPARE(m_area->selection().location, 2);
    QCOMPARE(m_area->selection().control, nullptr);
    if (hold) {
        QVERIFY(QTest::qWaitFor([] { return rootUI()->currentLocId() == 2; }, 1500));
        QVERIFY(clock.elapsed() >= kPressEarliest);
        QVERIFY(!m_area->pressPoint());
        waitCamera(2);
        // The release changes nothing more: not the location, nor a camera moved meanwhile.
        Arrangement away = m_scene->arrangement();
        away.aspect.eye += QVector3D(40, 0, 0);
        m_scene->animatorSetArrangement(away);
        QTest::mouseRelease(mainWindow(), Qt::LeftButton, {}, windowPoint(nav()));
        QTest::qWait(50);
        QCOMPARE(rootUI()->currentLocId(), 2);
        QVERIFY(!m_scene->animated());
        QVERIFY(sameAspect(m_scene->arrangement(), away));
    } else {
        QCOMPARE(rootUI()->currentLocId(), 1);
        QTest::mouseRelease(mainWindow(), Qt::LeftButton, {}, windowPoint(nav()));
        QCOMPARE(rootUI()->currentLocId(), 2);
    }
    QCOMPARE(m_area->selection().location, -1);
    for (int dev = 1; dev <= 5; ++dev)
        QVERIFY(handled(recording(dev)).isEmpty());
}

// The camera moved by other means comes back to the location's view at a release on nothing,
// after a short and after a long press.
void tst_DadodInputArea::emptySpaceReturnsCamera()
{
    for (int wait : {0, 350}) {
        Arrangement away = frontView();
        away.aspect.eye += QVector3D(40, 0, 0);
        away.aspect.center += QVector3D(40, 0, 0);
        m_scene->animatorSetArrangement(away);
        QVERIFY(sameAspect(m_scene->arrangement(), away));
        pressLeft(windowPoint(empty()));
        QCOMPARE(m_area->selection().control, nullptr);
        QCOMPARE(m_area->selection().location, -1);
        QTest::qWait(wait);
        QVERIFY(sameAspect(m_scene->arrangement(), away));
        QTest::mouseRelease(mainWindow(), Qt::LeftButton, {}, windowPoint(empty()));
        QVERIFY(QTest::qWaitFor([&] { return !m_scene->animated() && sameAspect(m_scene->arrangement(), frontView()); }, 5000));
    }
}

namespace {
enum Change {
    None,
    CtrlsHidden,
    Inactive,
    Invisible,
    Transparent,
    LimitedRight,
    ReviewerRight,
    NoRight,
    NoNavigation,
    ClickSurfaceOff,
    ModelHidden,
    FirstHidden,
    LocationDenied,
    BadTriangle,
};
}

void tst_DadodInputArea::findSelected_data()
{
    QTest::addColumn<int>("change");
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("devId");
    QTest::addColumn<int>("location");
    QTest::newRow("control") << int(None) << "dev1" << 1 << -1;
    QTest::newRow("navigation") << int(None) << "nav" << 0 << 2;
    QTest::newRow("controls hidden: control") << int(CtrlsHidden) << "dev1" << 0 << -1;
    QTest::newRow("controls hidden: navigation") << int(CtrlsHidden) << "nav" << 0 << -1;
    QTest::newRow("control not active") << int(Inactive) << "dev1" << 0 << -1;
    QTest::newRow("control not visible") << int(Invisible) << "dev1" << 0 << -1;
    QTest::newRow("control at opacity 0") << int(Transparent) << "dev1" << 0 << -1;
    QTest::newRow("limited right") << int(LimitedRight) << "dev1" << 0 << -1;
    QTest::newRow("reviewer right") << int(ReviewerRight) << "dev1" << 0 << -1;
    QTest::newRow("no right") << int(NoRight) << "dev1" << 0 << -1;
    QTest::newRow("no navigation") << int(NoNavigation) << "nav" << 0 << -1;
    QTest::newRow("no navigation: control kept") << int(NoNavigation) << "dev1" << 1 << -1;
    QTest::newRow("click surface disabled") << int(ClickSurfaceOff) << "dev1" << 0 << -1;
    QTest::newRow("model hidden") << int(ModelHidden) << "dev1" << 0 << -1;
    QTest::newRow("two controls as near: the first") << int(None) << "lowLeft" << -1 << -1;
    QTest::newRow("two controls as near: the second is there") << int(FirstHidden) << "lowLeft" << -2 << -1;
    QTest::newRow("control and location as near: the location") << int(None) << "lowRight" << 0 << 2;
    QTest::newRow("control and location as near: the control is there") << int(NoNavigation) << "lowRight" << 5 << -1;
    QTest::newRow("location the project lacks") << int(None) << "unknownNav" << 0 << -1;
    QTest::newRow("location denied") << int(LocationDenied) << "nav" << 0 << -1;
    QTest::newRow("out-of-range triangle on the control") << int(BadTriangle) << "dev1" << 1 << -1;
}

// devId -1 and -2 stand for the first and the second of devices 3 and 4 in the model's order.
void tst_DadodInputArea::findSelected()
{
    QFETCH(int, change);
    QFETCH(QString, where);
    QFETCH(int, devId);
    QFETCH(int, location);
    E::DadodModel* m10 = model(10);
    std::vector<E::DadodControl*> pair;
    for (E::DadodControl* c : m10->controls()) {
        if (c->devId() == 3 || c->devId() == 4)
            pair.push_back(c);
    }
    QCOMPARE(pair.size(), size_t(2));
    const QPoint point = where == "dev1" ? dev1()
        : where == "nav"                 ? nav()
        : where == "lowLeft"             ? lowLeft()
        : where == "lowRight"            ? lowRight()
        : where == "unknownNav"          ? unknownNav()
                                         : empty();
    E::DadodSurface& s1 = *control(1)->surface('S');
    const QVector<quint32> triangles = s1.triangles;
    const int vertices = s1.vertices.size();
    const bool active = control(1)->active();
    const float opacity = control(1)->ownOpacity();
    switch (Change(change)) {
    case CtrlsHidden:
        m_scene->setCtrlsOpacity(0.0f);
        break;
    case Inactive:
        control(1)->setActive(false);
        break;
    case Invisible:
        control(1)->setVisible(false);
        break;
    case Transparent:
        control(1)->setOpacity(0.0f);
        break;
    case LimitedRight:
        setRights(control(1), int(AccessRights::LimitedDetails));
        break;
    case ReviewerRight:
        setRights(control(1), int(AccessRights::Reviewer));
        break;
    case NoRight:
        setRights(control(1), int(AccessRights::None));
        break;
    case NoNavigation:
        m_scene->setUseNavigation(false);
        break;
    case ClickSurfaceOff:
        s1.enable(false);
        break;
    case ModelHidden:
        m10->setOpacity(0.0f);
        break;
    case FirstHidden:
        pair.front()->setVisible(false);
        break;
    case LocationDenied:
        denyLocation(2);
        break;
    case BadTriangle:
        // A triangle before the good ones whose corners lie past the vertex list but for one.
        s1.triangles = QVector<quint32>({0, quint32(vertices), quint32(vertices + 1000000)}) + triangles;
        break;
    case None:
        break;
    }
    QCOMPARE(control(1)->surfaces().size() >= 1, true);
    const E::DadodInputArea::Selection s = m_area->FindSelected(point);
    s1.enable(true);
    s1.triangles = triangles;
    control(1)->setActive(active);
    control(1)->setOpacity(opacity);
    m10->setOpacity(1.0f);
    E::DadodControl* expected = devId == -1 ? pair.front() : devId == -2 ? pair.back() : devId ? control(devId) : nullptr;
    QCOMPARE(s.control, expected);
    QCOMPARE(s.signature, expected ? int('S') : location >= 0 ? -1 : 0);
    QCOMPARE(s.location, location);
    // The ties are real: the same fraction to the last bit.
    if (change == None && (where == "lowLeft" || where == "lowRight")) {
        const auto [near, far] = m_area->calcSelectionPiece(point, m_scene->projMatrix() * m_scene->viewMatrix());
        std::optional<float> a, b;
        if (where == "lowLeft") {
            a = E::DadodInputArea::SurfaceSelected(*pair.front()->surface('S'), near, far);
            b = E::DadodInputArea::SurfaceSelected(*pair.back()->surface('S'), near, far);
        } else {
            a = E::DadodInputArea::SurfaceSelected(*control(5)->surface('S'), near, far);
            for (const E::NavigationSurface& nav : std::as_const(*m10).navigations()) {
                if (nav.locId() == 2 && !b)
                    b = E::DadodInputArea::SurfaceSelected(nav, near, far);
            }
        }
        QVERIFY(a && b);
        QCOMPARE(*a, *b);
    }
    if (where == "unknownNav") {
        // Not for want of a hit: the surface is there and lies under the point.
        const E::NavigationSurface* unknown = navSurface(10, 99);
        QVERIFY(unknown && unknown->enabled);
        QMatrix4x4 place;
        place.translate(m10->position());
        const auto [near, far] = m_area->calcSelectionPiece(point, m_scene->projMatrix() * m_scene->viewMatrix() * place);
        QVERIFY(E::DadodInputArea::SurfaceSelected(*unknown, near, far));
    }
}

void tst_DadodInputArea::swipeOrPan_data()
{
    QTest::addColumn<QPoint>("drag");
    QTest::addColumn<int>("denied");
    QTest::addColumn<int>("location");
    QTest::newRow("left: the neighbour on the right") << QPoint(-150, 0) << 0 << 3;
    QTest::newRow("down: the neighbour of the raised model above") << QPoint(0, 150) << 0 << 3;
    QTest::newRow("right: nothing on the left, pans") << QPoint(150, 0) << 0 << 1;
    QTest::newRow("left: the neighbour denied, pans") << QPoint(-150, 0) << 3 << 1;
}

// A drag over empty space swipes into the neighbour lying opposite to it; without one the camera
// follows the finger from where it was at the press, without drifting, and comes back at release.
void tst_DadodInputArea::swipeOrPan()
{
    QFETCH(QPoint, drag);
    QFETCH(int, denied);
    QFETCH(int, location);
    denyLocation(denied);
    const Arrangement start = frontView();
    const QMatrix4x4 pressClip = m_scene->projMatrix() * m_scene->viewMatrix();
    const QPoint p = centre();
    // The scene point the pan holds under the finger: a hundredth of the way along the pick
    // segment (normalised depths -3 and +1) under the press point, with the camera of the press.
    const QMatrix4x4 unclip = pressClip.inverted();
    const float nx = 2.0f * float(p.x()) / kW - 1.0f, ny = 1.0f - 2.0f * float(p.y()) / kH;
    const QVector3D near = (unclip * QVector4D(nx, ny, -3.0f, 1.0f)).toVector3DAffine();
    const QVector3D far = (unclip * QVector4D(nx, ny, 1.0f, 1.0f)).toVector3DAffine();
    const QVector3D grabbed = near + (far - near) / 100.0f;

    fingers({{0, p}}, Qt::TouchPointPressed);
    QCOMPARE(m_area->selection().location, -1);
    QCOMPARE(m_area->selection().control, nullptr);
    // Two steps past a twentieth of the item: the second pans from the press, not from the first.
    for (int step = 2; step <= 3; ++step) {
        const QPoint to = p + drag * step / 3;
        fingers({{0, to}}, Qt::TouchPointMoved);
        if (location != 1) {
            QCOMPARE(rootUI()->currentLocId(), location);
            break;
        }
        QCOMPARE(rootUI()->currentLocId(), 1);
        const Arrangement now = m_scene->arrangement();
        QCOMPARE(now.aspect.eye.z(), start.aspect.eye.z());
        QCOMPARE(now.aspect.center.z(), start.aspect.center.z());
        QVERIFY(qFuzzyCompare(now.aspect.center - now.aspect.eye, start.aspect.center - start.aspect.eye));
        const QVector4D c = m_scene->projMatrix() * m_scene->viewMatrix() * QVector4D(grabbed, 1.0f);
        const QPointF seen((c.x() / c.w() + 1.0f) * kW / 2.0f, (1.0f - c.y() / c.w()) * kH / 2.0f);
        QVERIFY2(qAbs(seen.x() - to.x()) < 0.5 && qAbs(seen.y() - to.y()) < 0.5,
                 qPrintable(QString("%1,%2 for %3").arg(seen.x()).arg(seen.y()).arg(at(to))));
    }
    fingers({{0, p + drag}}, Qt::TouchPointReleased);
    if (location == 1)
        QVERIFY(QTest::qWaitFor([&] { return !m_scene->animated() && sameAspect(m_scene->arrangement(), start); }, 5000));
    QCOMPARE(rootUI()->currentLocId(), location);
    waitCamera(location);
}

// The swipe's targets: the screen corners of every neighbour surface of the shown models, with
// |w|, by location, model after model; rebuilt whenever the scene's location changes.
void tst_DadodInputArea::navTriangles()
{
    const auto expectedOf = [&](const std::vector<int>& modelIds) {
        QVector<QPointF> points;
        for (int id : modelIds) {
            QMatrix4x4 place;
            place.translate(model(id)->position());
            const QMatrix4x4 clip = m_scene->projMatrix() * m_scene->viewMatrix() * place;
            const E::NavigationSurface* s = navSurface(id, 3);
            for (quint32 index : s->triangles) {
                const QVector4D c = clip * s->vertices.at(int(index)).position;
                const float w = qAbs(c.w());
                points << QPointF((c.x() / w + 1.0f) * kW / 2.0f, (1.0f - c.y() / w) * kH / 2.0f);
            }
        }
        return points;
    };
    const auto compare = [](const QVector<QPointF>& got, const QVector<QPointF>& want) {
        if (got.size() != want.size())
            return false;
        for (int i = 0; i < got.size(); ++i) {
            if (qAbs(got[i].x() - want[i].x()) > 1e-3 || qAbs(got[i].y() - want[i].y()) > 1e-3)
                return false;
        }
        return true;
    };
    QVERIFY(navSurface(10, 3)->triangles.size() >= 3 && navSurface(11, 3)->triangles.size() >= 3);
    QCOMPARE(model(11)->position(), QVector3D(0, 0, 40));
    // Only the neighbour 3; the surfaces into 2 and 99 lead below.
    QCOMPARE(m_area->navTriangles().keys(), QList<int>({3}));
    QVERIFY(compare(m_area->navTriangles().value(3), expectedOf({10, 11})));
    // A model that is not shown gives none.
    model(11)->setOpacity(0.0f);
    QVERIFY(QMetaObject::invokeMethod(m_area, "UpdateNavSurfaces"));
    model(11)->setOpacity(1.0f);
    QVERIFY(compare(m_area->navTriangles().value(3), expectedOf({10})));
    // Location 2 has no neighbour: the scene's location change empties the map; and back.
    rootUI()->setCurrentLocId(2);
    waitCamera(2);
    QVERIFY(m_area->navTriangles().isEmpty());
    rootUI()->setCurrentLocId(1);
    waitCamera(1);
    QVERIFY(compare(m_area->navTriangles().value(3), expectedOf({10, 11})));
}

namespace {
enum TouchCase {
    Begin,
    Drag,
    SecondFinger,
    ThirdFinger,
    SecondAfterDrag,
    TrackedLost,
    GestureLosesFinger,
};
}

void tst_DadodInputArea::touchStates_data()
{
    QTest::addColumn<int>("scenario");
    QTest::addColumn<int>("state");
    QTest::newRow("touch begin: 0") << int(Begin) << 0;
    QTest::newRow("a move past half a cell: 1") << int(Drag) << 1;
    QTest::newRow("a second finger before a drag: 2") << int(SecondFinger) << 2;
    QTest::newRow("a third finger: 3") << int(ThirdFinger) << 3;
    QTest::newRow("a second finger after a drag, ignored: 1") << int(SecondAfterDrag) << 1;
    QTest::newRow("the tracked finger lost in a drag: 3") << int(TrackedLost) << 3;
    QTest::newRow("a two-finger gesture losing a finger: 3") << int(GestureLosesFinger) << 3;
}

// Fingers on empty space; every sequence ends with its touch end in state 0.
void tst_DadodInputArea::touchStates()
{
    QFETCH(int, scenario);
    QFETCH(int, state);
    const int step = int(E::ui->c() / 2.0f) + 2;
    const QPoint a = centre() + QPoint(-100, -60);
    const QPoint b = a + QPoint(120, 0);
    const QPoint c = a + QPoint(0, 120);
    fingers({{0, a}}, Qt::TouchPointPressed);
    QCOMPARE(m_area->touchState(), 0);
    QCOMPARE(*m_area->pressPoint(), a);
    QPoint first = a;
    switch (TouchCase(scenario)) {
    case Begin:
        break;
    case Drag:
        first = a + QPoint(step, 0);
        fingers({{0, first}}, Qt::TouchPointMoved);
        break;
    case SecondFinger:
        fingers({{1, b}}, Qt::TouchPointPressed);
        break;
    case ThirdFinger:
        fingers({{1, b}}, Qt::TouchPointPressed);
        QCOMPARE(m_area->touchState(), 2);
        fingers({{2, c}}, Qt::TouchPointPressed);
        break;
    case SecondAfterDrag:
        first = a + QPoint(step, 0);
        fingers({{0, first}}, Qt::TouchPointMoved);
        fingers({{1, b}}, Qt::TouchPointPressed);
        // The drag goes on with the first finger; the second one is not looked at.
        first += QPoint(step, 0);
        fingers({{0, first}, {1, b + QPoint(200, 0)}}, Qt::TouchPointMoved);
        QVERIFY(m_area->pressPoint());
        QCOMPARE(*m_area->pressPoint(), a);
        break;
    case TrackedLost:
        first = a + QPoint(step, 0);
        fingers({{0, first}}, Qt::TouchPointMoved);
        fingers({{1, b}}, Qt::TouchPointPressed);
        fingers({{0, first}}, Qt::TouchPointReleased);
        fingers({{1, b + QPoint(step, 0)}}, Qt::TouchPointMoved);
        QVERIFY(!m_area->pressPoint());
        break;
    case GestureLosesFinger:
        fingers({{1, b}}, Qt::TouchPointPressed);
        QCOMPARE(m_area->touchState(), 2);
        fingers({{1, b}}, Qt::TouchPointReleased);
        fingers({{0, a + QPoint(1, 0)}}, Qt::TouchPointMoved);
        QVERIFY(!m_area->pressPoint());
        break;
    }
    QCOMPARE(m_area->touchState(), state);
    liftAll();
    QCOMPARE(m_area->touchState(), 0);
    QVERIFY(!m_area->pressPoint());
    QVERIFY(QTest::qWaitFor([&] { return !m_scene->animated(); }, 5000));
}

// Two fingers closing below 60 % of their distance go back to the parent location; in between
// nothing happens.
void tst_DadodInputArea::pinchBack()
{
    rootUI()->setCurrentLocId(2);
    waitCamera(2);
    const QPoint c(kW / 2, kH / 4);
    fingers({{0, c - QPoint(200, 0)}}, Qt::TouchPointPressed);
    fingers({{1, c + QPoint(200, 0)}}, Qt::TouchPointPressed);
    QCOMPARE(m_area->touchState(), 2);
    // 280 of 400: above 60 %.
    fingers({{0, c - QPoint(140, 0)}, {1, c + QPoint(140, 0)}}, Qt::TouchPointMoved);
    QCOMPARE(rootUI()->currentLocId(), 2);
    QCOMPARE(m_area->touchState(), 2);
    // 240 of 400: 60 % exactly, which the single-precision factor puts just above 240.
    fingers({{0, c - QPoint(120, 0)}, {1, c + QPoint(120, 0)}}, Qt::TouchPointMoved);
    QCOMPARE(rootUI()->currentLocId(), 1);
    QCOMPARE(m_area->touchState(), 3);
    liftAll();
    QCOMPARE(m_area->touchState(), 0);
    waitCamera(1);
}

// Two fingers parting beyond 1/0.6 of their distance over a navigation surface enter it with
// the touch sound.
void tst_DadodInputArea::stretchEnters()
{
    QSignalSpy touches(m_scene.get(), &E::Dadod::playTouch);
    const QPoint c = nav();
    fingers({{0, c - QPoint(60, 0)}}, Qt::TouchPointPressed);
    fingers({{1, c + QPoint(60, 0)}}, Qt::TouchPointPressed);
    // 160 of 120: short of 1 / 0.6.
    fingers({{0, c - QPoint(80, 0)}, {1, c + QPoint(80, 0)}}, Qt::TouchPointMoved);
    QCOMPARE(rootUI()->currentLocId(), 1);
    QCOMPARE(touches.count(), 0);
    QCOMPARE(m_area->touchState(), 2);
    // 200 of 120: 1 / 0.6 exactly, which the single-precision factor puts just beyond.
    fingers({{0, c - QPoint(100, 0)}, {1, c + QPoint(100, 0)}}, Qt::TouchPointMoved);
    QCOMPARE(rootUI()->currentLocId(), 2);
    QCOMPARE(touches.count(), 1);
    QCOMPARE(m_area->touchState(), 3);
    liftAll();
    QCOMPARE(m_area->touchState(), 0);
    waitCamera(2);
}

void tst_DadodInputArea::abandonedPress_data()
{
    QTest::addColumn<int>("scenario");
    QTest::newRow("two more fingers at once, before the press clock") << 0;
    QTest::newRow("a third finger while held") << 1;
    QTest::newRow("two fingers lifted together while held") << 2;
}

// A gesture that ends while a press is open closes it: the control released, no click, and no
// clock fires later.
void tst_DadodInputArea::abandonedPress()
{
    QFETCH(int, scenario);
    const QPoint p = dev1();
    const QPoint q = p + QPoint(300, 0), r = p + QPoint(300, 200);
    QElapsedTimer clock;
    clock.start();
    fingers({{0, p}}, Qt::TouchPointPressed);
    QStringList expected;
    if (scenario == 0) {
        // Straight from one finger to three: both clocks still run.
        fingers({{1, q}, {2, r}}, Qt::TouchPointPressed);
    } else {
        QVERIFY(waitFor(recording(1), "pressed", 1500));
        expected << "pressed 83 " + at(p);
        fingers({{1, q}}, Qt::TouchPointPressed);
        QCOMPARE(m_area->touchState(), 2);
        QVERIFY(control(1)->pressed());
        if (scenario == 1)
            fingers({{2, r}}, Qt::TouchPointPressed);
    }
    expected << "released";
    if (scenario != 2) {
        QCOMPARE(m_area->touchState(), 3);
        QVERIFY(!m_area->pressPoint());
        QVERIFY(!control(1)->pressed());
        QCOMPARE(handled(recording(1)), expected);
    }
    liftAll();
    QCOMPARE(m_area->touchState(), 0);
    QVERIFY(!m_area->pressPoint());
    QVERIFY(!control(1)->pressed());
    QCOMPARE(handled(recording(1)), expected);
    if (scenario == 0) {
        QTest::qWait(int(qMax<qint64>(0, 2100 - clock.elapsed())));
        QCOMPARE(handled(recording(1)), expected);
    }
}

void tst_DadodInputArea::mouseButtons_data()
{
    QTest::addColumn<int>("scenario");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("right alone: nothing") << 0 << QStringList();
    QTest::newRow("left with right held: no press") << 1 << QStringList();
    QTest::newRow("a left press ended by a right button's release") << 2 << QStringList({"click 83", "released"});
    QTest::newRow("a move with left and right held: no move") << 3 << QStringList({"click 83", "released"});
}

// Only the left button alone presses and moves; a release of any button ends the press. The
// window hands the area only left-button events, so the mixed ones go to the area itself.
void tst_DadodInputArea::mouseButtons()
{
    QFETCH(int, scenario);
    QFETCH(QStringList, calls);
    const QPoint local = dev1();
    const QPoint p = windowPoint(local);
    const auto send = [&](QEvent::Type type, const QPoint& at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(at), QPointF(windowPoint(at)), QPointF(mainWindow()->mapToGlobal(windowPoint(at))), button,
                          buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(m_area, &event);
    };
    switch (scenario) {
    case 0:
        QTest::mousePress(mainWindow(), Qt::RightButton, {}, p);
        QVERIFY(!m_area->pressPoint());
        QTest::mouseRelease(mainWindow(), Qt::RightButton, {}, p);
        break;
    case 1:
        send(QEvent::MouseButtonPress, local, Qt::LeftButton, Qt::LeftButton | Qt::RightButton);
        QVERIFY(!m_area->pressPoint());
        QCOMPARE(m_area->selection().control, nullptr);
        send(QEvent::MouseButtonRelease, local, Qt::LeftButton, Qt::RightButton);
        break;
    case 2:
        pressLeft(p);
        QVERIFY(m_area->pressPoint());
        send(QEvent::MouseButtonRelease, local, Qt::RightButton, Qt::LeftButton);
        QVERIFY(!m_area->pressPoint());
        QTest::mouseRelease(mainWindow(), Qt::LeftButton, {}, p);
        break;
    case 3:
        pressLeft(p);
        // Far enough to the left to swipe into the neighbour, were it a left drag.
        send(QEvent::MouseMove, local + QPoint(-200, 0), Qt::NoButton, Qt::LeftButton | Qt::RightButton);
        QCOMPARE(rootUI()->currentLocId(), 1);
        QVERIFY(sameAspect(m_scene->arrangement(), frontView()));
        QVERIFY(handled(recording(1)).isEmpty());
        QTest::mouseRelease(mainWindow(), Qt::LeftButton, {}, p);
        break;
    }
    QCOMPARE(handled(recording(1)), calls);
    QVERIFY(!m_area->pressPoint());
    QCOMPARE(rootUI()->currentLocId(), 1);
}

// The scene's releaseInput lets the picked control go at once; the release then clicks nothing.
void tst_DadodInputArea::releaseInputDropsControl()
{
    pressLeft(windowPoint(dev1()));
    QCOMPARE(m_area->selection().control, control(1));
    emit m_scene->releaseInput();
    QCOMPARE(handled(recording(1)), QStringList({"released"}));
    QCOMPARE(m_area->selection().control, nullptr);
    QCOMPARE(m_area->selection().signature, -1);
    QTest::mouseRelease(mainWindow(), Qt::LeftButton, {}, windowPoint(dev1()));
    QCOMPARE(handled(recording(1)), QStringList({"released"}));
}

void tst_DadodInputArea::surfaceSelected_data()
{
    QTest::addColumn<QVector<quint32>>("triangles");
    QTest::addColumn<float>("fraction");
    // The segment crosses the triangle at a quarter; -1 for no hit.
    QTest::newRow("valid") << QVector<quint32>({0, 1, 2}) << 0.25f;
    QTest::newRow("no triangles") << QVector<quint32>() << -1.0f;
    QTest::newRow("one corner past the list") << QVector<quint32>({0, 1, 3}) << -1.0f;
    QTest::newRow("far past the list") << QVector<quint32>({0, 4000000000u, 2}) << -1.0f;
    QTest::newRow("bad triple first, good one after") << QVector<quint32>({9, 1, 2, 0, 1, 2}) << 0.25f;
    QTest::newRow("trailing part of a triple") << QVector<quint32>({0, 1, 2, 0, 1}) << 0.25f;
    QTest::newRow("nearer of two") << QVector<quint32>({0, 1, 2, 3, 4, 5}) << 0.25f;
}

// Out-of-range corners are passed over, never read.
void tst_DadodInputArea::surfaceSelected()
{
    QFETCH(QVector<quint32>, triangles);
    QFETCH(float, fraction);
    E::DadodSurface surface;
    surface.vertices = {E::Vertex(-1, -1, 0, 0, 0, 1), E::Vertex(1, -1, 0, 0, 0, 1), E::Vertex(0, 1, 0, 0, 0, 1)};
    if (QTest::currentDataTag() == QByteArray("nearer of two")) {
        surface.vertices << E::Vertex(-1, -1, -2, 0, 0, 1) << E::Vertex(1, -1, -2, 0, 0, 1) << E::Vertex(0, 1, -2, 0, 0, 1);
    }
    surface.triangles = triangles;
    const std::optional<float> t = E::DadodInputArea::SurfaceSelected(surface, QVector3D(0, 0, 1), QVector3D(0, 0, -3));
    QCOMPARE(t.has_value(), fraction >= 0.0f);
    if (t)
        QVERIFY2(qAbs(*t - fraction) < 1e-6f, qPrintable(QString::number(double(*t))));
}

void tst_DadodInputArea::gestCross_data()
{
    QTest::addColumn<QPointF>("a1");
    QTest::addColumn<QPointF>("a2");
    QTest::addColumn<QPointF>("b1");
    QTest::addColumn<QPointF>("b2");
    QTest::addColumn<bool>("crosses");
    QTest::addColumn<float>("m");
    // The ray runs from a1 away from a2: a2 = a1 - direction.
    QTest::newRow("vertical edge ahead") << QPointF(0, 0) << QPointF(-1, 0) << QPointF(10, -5) << QPointF(10, 5) << true << 10.0f;
    QTest::newRow("vertical edge behind") << QPointF(0, 0) << QPointF(-1, 0) << QPointF(-10, -5) << QPointF(-10, 5) << false << -10.0f;
    QTest::newRow("edge end reached") << QPointF(0, 0) << QPointF(-1, 0) << QPointF(10, 0) << QPointF(10, 5) << true << 10.0f;
    QTest::newRow("line beyond the edge") << QPointF(0, 0) << QPointF(-1, 0) << QPointF(10, 1) << QPointF(10, 5) << false << 10.0f;
    QTest::newRow("at the start") << QPointF(0, 0) << QPointF(0, 1) << QPointF(-5, 0) << QPointF(5, 0) << true << 0.0f;
    QTest::newRow("slanted") << QPointF(0, 0) << QPointF(-2, -2) << QPointF(4, 0) << QPointF(0, 4) << true << 1.0f;
    QTest::newRow("longer drag, smaller parameter") << QPointF(0, 0) << QPointF(-4, 0) << QPointF(10, -5) << QPointF(10, 5) << true << 2.5f;
}

void tst_DadodInputArea::gestCross()
{
    QFETCH(QPointF, a1);
    QFETCH(QPointF, a2);
    QFETCH(QPointF, b1);
    QFETCH(QPointF, b2);
    QFETCH(bool, crosses);
    QFETCH(float, m);
    float got = -12345.0f;
    QCOMPARE(E::DadodInputArea::gestCross(a1, a2, b1, b2, got), crosses);
    QVERIFY2(qAbs(got - m) < 1e-4f, qPrintable(QString::number(double(got))));
    // An edge parallel to the ray never crosses it and leaves m alone, also one on the ray.
    const QPointF along = a1 - a2;
    for (const QPointF& from : {b1, a1}) {
        float untouched = -12345.0f;
        QVERIFY(!E::DadodInputArea::gestCross(a1, a2, from, from + along, untouched));
        QCOMPARE(untouched, -12345.0f);
    }
}

// Without a project the area takes no input.
void tst_DadodInputArea::projectEnablesArea()
{
    m_scene->setProject(nullptr);
    QVERIFY(!m_area->isEnabled());
    m_scene->setProject(session()->project().data());
    QVERIFY(m_area->isEnabled());
    QVERIFY(QTest::qWaitFor([&] { return m_scene->models().size() == 2 && m_scene->curLocId() == 1 && !m_scene->animated(); },
                            10000));
}

int main(int argc, char** argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    return BelvoSceneTest::runSceneTest(argc, argv, [] { return std::make_unique<tst_DadodInputArea>(); });
}

#include "tst_dadodinputarea.moc"

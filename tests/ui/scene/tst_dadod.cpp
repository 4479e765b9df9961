// The scene item on the program's engine host: its properties and signals, the projection and
// virtual view from the free area, where a label lands on the screen and whether the building
// hides it, going back to the stored view, dropping a view change during a move, the camera's
// text on the clipboard, framing one control, a location without views, and the DALI
// configurator's work-state signal.
#include "ui/scene/support/RecordingControl.h"
#include "ui/scene/support/SceneHost.h"
#include "ui/scene/support/SceneProject.h"

#include "entities/core/dali/ZirConfigurator.h"
#include "entities/core/project/ILocation.h"
#include "entities/core/project/Project.h"
#include "entities/core/session/LNavoUISession.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/camera/DadodAnimator.h"
#include "ui/scene/controls/DadodControl.h"
#include "ui/scene/models/DadodModel.h"
#include "ui/shell/root/RootUIControl.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMetaProperty>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <iterator>
#include <memory>

namespace E = Vesk::Orvel::Engine;
namespace L = Vesk::Orvel::Logic;
using L::Entities::Arrangement;
using namespace BelvoSceneTest;

namespace {

constexpr int kProjectId = 812;
constexpr float kW = 1280.0f;
constexpr float kH = 800.0f;
const QVector3D kFrontEye(0, -1000, 0);

// Model 10: a wall between the front eye and the origin, device 1 labelled at the origin
// (behind the wall), device 2 labelled on the line from the front eye to the origin (before the
// wall) with a box to frame and a surface without vertices, device 3 unlabelled. Model 20: device
// 3 labelled, in no view. Location 1 shows both with two views; location 2 has no view.
void describe(SceneProject& p)
{
    p.enginery(1, "DimmingLight").enginery(2, "Fan").enginery(3, "Camera");
    const QJsonArray wall{construction("#ffffff", {boxSubsurface({-50, -300, -50}, {50, -290, 50})})};
    p.model(model(10, wall, {},
                  {enginerySurface(1, 'S', {boxSubsurface({-5, -5, -5}, {5, 5, 5})}),
                   enginerySurface(2, 'S', {boxSubsurface({10, 10, 10}, {20, 20, 20})}),
                   enginerySurface(2, 'E', {emptySubsurface()}),
                   enginerySurface(3, 'S', {boxSubsurface({30, 0, 0}, {31, 1, 1})})},
                  {label(1, {0, 0, 0}), label(2, {0, -500, 0})}));
    p.model(model(20, {}, {}, {enginerySurface(3, 'S', {boxSubsurface({0, 0, 0}, {1, 1, 1})})}, {label(3, {0, 0, 0})}));
    const QJsonArray views{view("front", kFrontEye, {0, 0, 0}, {placed(10)}),
                           view("top", {0, -500, 2000}, {0, 0, 0}, {placed(10)})};
    p.location(location(1, "Site", views,
                        {locationModel(10, {transition(2, false)}, {device(1), device(2), device(3)}),
                         locationModel(20, {}, {device(3)})}));
    p.location(location(2, "Wing", {}, {locationModel(10, {}, {device(1)})}));
}

bool near(const QVector3D& a, const QVector3D& b, float eps)
{
    return (a - b).length() <= eps;
}

QString text(const QVector3D& v)
{
    return QStringLiteral("(%1, %2, %3)").arg(double(v.x())).arg(double(v.y())).arg(double(v.z()));
}

#define COMPARE_NEAR(actual, expected, eps)                                                                     \
    QVERIFY2(near(actual, expected, eps), qPrintable(text(actual) + QStringLiteral(" instead of ") + text(expected)))

bool stopped(const E::Dadod& scene)
{
    return QTest::qWaitFor([&] { return !scene.animated(); }, 5000);
}

} // namespace

class tst_Dadod : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void properties();
    void signalOrder();
    void setters_data();
    void setters();
    void viewport_data();
    void viewport();
    void equalBoundsAgain();
    void labelToScreen_data();
    void labelToScreen();
    void labelVisibility();
    void resetArrangement();
    void changeDuringMove();
    void saveArrangement();
    void boundToControl();
    void boundToNothing_data();
    void boundToNothing();
    void locationWithoutViews();
    void configuratorStates();

private:
    std::unique_ptr<E::Dadod> sceneOf(L::Entities::Project* project);
    Arrangement front() const;

    SceneProject m_records;
    std::unique_ptr<E::Dadod> m_scene;
};

void tst_Dadod::initTestCase()
{
    setRecordingMakers(0, 70);
    QVERIFY(mainWindow());
    mainWindow()->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));
    describe(m_records);
    m_records.build();
    QVERIFY(showInSession(m_records, kProjectId));
    QCOMPARE(rootUI()->currentLocId(), 1);
    m_scene = sceneOf(session()->project().data());
    QVERIFY(m_scene);
    QCOMPARE(m_scene->curLocId(), 1);
}

void tst_Dadod::cleanupTestCase()
{
    m_scene.reset();
    clearMakers(0, 70);
}

// Every case starts at location 1's first view with the full free area.
void tst_Dadod::init()
{
    QVERIFY(stopped(*m_scene));
    if (rootUI()->currentLocId() != 1) {
        rootUI()->setCurrentLocId(1);
        QVERIFY(QTest::qWaitFor([&] { return m_scene->curLocId() == 1 && !m_scene->animated(); }, 5000));
    }
    QCOMPARE(rootUI()->currentArr(), 0);
    m_scene->setInnerBounds(QVector4D(0, 0, kW, 0));
    m_scene->animatorSetArrangement(front());
}

std::unique_ptr<E::Dadod> tst_Dadod::sceneOf(L::Entities::Project* project)
{
    std::unique_ptr<E::Dadod> scene = createScene();
    if (!scene)
        return nullptr;
    scene->setSize(QSizeF(qreal(kW), qreal(kH)));
    scene->setInnerBounds(QVector4D(0, 0, kW, 0));
    if (!project)
        return scene;
    scene->setProject(project);
    // The installation, then the move to the root UI's location and its attachment.
    if (!QTest::qWaitFor([&] { return !scene->models().empty() && scene->curLocId() == rootUI()->currentLocId()
                                      && !scene->animated(); },
                         10000))
        return nullptr;
    return scene;
}

Arrangement tst_Dadod::front() const
{
    return session()->project()->location(1)->arrangements().front();
}

// The QML face, one row per property: type, whether QML may write it, its notify signal,
// whether it has a reset.
void tst_Dadod::properties()
{
    struct Row
    {
        const char* name;
        int type;
        bool writable;
        const char* notify;
        bool resettable;
    };
    const Row rows[] = {
        {"ctrlsOpacity", QMetaType::Float, true, "ctrlsOpacityChanged", false},
        {"innerBounds", QMetaType::QVector4D, true, "innerBoundsChanged", false},
        {"virtualView", QMetaType::QRectF, false, "viewPortChanged", false},
        {"vigettingColor", QMetaType::QColor, true, "vigettingColorChanged", true},
        {"backgroundColor", QMetaType::QColor, true, "backgroundColorChanged", true},
        {"animated", QMetaType::Bool, false, "animatedChanged", false},
        {"useNavigation", QMetaType::Bool, true, "useNavigationChanged", false},
        {"vigettingRange", QMetaType::QVector3D, true, "vigettingRangeChanged", false},
        {"animator", qMetaTypeId<E::DadodAnimator*>(), false, nullptr, false},
        {"project", qMetaTypeId<L::Entities::Project*>(), true, "projectChanged", false},
        {"highlightControls", qMetaTypeId<QSet<qint32>>(), true, "highlightControlsChanged", false},
        {"fps", QMetaType::Int, false, "fpsChanged", false},
    };
    const QMetaObject& meta = E::Dadod::staticMetaObject;
    QCOMPARE(meta.propertyCount() - meta.propertyOffset(), int(std::size(rows)));
    for (const Row& row : rows) {
        const int index = meta.indexOfProperty(row.name);
        QVERIFY2(index >= meta.propertyOffset(), row.name);
        const QMetaProperty p = meta.property(index);
        QVERIFY2(p.userType() == row.type, row.name);
        QVERIFY2(p.isWritable() == row.writable, row.name);
        QVERIFY2(p.isResettable() == row.resettable, row.name);
        QVERIFY2(p.isConstant() == !row.notify, row.name);
        QCOMPARE(QByteArray(p.hasNotifySignal() ? p.notifySignal().name().constData() : ""),
                 QByteArray(row.notify ? row.notify : ""));
    }
    // The two read-only ones refuse a write from outside.
    QVERIFY(!m_scene->setProperty("animated", true));
    QVERIFY(!m_scene->setProperty("virtualView", QRectF(1, 2, 3, 4)));
    QCOMPARE(m_scene->animated(), false);
    QCOMPARE(m_scene->virtualView(), QRectF(0, 0, qreal(kW), qreal(kH)));
}

void tst_Dadod::signalOrder()
{
    const QMetaObject& meta = E::Dadod::staticMetaObject;
    QList<QByteArray> names;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod m = meta.method(i);
        if (m.methodType() == QMetaMethod::Signal) {
            QCOMPARE(m.parameterCount(), 0);
            names << m.name();
        }
    }
    const QList<QByteArray> expected{"lvisChanged",        "arrChanged",          "ctrlsOpacityChanged",
                                     "viewPortChanged",    "curLocChanged",       "vigettingColorChanged",
                                     "backgroundColorChanged", "animatedChanged", "vigettingRangeChanged",
                                     "projectChanged",     "innerBoundsChanged",  "modelsChanged",
                                     "highlightControlsChanged", "useNavigationChanged", "fpsChanged",
                                     "releaseInput",       "playTouch"};
    QCOMPARE(names, expected);
}

// A setter stores and announces only a value that differs; a NaN always differs.
void tst_Dadod::setters_data()
{
    const float nan = std::nanf("");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("announcements");
    QTest::newRow("ctrlsOpacity, equal") << QByteArray("ctrlsOpacity") << QVariant(1.0f) << 0;
    QTest::newRow("ctrlsOpacity, other") << QByteArray("ctrlsOpacity") << QVariant(0.5f) << 1;
    QTest::newRow("ctrlsOpacity, NaN") << QByteArray("ctrlsOpacity") << QVariant(nan) << 2;
    QTest::newRow("vigettingRange, equal") << QByteArray("vigettingRange") << QVariant(QVector3D(0.5f, 0.7f, 0.0f)) << 0;
    QTest::newRow("vigettingRange, one component") << QByteArray("vigettingRange") << QVariant(QVector3D(0.5f, 0.7f, 0.1f)) << 1;
    QTest::newRow("vigettingRange, NaN") << QByteArray("vigettingRange") << QVariant(QVector3D(0.5f, nan, 0.0f)) << 2;
    QTest::newRow("useNavigation, equal") << QByteArray("useNavigation") << QVariant(true) << 0;
    QTest::newRow("useNavigation, other") << QByteArray("useNavigation") << QVariant(false) << 1;
    QTest::newRow("highlightControls, equal") << QByteArray("highlightControls") << QVariant::fromValue(QSet<qint32>()) << 0;
    QTest::newRow("highlightControls, other") << QByteArray("highlightControls") << QVariant::fromValue(QSet<qint32>{3}) << 1;
}

void tst_Dadod::setters()
{
    QFETCH(QByteArray, name);
    QFETCH(QVariant, value);
    QFETCH(int, announcements);
    const std::unique_ptr<E::Dadod> scene = sceneOf(nullptr);
    const QMetaProperty p = scene->metaObject()->property(scene->metaObject()->indexOfProperty(name));
    QSignalSpy spy(scene.get(), QByteArray("2" + p.notifySignal().methodSignature()).constData());
    QVERIFY(spy.isValid());
    // Written twice: the second write of a value that compares equal to itself is no change.
    QVERIFY(scene->setProperty(name, value));
    QVERIFY(scene->setProperty(name, value));
    QCOMPARE(spy.count(), announcements);
}

// The scale of the free area: the top or bottom inset, whichever is larger, taken twice off the
// height, against the free width.
void tst_Dadod::viewport_data()
{
    QTest::addColumn<QVector4D>("bounds");
    QTest::addColumn<float>("scale");
    QTest::addColumn<QRectF>("virtualView");
    QTest::newRow("the whole item") << QVector4D(0, 0, 1280, 0) << 1.0f << QRectF(0, 0, 1280, 1000);
    QTest::newRow("top 100, bottom 50") << QVector4D(0, 100, 1280, 50) << 0.8f << QRectF(0, 100, 1024, 800);
    QTest::newRow("bottom 150, top 20") << QVector4D(0, 20, 1280, 150) << 0.7f << QRectF(0, 150, 896, 700);
    QTest::newRow("narrower free width") << QVector4D(100, 100, 740, 50) << 0.5f << QRectF(100, 250, 640, 500);
}

void tst_Dadod::viewport()
{
    QFETCH(QVector4D, bounds);
    QFETCH(float, scale);
    QFETCH(QRectF, virtualView);
    const std::unique_ptr<E::Dadod> scene = sceneOf(nullptr);
    const float W = 1280.0f;
    const float H = 1000.0f;
    scene->setSize(QSizeF(qreal(W), qreal(H)));
    QSignalSpy bounded(scene.get(), &E::Dadod::innerBoundsChanged);
    QSignalSpy viewPort(scene.get(), &E::Dadod::viewPortChanged);
    QSignalSpy arr(scene.get(), &E::Dadod::arrChanged);
    scene->setInnerBounds(bounds);
    QCOMPARE(bounded.count(), 1);
    QCOMPARE(viewPort.count(), 1);
    QCOMPARE(arr.count(), 1);
    QCOMPARE(scene->innerBounds(), bounds);
    QCOMPARE(scene->virtualView(), virtualView);

    QMatrix4x4 perspective;
    perspective.perspective(45.0f, W / H, 10.0f, 90000.0f);
    if (scale == 1.0f && bounds.x() == 0.0f)
        QCOMPARE(scene->projMatrix(), perspective);
    // A point the plain perspective takes to p lands at (s (p.x + p.w x / W), s p.y, p.z, p.w).
    for (const QVector4D& v : {QVector4D(0, 0, -100, 1), QVector4D(30, -20, -500, 1), QVector4D(-400, 250, -3000, 1)}) {
        const QVector4D p = perspective * v;
        const QVector4D expected(scale * (p.x() + p.w() * bounds.x() / W), scale * p.y(), p.z(), p.w());
        const QVector4D actual = scene->projMatrix() * v;
        QVERIFY2((actual - expected).length() < 1e-3f * std::max(1.0f, expected.length()),
                 qPrintable(text(actual.toVector3D()) + QStringLiteral(" instead of ") + text(expected.toVector3D())));
    }
}

// An equal value still recomputes and announces everything and asks for a frame.
void tst_Dadod::equalBoundsAgain()
{
    QSignalSpy bounded(m_scene.get(), &E::Dadod::innerBoundsChanged);
    QSignalSpy viewPort(m_scene.get(), &E::Dadod::viewPortChanged);
    QSignalSpy arr(m_scene.get(), &E::Dadod::arrChanged);
    const QMatrix4x4 before = m_scene->projMatrix();
    m_scene->setInnerBounds(m_scene->innerBounds());
    QCOMPARE(bounded.count(), 1);
    QCOMPARE(viewPort.count(), 1);
    QCOMPARE(arr.count(), 1);
    QCOMPARE(m_scene->projMatrix(), before);
    QVERIFY(m_scene->repaintRequested());
}

void tst_Dadod::labelToScreen_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("device");
    QTest::addColumn<bool>("placed");
    QTest::newRow("on the eye's axis") << 10 << 2 << true;
    QTest::newRow("no label anchor") << 10 << 3 << false;
    QTest::newRow("no such control") << 10 << 42 << false;
    QTest::newRow("no such model") << 99 << 2 << false;
}

void tst_Dadod::labelToScreen()
{
    QFETCH(int, model);
    QFETCH(int, device);
    QFETCH(bool, placed);
    // The label of device 2 lies 500 in front of the eye; the planes are at 10 and 90000.
    const float n = 10.0f;
    const float f = 90000.0f;
    const float depth = (f + n) / (f - n) - 2.0f * f * n / ((f - n) * 500.0f);
    const QVector3D expected = placed ? QVector3D(kW / 2, kH / 2, depth) : QVector3D();
    COMPARE_NEAR(m_scene->labelToScreen(model, device), expected, 1e-3f);
    // Without a project nothing is anywhere.
    const std::unique_ptr<E::Dadod> empty = sceneOf(nullptr);
    QCOMPARE(empty->labelToScreen(model, device), QVector3D());
}

// Every labelled control's flag is recomputed from the current eye: the wall hides device 1's
// label, nothing hides device 2's, and the labels of a model the view does not place are hidden.
// One announcement per run, also without any label.
void tst_Dadod::labelVisibility()
{
    E::DadodControl* behind = m_scene->findControl(10, 1);
    E::DadodControl* before = m_scene->findControl(10, 2);
    E::DadodControl* unplaced = m_scene->findControl(20, 3);
    QVERIFY(behind && before && unplaced);
    QVERIFY(!m_scene->arrangement().models.contains(20));
    behind->setLabelVisible(true);
    before->setLabelVisible(false);
    unplaced->setLabelVisible(true);
    QSignalSpy spy(m_scene.get(), &E::Dadod::lvisChanged);
    m_scene->calcLVis();
    QCOMPARE(spy.count(), 1);
    QVERIFY(!behind->label().visible);
    QVERIFY(before->label().visible);
    QVERIFY(!unplaced->label().visible);
    QVERIFY(!m_scene->findControl(10, 3)->label().visible);

    const std::unique_ptr<E::Dadod> empty = sceneOf(nullptr);
    QSignalSpy none(empty.get(), &E::Dadod::lvisChanged);
    empty->calcLVis();
    QCOMPARE(none.count(), 1);
}

// On the stored view there is nothing to go back to; after any move the camera goes back.
void tst_Dadod::resetArrangement()
{
    QSignalSpy animated(m_scene.get(), &E::Dadod::animatedChanged);
    QVERIFY(!m_scene->resetArrangement());
    QVERIFY(!m_scene->animated());
    QCOMPARE(animated.count(), 0);

    Arrangement moved = m_scene->arrangement();
    moved.aspect.eye += QVector3D(0, 0, 100);
    m_scene->animatorSetArrangement(moved);
    QVERIFY(m_scene->resetArrangement());
    QVERIFY(m_scene->animated());
    QCOMPARE(animated.count(), 1);
    // Not while the camera moves.
    QVERIFY(!m_scene->resetArrangement());
    QVERIFY(stopped(*m_scene));
    QCOMPARE(animated.count(), 2);
    QCOMPARE(m_scene->arrangement().aspect, front().aspect);
    QVERIFY(!m_scene->resetArrangement());
}

// A view change that comes during a move is dropped; the next one applies.
void tst_Dadod::changeDuringMove()
{
    m_scene->boundToControl(10, 2, 'S');
    QVERIFY(m_scene->animated());
    const L::Entities::Aspect framed = m_scene->animator()->targetArrangement().aspect;
    QVERIFY(framed != front().aspect);
    rootUI()->nextArrangement();
    QCOMPARE(rootUI()->currentArr(), 1);
    QVERIFY(stopped(*m_scene));
    QCOMPARE(m_scene->arrangement().aspect, framed);

    rootUI()->nextArrangement();
    QCOMPARE(rootUI()->currentArr(), 0);
    QVERIFY(m_scene->animated());
    QVERIFY(stopped(*m_scene));
    QCOMPARE(m_scene->arrangement().aspect, front().aspect);
}

// The window's copy key puts the camera as text on the clipboard and says so.
void tst_Dadod::saveArrangement()
{
    Arrangement a = m_scene->arrangement();
    a.aspect = L::Entities::Aspect(QVector3D(100, 2.5f, 3000), QVector3D(0, 0, 0));
    m_scene->animatorSetArrangement(a);
    QGuiApplication::clipboard()->clear();
    QSignalSpy messages(rootUI(), &E::RootUIControl::showMessage);
    QTest::keyRelease(mainWindow(), Qt::Key_C, Qt::ControlModifier);
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("100/2.5/3000/0/0/0"));
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral("Аспект скопирован"));
    QCOMPARE(messages.at(0).at(1).value<QColor>(), QColor(Qt::white));
}

// The camera ends looking at the surface's centre, as far away along the line from the eye as
// makes the surface's radius fill half the field of view; the model's offset counts.
void tst_Dadod::boundToControl()
{
    Arrangement a = front();
    a.models[10].position = QVector3D(5, 0, 0);
    m_scene->animatorSetArrangement(a);
    m_scene->boundToControl(10, 2, 'S');
    QVERIFY(m_scene->animated());
    QVERIFY(stopped(*m_scene));
    const QVector3D target = QVector3D(15, 15, 15) + QVector3D(5, 0, 0);
    const float r = QVector3D(5, 5, 5).length();
    const QVector3D dir = (target - kFrontEye).normalized();
    COMPARE_NEAR(m_scene->arrangement().aspect.center, target, 1e-4f);
    COMPARE_NEAR(m_scene->arrangement().aspect.eye, target - dir * (r / 0.41421357f), 1e-3f);
    QCOMPARE(m_scene->arrangement().models.value(10).position, QVector3D(5, 0, 0));
}

void tst_Dadod::boundToNothing_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("device");
    QTest::addColumn<char>("signature");
    QTest::newRow("no such model") << 99 << 2 << 'S';
    QTest::newRow("no such control") << 10 << 42 << 'S';
    QTest::newRow("no surface of the signature") << 10 << 2 << 'Q';
    QTest::newRow("a surface without vertices") << 10 << 2 << 'E';
}

void tst_Dadod::boundToNothing()
{
    QFETCH(int, model);
    QFETCH(int, device);
    QFETCH(char, signature);
    QSignalSpy arr(m_scene.get(), &E::Dadod::arrChanged);
    m_scene->boundToControl(model, device, signature);
    QVERIFY(!m_scene->animated());
    QCOMPARE(arr.count(), 0);
    QCOMPARE(m_scene->arrangement().aspect, front().aspect);
}

// A location without views is attached with the camera where it was, and there is no view to go
// back to; an unknown location leads nowhere.
void tst_Dadod::locationWithoutViews()
{
    const L::Entities::Aspect before = m_scene->arrangement().aspect;
    QSignalSpy attached(m_scene.get(), &E::Dadod::curLocChanged);
    rootUI()->setCurrentLocId(2);
    QVERIFY(QTest::qWaitFor([&] { return attached.count() == 1 && !m_scene->animated(); }, 5000));
    QCOMPARE(m_scene->curLocId(), 2);
    QCOMPARE(m_scene->arrangement().aspect, before);
    QVERIFY(m_scene->findControl(10, 1)->presented());
    QVERIFY(!m_scene->findControl(10, 2)->presented());
    QVERIFY(!m_scene->resetArrangement());
    QVERIFY(!m_scene->animated());

    m_scene->animator()->changeLocation(999);
    QVERIFY(!m_scene->animated());
    QCOMPARE(m_scene->curLocId(), 2);
}

// The configurator's signal reaches the controls of a scene made while a configurator was
// current, and nothing of a scene made while none was.
void tst_Dadod::configuratorStates()
{
    L::ZirConfigurator* configurator = L::ZirConfigurator::m_current;
    QVERIFY(configurator);
    L::ZirConfigurator::m_current = nullptr;
    std::unique_ptr<E::Dadod> without = sceneOf(session()->project().data());
    L::ZirConfigurator::m_current = configurator;
    QVERIFY(without);

    configurator->setLogged(true);
    emit configurator->engineriesStateChanged(7);
    for (const auto& m : m_scene->models()) {
        for (const E::DadodControl* c : m->controls())
            QCOMPARE(c->workState(), E::WorkState::OtherManager);
    }
    for (const auto& m : without->models()) {
        for (const E::DadodControl* c : m->controls())
            QCOMPARE(c->workState(), E::WorkState::Normal);
    }
    configurator->setLogged(false);
    emit configurator->engineriesStateChanged(7);
    QCOMPARE(m_scene->findControl(1)->workState(), E::WorkState::Normal);
}

int main(int argc, char** argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    return BelvoSceneTest::runSceneTest(argc, argv, [] { return std::make_unique<tst_Dadod>(); });
}

#include "tst_dadod.moc"

// The camera animator on a real scene item with a small project: its durations, the easing and
// what each step puts on the scene, what its end tells the scene, moves started during a move,
// moves with nowhere to go, and the renderer's matrix stack. Moves are driven through the
// animation's own time, inside the real application object with the shell's stand-in host and its
// real root UI.
#include "ui/scene/support/RecordingControl.h"
#include "ui/scene/support/SceneProject.h"
#include "ui/shell/support/ShellHost.h"

#include "app/settings/CoreOptions.h"
#include "entities/core/project/ILocation.h"
#include "entities/core/project/Project.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/DadodPrivate.h"
#include "ui/scene/SceneQml.h"
#include "ui/scene/camera/DadodAnimator.h"
#include "ui/scene/render/MatrixStack.h"
#include "ui/scene/layers/DuvovodazControl.h"
#include "ui/scene/layers/ShadingAnimator.h"
#include "ui/scene/models/DadodModel.h"
#include "ui/shell/root/DuvovodazState.h"
#include "ui/shell/root/RootUIControl.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace E = Vesk::Orvel::Engine;
using BelvoShellTest::ShellHost;
using Vesk::Orvel::Logic::Entities::Arrangement;
using namespace BelvoSceneTest;

namespace {

const QVector3D kEyeA(0, -100, 50);
const QVector3D kEyeB(100, 0, 50);
const QVector3D kCentreB(0, 0, 10);
const QVector3D kEyeC(0, 100, 80);
const QVector3D kEyeD(-100, 0, 60);

// Location 1 with two views: A, where model 5 stands hidden at the origin and 6 shown; B, where 5
// stands shown at (10, 0, 0) and 6 is not listed. Its children: 2 with one view C, 3 without views,
// 4 with one view D that lists only 5.
std::unique_ptr<SceneProject> makeProject()
{
    auto p = std::make_unique<SceneProject>();
    p->enginery(1, "DimmingLight");
    p->model(model(5, {construction("#ffffff", {boxSubsurface({0, 0, 0}, {4, 4, 1})})}, {},
                   {enginerySurface(1, 'S', {boxSubsurface({1, 1, 1}, {2, 2, 2})})}));
    p->model(model(6, {construction("#808080", {boxSubsurface({0, 0, 0}, {4, 4, 1})})}));
    p->location(location(1, "Site",
                         {view("A", kEyeA, {0, 0, 0}, {placed(5, false), placed(6, true)}),
                          view("B", kEyeB, kCentreB, {placed(5, true, {10, 0, 0})})},
                         {locationModel(5, {transition(2, false), transition(3, false), transition(4, false)}, {device(1)}), locationModel(6, {})}));
    p->location(location(2, "North", {view("C", kEyeC, {0, 0, 0}, {placed(5, true), placed(6, true)})},
                         {locationModel(5, {}, {device(1)})}));
    p->location(location(3, "Empty", {}, {locationModel(6, {})}));
    p->location(location(4, "West", {view("D", kEyeD, {0, 0, 0}, {placed(5, true)})}, {locationModel(5, {}, {device(1)})}));
    p->build();
    return p;
}

QVector3D mix(const QVector3D& a, const QVector3D& b, float t)
{
    return a + (b - a) * t;
}

bool sameAt(const QVector3D& a, const QVector3D& b)
{
    return (a - b).length() < 1e-4f;
}

QString text(const QVector3D& v)
{
    return QStringLiteral("(%1, %2, %3)").arg(double(v.x())).arg(double(v.y())).arg(double(v.z()));
}

} // namespace

class tst_DadodAnimator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void durations_data();
    void durations();
    void steps_data();
    void steps();
    void modelOnlyInTarget();
    void endSignals_data();
    void endSignals();
    void sameCamera_data();
    void sameCamera();
    void firstLocation();
    void firstLocationOvertaken_data();
    void firstLocationOvertaken();
    void startDuringRun_data();
    void startDuringRun();
    void nothingToGo_data();
    void nothingToGo();
    void matrixStack_data();
    void matrixStack();
    void deletedMidMove();

private:
    std::unique_ptr<E::Dadod> newScene();
    // The scene's own hand-over of its (here empty) built list, then the project's models.
    void installModels();
    // Drives a running move to its end.
    void finish();
    Arrangement view(int locId, int index) const
    {
        return m_project->project()->location(locId)->arrangements()[size_t(index)];
    }
    E::DadodAnimator* animator() const { return m_scene->animator(); }
    E::DadodModel* sceneModel(int id) const
    {
        for (const auto& m : m_scene->models()) {
            if (m->id() == id)
                return m.get();
        }
        return nullptr;
    }

    ShellHost* m_host = ShellHost::instance();
    E::RootUIControl* m_root = nullptr;
    Vesk::Orvel::System::CoreOptions* m_options = Vesk::Orvel::GetCoreOptions();
    std::unique_ptr<SceneProject> m_project;
    std::unique_ptr<E::Dadod> m_scene;
};

void tst_DadodAnimator::initTestCase()
{
    QVERIFY(m_host);
    QVERIFY(m_options);
    m_root = m_host->rootUI();
    QVERIFY(m_root);
    E::registerSceneQmlTypes();
    setRecordingMakers(0, 70);
    m_project = makeProject();
}

void tst_DadodAnimator::cleanupTestCase()
{
    m_host->setProject(nullptr);
    m_project.reset();
    clearMakers(0, 70);
    m_options->setDadodAnimated(true);
}

std::unique_ptr<E::Dadod> tst_DadodAnimator::newScene()
{
    QQmlComponent component(m_host);
    component.setData("import Orvel 1.0\nDadod {}", QUrl());
    std::unique_ptr<E::Dadod> scene(qobject_cast<E::Dadod*>(component.create()));
    if (scene)
        QQmlEngine::setObjectOwnership(scene.get(), QQmlEngine::CppOwnership);
    else
        qWarning().noquote() << component.errorString();
    return scene;
}

void tst_DadodAnimator::installModels()
{
    QCoreApplication::sendPostedEvents(E::DadodPrivate::get(m_scene.get()), QEvent::MetaCall);
    E::DadodPrivate::get(m_scene.get())->setModels(m_project->sceneModels());
}

void tst_DadodAnimator::finish()
{
    if (animator()->running())
        animator()->setCurrentTime(animator()->duration());
}

void tst_DadodAnimator::init()
{
    // A scene on location 1 in view A, its models built, no move under way.
    m_options->setDadodAnimated(true);
    m_host->setProject(m_project->project());
    m_scene = newScene();
    QVERIFY(m_scene);
    m_scene->setProject(m_project->project());
    installModels();
    finish();
    QCOMPARE(m_scene->curLocId(), 1);
    QCOMPARE(int(m_scene->models().size()), 2);
    QVERIFY(m_scene->arrangement().aspect == view(1, 0).aspect);
    QVERIFY(!animator()->running());
}

void tst_DadodAnimator::cleanup()
{
    m_scene.reset();
}

void tst_DadodAnimator::durations_data()
{
    QTest::addColumn<bool>("option");     // "DadodAnimated"
    QTest::addColumn<bool>("disabled");   // disableAnimation()
    QTest::addColumn<int>("duration");

    QTest::newRow("animated") << true << false << 500;
    QTest::newRow("option off") << false << false << 1;
    QTest::newRow("disabled") << true << true << 1;
    QTest::newRow("both") << false << true << 1;
}

// Every move, also a 1 ms one, runs as an animation: the controls hidden at its start and shown
// at its end, running announced both ways, stopped() once.
void tst_DadodAnimator::durations()
{
    QFETCH(bool, option);
    QFETCH(bool, disabled);
    QFETCH(int, duration);

    m_options->setDadodAnimated(option);
    animator()->disableAnimation(disabled);
    QCOMPARE(animator()->duration(), duration);
    QCOMPARE(animator()->curveType(), QEasingCurve::InOutCubic);

    QList<float> controlsOpacity;
    connect(m_scene.get(), &E::Dadod::ctrlsOpacityChanged, this, [&] { controlsOpacity << m_scene->ctrlsOpacity(); });
    QSignalSpy running(animator(), &E::DadodAnimator::runningChanged);
    QSignalSpy stopped(animator(), &E::DadodAnimator::stopped);
    animator()->changeLocation(2);
    QVERIFY(animator()->running());
    QCOMPARE(m_scene->ctrlsOpacity(), 0.0f);
    if (duration == 1) {
        // The animation's own timer ends it.
        QVERIFY(stopped.wait(5000));
    } else {
        animator()->setCurrentTime(duration - 1);
        QVERIFY(animator()->running());
        QCOMPARE(stopped.count(), 0);
        animator()->setCurrentTime(duration);
    }
    QCOMPARE(stopped.count(), 1);
    QVERIFY(!animator()->running());
    QCOMPARE(running.count(), 2);
    QCOMPARE(controlsOpacity, (QList<float>{0.0f, 1.0f}));
    QCOMPARE(m_scene->curLocId(), 2);
    QVERIFY(m_scene->arrangement().aspect == view(2, 0).aspect);

    // The option is followed as it changes.
    m_options->setDadodAnimated(!option);
    QCOMPARE(animator()->duration(), !option && !disabled ? 500 : 1);
    animator()->disableAnimation(false);
    QCOMPARE(animator()->duration(), !option ? 500 : 1);
}

void tst_DadodAnimator::steps_data()
{
    QTest::addColumn<int>("time");
    QTest::addColumn<float>("progress");   // of the InOutCubic curve

    QTest::newRow("start") << 0 << 0.0f;
    QTest::newRow("quarter") << 125 << 0.0625f;
    QTest::newRow("half") << 250 << 0.5f;
    QTest::newRow("three quarters") << 375 << 0.9375f;
    QTest::newRow("end") << 500 << 1.0f;
}

// From view A to view B: the camera and the models of A eased along the curve, on the scene's
// arrangement and on its models; model 6, which only A lists, ends hidden at the origin.
void tst_DadodAnimator::steps()
{
    QFETCH(int, time);
    QFETCH(float, progress);

    QSignalSpy stopped(animator(), &E::DadodAnimator::stopped);
    animator()->setArrangement(view(1, 1), true);
    QVERIFY(animator()->running());
    QVERIFY(animator()->startArrangement().aspect == view(1, 0).aspect);
    animator()->setCurrentTime(time);

    const Arrangement& now = m_scene->arrangement();
    QVERIFY2(sameAt(now.aspect.eye, mix(kEyeA, kEyeB, progress)), qPrintable(text(now.aspect.eye)));
    QVERIFY2(sameAt(now.aspect.center, mix({}, kCentreB, progress)), qPrintable(text(now.aspect.center)));
    QCOMPARE(now.models.size(), 2);
    const QVector3D at5 = mix({}, QVector3D(10, 0, 0), progress);
    QVERIFY2(sameAt(now.models[5].position, at5), qPrintable(text(now.models[5].position)));
    QCOMPARE(now.models[5].visibility, progress);
    QVERIFY(sameAt(now.models[6].position, {}));
    QCOMPARE(now.models[6].visibility, 1.0f - progress);
    // The scene's models stand where the step puts them.
    QVERIFY2(sameAt(sceneModel(5)->position(), at5), qPrintable(text(sceneModel(5)->position())));
    QCOMPARE(sceneModel(5)->opacity(), progress);
    QCOMPARE(sceneModel(6)->opacity(), 1.0f - progress);

    const bool end = time == 500;
    QCOMPARE(animator()->running(), !end);
    QCOMPARE(stopped.count(), end ? 1 : 0);
    QCOMPARE(m_scene->ctrlsOpacity(), end ? 1.0f : 0.0f);
    if (end) {
        QVERIFY(now.aspect == view(1, 1).aspect);
        QCOMPARE(now.models[6].visibility, 0.0f);
        QCOMPARE(m_scene->curLocId(), 1);
    }
}

void tst_DadodAnimator::endSignals_data()
{
    QTest::addColumn<QString>("move");
    QTest::addColumn<bool>("arrChangedAtEnd");
    QTest::addColumn<int>("location");

    QTest::newRow("next view") << "next" << true << 1;
    QTest::newRow("set view") << "set" << false << 1;
    QTest::newRow("location") << "location" << false << 2;
}

// Every step applies an arrangement (and announces it); only a move to the location's next view
// announces the arrangement once more after its end's label pass.
void tst_DadodAnimator::endSignals()
{
    QFETCH(QString, move);
    QFETCH(bool, arrChangedAtEnd);
    QFETCH(int, location);

    QStringList seen;
    connect(m_scene.get(), &E::Dadod::arrChanged, this, [&] { seen << "arr"; });
    connect(m_scene.get(), &E::Dadod::lvisChanged, this, [&] { seen << "lvis"; });
    connect(m_scene.get(), &E::Dadod::curLocChanged, this, [&] { seen << "loc"; });
    connect(animator(), &E::DadodAnimator::stopped, this, [&] { seen << "stopped"; });
    if (move == "next")
        m_root->nextArrangement();   // through the scene, as the view button does
    else if (move == "set")
        animator()->setArrangement(view(1, 1), true);
    else
        animator()->changeLocation(uint(location));
    QVERIFY(animator()->running());
    animator()->setCurrentTime(250);
    animator()->setCurrentTime(500);

    QVERIFY(!seen.isEmpty() && seen.first() == "arr");
    const int lastLabels = seen.lastIndexOf("lvis");
    QVERIFY2(lastLabels > 0, qPrintable(seen.join(' ')));
    const QStringList tail = seen.mid(lastLabels + 1);
    const QStringList wanted = arrChangedAtEnd ? QStringList{"arr", "stopped"} : QStringList{"stopped"};
    QCOMPARE(tail, wanted);
    QCOMPARE(seen.count("loc"), location == 1 ? 0 : 1);
    QCOMPARE(m_scene->curLocId(), location);
    QVERIFY(m_scene->arrangement().aspect == view(location, location == 1 ? 1 : 0).aspect);
}

void tst_DadodAnimator::sameCamera_data()
{
    QTest::addColumn<bool>("sameCamera");
    QTest::addColumn<bool>("animated");

    QTest::newRow("same camera, animated") << true << true;
    QTest::newRow("same camera, at once") << true << false;
    QTest::newRow("other camera, at once") << false << false;
}

// An arrangement with the scene's camera is no move, whatever its models; one applied at once
// is no animation: neither starts, stops nor hides anything.
void tst_DadodAnimator::sameCamera()
{
    QFETCH(bool, sameCamera);
    QFETCH(bool, animated);

    Arrangement arr = m_scene->arrangement();
    arr.models.remove(6);
    arr.models[5] = {QVector3D(3, 3, 3), 1.0f};
    if (!sameCamera)
        arr.aspect.eye += QVector3D(1, 0, 0);
    const Arrangement before = m_scene->arrangement();
    QSignalSpy running(animator(), &E::DadodAnimator::runningChanged);
    QSignalSpy stopped(animator(), &E::DadodAnimator::stopped);
    QSignalSpy opacity(m_scene.get(), &E::Dadod::ctrlsOpacityChanged);
    animator()->setArrangement(arr, animated);

    QVERIFY(!animator()->running());
    QCOMPARE(running.count(), 0);
    QCOMPARE(stopped.count(), 0);
    QCOMPARE(opacity.count(), 0);
    const Arrangement& now = m_scene->arrangement();
    if (sameCamera) {
        QVERIFY(now.aspect == before.aspect);
        QCOMPARE(now.models.keys(), before.models.keys());
        QVERIFY(sameAt(now.models[5].position, {}));
        QCOMPARE(sceneModel(6)->opacity(), 1.0f);
    } else {
        QVERIFY(now.aspect == arr.aspect);
        QCOMPARE(now.models.keys(), QList<int>{5});
        QVERIFY(sameAt(sceneModel(5)->position(), QVector3D(3, 3, 3)));
        QCOMPARE(sceneModel(6)->opacity(), 0.0f);
    }
}

// The first location a scene shows: the move starts and ends on its first view, and the location
// is attached at the end.
// From view B back to view A: model 6, which only A lists, fades in at A's place for it.
void tst_DadodAnimator::modelOnlyInTarget()
{
    animator()->setArrangement(view(1, 1), false);
    QCOMPARE(sceneModel(6)->opacity(), 0.0f);
    animator()->setArrangement(view(1, 0), true);
    animator()->setCurrentTime(250);
    QCOMPARE(m_scene->arrangement().models[6].visibility, 0.5f);
    QCOMPARE(sceneModel(6)->opacity(), 0.5f);
    QVERIFY(sameAt(sceneModel(6)->position(), {}));
    animator()->setCurrentTime(500);
    QCOMPARE(sceneModel(6)->opacity(), 1.0f);
    QCOMPARE(sceneModel(5)->opacity(), 0.0f);
}

void tst_DadodAnimator::firstLocation()
{
    m_scene = newScene();
    QVERIFY(m_scene);
    QSignalSpy located(m_scene.get(), &E::Dadod::curLocChanged);
    QSignalSpy stopped(animator(), &E::DadodAnimator::stopped);
    m_scene->setProject(m_project->project());
    QVERIFY(animator()->running());
    installModels();
    QVERIFY(animator()->running());
    QCOMPARE(m_scene->curLocId(), -1);
    QVERIFY(animator()->startArrangement().aspect == view(1, 0).aspect);
    QVERIFY(animator()->targetArrangement().aspect == view(1, 0).aspect);
    QCOMPARE(animator()->startArrangement().models.keys(), animator()->targetArrangement().models.keys());

    animator()->setCurrentTime(250);
    QVERIFY(m_scene->arrangement().aspect == view(1, 0).aspect);
    QCOMPARE(m_scene->arrangement().models[5].visibility, 0.0f);
    QCOMPARE(m_scene->arrangement().models[6].visibility, 1.0f);
    QCOMPARE(sceneModel(6)->opacity(), 1.0f);
    QCOMPARE(located.count(), 0);

    animator()->setCurrentTime(500);
    QCOMPARE(stopped.count(), 1);
    QCOMPARE(located.count(), 1);
    QCOMPARE(m_scene->curLocId(), 1);
    QVERIFY(m_scene->arrangement().aspect == view(1, 0).aspect);
}

void tst_DadodAnimator::firstLocationOvertaken_data()
{
    QTest::addColumn<bool>("installedFirst");

    QTest::newRow("entered before the models are installed") << false;
    QTest::newRow("entered once they are") << true;
}

// Another location entered while the move to the first one is still under way, before the
// scene's models are installed or after: the camera arrives at that location's view, and a model
// only the first location's view shows ends hidden rather than drawn over the location entered.
void tst_DadodAnimator::firstLocationOvertaken()
{
    QFETCH(bool, installedFirst);

    m_scene = newScene();
    QVERIFY(m_scene);
    m_scene->setProject(m_project->project());
    if (installedFirst)
        installModels();
    QVERIFY(animator()->running());
    animator()->setCurrentTime(100);
    // The first move has put view A on the scene, model 6 shown.
    QCOMPARE(m_scene->curLocId(), -1);
    QCOMPARE(m_scene->arrangement().models.value(6).visibility, 1.0f);

    m_root->setCurrentLocId(4);
    if (!installedFirst)
        installModels();
    QVERIFY(animator()->running());
    finish();
    QCOMPARE(m_scene->curLocId(), 4);
    QVERIFY(m_scene->arrangement().aspect == view(4, 0).aspect);
    QCOMPARE(m_scene->arrangement().models.keys(), QList<int>{5});
    QCOMPARE(sceneModel(5)->opacity(), 1.0f);
    QCOMPARE(sceneModel(6)->opacity(), 0.0f);
    QVERIFY(sameAt(sceneModel(6)->position(), {}));
}

void tst_DadodAnimator::startDuringRun_data()
{
    QTest::addColumn<QString>("second");

    QTest::newRow("to a location") << "location";
    QTest::newRow("to a view") << "view";
}

// A move started 200 ms into another takes over from where the camera is, and ends when the first
// would have: the animation neither restarts nor stops in between.
void tst_DadodAnimator::startDuringRun()
{
    QFETCH(QString, second);

    QSignalSpy running(animator(), &E::DadodAnimator::runningChanged);
    QSignalSpy stopped(animator(), &E::DadodAnimator::stopped);
    animator()->setArrangement(view(1, 1), true);
    animator()->setCurrentTime(200);
    const Arrangement reached = m_scene->arrangement();
    QVERIFY(!(reached.aspect == view(1, 0).aspect) && !(reached.aspect == view(1, 1).aspect));

    Arrangement target = view(2, 0);
    if (second == "location") {
        animator()->changeLocation(2);
    } else {
        target.aspect.eye += QVector3D(0, 0, 5);
        animator()->setArrangement(target, true);
    }
    QVERIFY(animator()->running());
    QCOMPARE(animator()->currentTime(), 200);
    QCOMPARE(running.count(), 1);
    QVERIFY(animator()->startArrangement().aspect == reached.aspect);
    QVERIFY(animator()->targetArrangement().aspect == target.aspect);

    animator()->setCurrentTime(250);
    QVERIFY2(sameAt(m_scene->arrangement().aspect.eye, mix(reached.aspect.eye, target.aspect.eye, 0.5f)),
             qPrintable(text(m_scene->arrangement().aspect.eye)));
    animator()->setCurrentTime(500);
    QVERIFY(m_scene->arrangement().aspect == target.aspect);
    QCOMPARE(stopped.count(), 1);
    QCOMPARE(running.count(), 2);
    QCOMPARE(m_scene->curLocId(), second == "location" ? 2 : 1);
}

void tst_DadodAnimator::nothingToGo_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("action");

    QTest::newRow("unknown location") << "" << "location 99";
    QTest::newRow("next view, location without views") << "empty" << "next";
    QTest::newRow("reset, location without views") << "empty" << "reset";
    QTest::newRow("scene's reset, location without views") << "empty" << "scene reset";
    QTest::newRow("location, scene without project") << "no project" << "location 2";
    QTest::newRow("next view, root without project") << "root without project" << "next";
    QTest::newRow("reset, root without project") << "root without project" << "reset";
}

// A view or location that is not there: no move, nothing hidden or announced, the camera and the
// location stay. Location 3 itself, without views, is reached with the camera kept.
void tst_DadodAnimator::nothingToGo()
{
    QFETCH(QString, setup);
    QFETCH(QString, action);

    if (setup == "empty") {
        m_root->setCurrentLocId(3);
        QVERIFY(animator()->running());
        finish();
        QCOMPARE(m_scene->curLocId(), 3);
        QVERIFY(m_scene->arrangement().aspect == view(1, 0).aspect);
    } else if (setup == "no project") {
        m_scene->setProject(nullptr);
    } else if (setup == "root without project") {
        m_host->setProject(nullptr);
    }
    QVERIFY(!animator()->running());
    const Arrangement before = m_scene->arrangement();
    const int locId = m_scene->curLocId();

    QSignalSpy running(animator(), &E::DadodAnimator::runningChanged);
    QSignalSpy opacity(m_scene.get(), &E::Dadod::ctrlsOpacityChanged);
    QSignalSpy arrangement(m_scene.get(), &E::Dadod::arrChanged);
    if (action.startsWith("location "))
        animator()->changeLocation(action.section(' ', 1).toUInt());
    else if (action == "next")
        animator()->nextArrangement();
    else if (action == "reset")
        animator()->resetArrangement(true);
    else
        QVERIFY(!m_scene->resetArrangement());

    QVERIFY(!animator()->running());
    QCOMPARE(running.count(), 0);
    QCOMPARE(opacity.count(), 0);
    QCOMPARE(arrangement.count(), 0);
    QCOMPARE(m_scene->ctrlsOpacity(), 1.0f);
    QVERIFY(m_scene->arrangement().aspect == before.aspect);
    QCOMPARE(m_scene->curLocId(), locId);
}

void tst_DadodAnimator::matrixStack_data()
{
    QTest::addColumn<QStringList>("ops");
    QTest::addColumn<QMatrix4x4>("current");
    QTest::addColumn<bool>("empty");

    QMatrix4x4 nested;
    nested.translate(1, 0, 0);
    nested.scale(2);

    QTest::newRow("push, move, pop") << QStringList{"push", "translate", "pop"} << QMatrix4x4() << true;
    QTest::newRow("pop on empty") << QStringList{"translate", "pop"} << QMatrix4x4() << true;
    QTest::newRow("one pop too many") << QStringList{"scale", "push", "translate", "pop", "pop"} << QMatrix4x4() << true;
    QTest::newRow("nested") << QStringList{"shift", "push", "scale", "push", "rotate", "pop"} << nested << false;
}

void tst_DadodAnimator::matrixStack()
{
    QFETCH(QStringList, ops);
    QFETCH(QMatrix4x4, current);
    QFETCH(bool, empty);

    E::MatrixStack stack;
    QVERIFY(stack.empty());
    QCOMPARE(stack.current(), QMatrix4x4());
    for (const QString& op : ops) {
        if (op == "push")
            stack.push();
        else if (op == "pop")
            stack.pop();
        else if (op == "translate")
            stack.translate(QVector3D(1, 2, 3));
        else if (op == "shift")
            stack.translate(1, 0, 0);
        else if (op == "scale")
            stack.scale(2);
        else if (op == "rotate")
            stack.rotateZ(90);
    }
    QCOMPARE(stack.current(), current);
    QCOMPARE(stack.empty(), empty);
}

// The scene item goes in the middle of a camera move, a highlight fade and a layer's move: none
// of them steps into it afterwards (the sanitizer would see it), and nothing is announced.
void tst_DadodAnimator::deletedMidMove()
{
    m_scene->setHighlightControls({1});
    m_root->subgStates()[0]->setState(E::DuvovodazState::COLLAPSED);
    animator()->setArrangement(view(1, 1), true);
    QPointer<E::DadodAnimator> camera = animator();
    QPointer<E::ShadingAnimator> fade = m_scene->shadingAnimator();
    QPointer<E::DuvovodazControl> layer = m_scene->duvovodazControls()[0].get();
    QVERIFY(camera->running());
    QVERIFY(fade->state() == QAbstractAnimation::Running);
    QVERIFY(layer->moving());
    QSignalSpy stopped(camera.data(), &E::DadodAnimator::stopped);

    m_scene.reset();
    QVERIFY(!camera);
    QVERIFY(!fade);
    QVERIFY(!layer);
    // Long enough for every one of their timers to have fired.
    QTest::qWait(150);
    m_root->subgStates()[0]->setState(E::DuvovodazState::EXPANDED);
    QCOMPARE(stopped.count(), 0);
}

BELVO_SHELL_TEST_MAIN(tst_DadodAnimator)
#include "tst_dadodanimator.moc"

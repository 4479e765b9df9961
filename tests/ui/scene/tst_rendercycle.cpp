// The scene's render cycle on Qt Quick's basic loop, in the program's engine host with one test
// archive: which controls the polish step repaints for which rights, a hidden model neither
// polished nor copied, updates that draw nothing, the blink clock, continuous redraw, a control's
// validity across its sleep, the frame rate's window, the navigation surfaces' colours, a paint
// node made anew, the vignette after colour changes, and the developer grid over the scene.
#include "ui/scene/support/RecordingControl.h"
#include "ui/scene/support/SceneHost.h"
#include "ui/scene/support/SceneProject.h"
#include "ui/shell/support/Pixels.h"

#include "app/settings/CoreOptions.h"
#include "app/settings/SessionSettings.h"
#include "entities/core/project/ILocation.h"
#include "entities/core/project/Project.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/core/shells/EngineryShell.h"
#include "entities/lighting/LightLayouts.h"
#include "sync/session/INavoManager.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/DadodPrivate.h"
#include "ui/scene/FrameRate.h"
#include "ui/scene/controls/DadodControl.h"
#include "ui/scene/models/DadodModel.h"
#include "ui/scene/render/RenderGlobals.h"
#include "ui/scene/render/SGDadodFrame2D.h"
#include "ui/scene/render/SGModel.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/grid/OrvelUI.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinSettings.h"

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>

namespace E = Vesk::Orvel::Engine;
namespace L = Vesk::Orvel::Logic;
using BelvoShellTest::describe;
using BelvoShellTest::near;
using BelvoShellTest::over;
using L::Entities::Arrangement;
using Vesk::Orvel::Auth::AccessRights;
using Vesk::Orvel::GetCoreOptions;
using Vesk::Orvel::GetSessionSettings;
using namespace BelvoSceneTest;

namespace {

constexpr int kProjectId = 921;
constexpr int kW = 1280;
constexpr int kH = 800;
constexpr int kTolerance = 3;
// What the test writes into the frame before each synchronisation: a drawn update replaces it.
const QColor kNotDrawn(1, 2, 3, 4);

// A quad facing the front eye, in the plane y = y0.
QJsonObject wall(float halfWidth, float low, float high, float y0 = 0.0f)
{
    return quadSubsurface({-halfWidth, y0, low}, {halfWidth, y0, low}, {halfWidth, y0, high}, {-halfWidth, y0, high});
}

// A level quad, which the scene takes as flat.
QJsonObject floorAt(float x0, float x1, float y0, float y1, float z)
{
    return quadSubsurface({x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z});
}

// Model 10 (A): a wall, three navigation surfaces (flat to location 1, flat to 2, a box to 1)
// and devices 1 and 2. Model 20 (B): flat to 2 (a neighbour of location 1), flat to 3, a box to
// 3, and device 3. Model 30: device 4, placed by location 1's view but hidden. Every device is a
// dimming light: a device class whose validity follows its data points, which the test can take
// away and give back.
void describe(SceneProject& p)
{
    p.enginery(1, "DimmingLight").enginery(2, "DimmingLight").enginery(3, "DimmingLight").enginery(4, "DimmingLight");
    p.model(model(10, {construction("#c08040", {wall(300, -200, 200)})},
                  {navigation(1, {floorAt(-100, 100, -100, 100, -300)}),
                   navigation(2, {floorAt(150, 250, -100, 100, -300)}),
                   navigation(1, {boxSubsurface({-250, -100, -300}, {-150, 100, -250})})},
                  {enginerySurface(1, 'S', {boxSubsurface({-250, -60, 100}, {-200, -10, 150})}),
                   enginerySurface(2, 'S', {boxSubsurface({200, -60, 100}, {250, -10, 150})})}));
    p.model(model(20, {},
                  {navigation(2, {floorAt(400, 500, -100, 100, -300)}),
                   navigation(3, {floorAt(520, 600, -100, 100, -300)}),
                   navigation(3, {boxSubsurface({400, -100, 250}, {500, 100, 300})})},
                  {enginerySurface(3, 'S', {boxSubsurface({400, -60, 0}, {450, -10, 50})})}));
    p.model(model(30, {construction("#4080c0", {wall(50, -50, 50, -100)})}, {},
                  {enginerySurface(4, 'S', {boxSubsurface({-20, -150, -20}, {20, -110, 20})})}));
    const QJsonArray front{view("front", {0, -1000, 0}, {0, 0, 0}, {placed(10), placed(20), placed(30, false)})};
    p.location(location(1, "Hall", front,
                        {locationModel(10, {transition(2, false)}, {device(1), device(2)}),
                         locationModel(20, {transition(2, true)}, {device(3)}),
                         locationModel(30, {}, {device(4)})}));
    p.location(location(2, "Wing", {view("wing", {0, -1000, 0}, {0, 0, 0}, {placed(10), placed(20)})},
                        {locationModel(10, {}, {device(1)})}));
}

using Row = L::Entities::LightLayout::DimmingLight;

void setValid(E::DadodControl* c, bool on)
{
    c->entity()->setValid(Row::onState, on);
    c->entity()->setValid(Row::levelState, on);
}

// Counts the window's synchronisations and those in which the scene drew: the test marks the
// frame before each one, and a drawn update hands the frame its colours.
class FrameWatch : public QObject
{
public:
    FrameWatch(QQuickWindow* window, E::Dadod* scene)
        : m_scene(scene)
    {
        connect(window, &QQuickWindow::beforeSynchronizing, this, [this] {
            if (E::SGDadodFrame2D* f = frame())
                f->backgroundColor = kNotDrawn;
        }, Qt::DirectConnection);
        connect(window, &QQuickWindow::afterSynchronizing, this, [this] {
            ++syncs;
            E::SGDadodFrame2D* f = frame();
            if (f && (f != m_last || f->backgroundColor != kNotDrawn))
                ++drawn;
            m_last = f;
            if (QOpenGLContext* context = QOpenGLContext::currentContext()) {
                GLint most = -1;
                context->extraFunctions()->glGetIntegerv(GL_MAX_SAMPLES, &most);
                maxSamples = int(most);
            }
        }, Qt::DirectConnection);
    }

    E::SGDadodFrame2D* frame() const { return E::DadodPrivate::get(m_scene)->frame(); }

    int syncs = 0;
    int drawn = 0;
    int maxSamples = -1;

private:
    E::Dadod* m_scene;
    E::SGDadodFrame2D* m_last = nullptr;
};

bool sameView(const Arrangement& a, const Arrangement& b)
{
    if (!(a.aspect == b.aspect) || a.models.keys() != b.models.keys())
        return false;
    for (auto it = a.models.cbegin(); it != a.models.cend(); ++it) {
        const L::Entities::ModelInfo& other = b.models[it.key()];
        if (it->position != other.position || it->visibility != other.visibility)
            return false;
    }
    return true;
}

QColor pixel(const QImage& image, int x, int y)
{
    return QColor(image.pixel(x, y));
}

// The vignette's alpha at the centre of a window pixel (clip space 0 at the centre).
float vignetteAlpha(int x, int y, int w, int h, const QVector3D& range)
{
    const float cx = (float(x) + 0.5f) / float(w) * 2.0f - 1.0f;
    const float cy = 1.0f - (float(y) + 0.5f) / float(h) * 2.0f;
    const float r = std::clamp((std::sqrt(cx * cx + cy * cy) - range.x()) / range.y(), 0.0f, 1.0f);
    return std::pow(r, 1.5f);
}

} // namespace

class tst_RenderCycle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void polish_data();
    void polish();
    void hiddenModel();
    void idleDrawsNothing();
    void blinkClock();
    void continuousRedraw_data();
    void continuousRedraw();
    void validityAcrossSleep();
    void clockedColours();
    void frameRate_data();
    void frameRate();
    void navigationColours_data();
    void navigationColours();
    void newNode();
    void vignette();
    void developerGrid();

private:
    E::DadodControl* control(int devId) const { return m_scene->findControl(devId); }
    RecordingControl* recording(int devId) const { return qobject_cast<RecordingControl*>(control(devId)); }
    size_t modelIndex(int modelId) const;
    E::SG::Control& snapshotOf(int modelId, int devId) const;
    // Waits until the scene asks for no more frames and the last request was drawn.
    bool settle();
    // Waits for that many more drawn updates.
    bool drawnMore(int n);
    // Has the item update once and waits for that synchronisation.
    bool forcedUpdate();
    QImage grab();

    SceneProject m_records;
    std::unique_ptr<E::Dadod> m_scene;
    std::unique_ptr<FrameWatch> m_watch;
    QString m_skin;
};

void tst_RenderCycle::initTestCase()
{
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
    m_watch = std::make_unique<FrameWatch>(mainWindow(), m_scene.get());
    m_scene->setProject(session()->project().data());
    QVERIFY(QTest::qWaitFor([&] { return m_scene->models().size() == 3 && m_scene->curLocId() == 1 && !m_scene->animated(); },
                            10000));
    for (int dev = 1; dev <= 4; ++dev) {
        QVERIFY(recording(dev));
        setRights(control(dev), -1);
        QCOMPARE(int(control(dev)->entity()->relAccessRights()), int(AccessRights::Editor));
    }
    // The file source's gateway reports every light's state at the start; the lights take it
    // (valid, and announced) when the change window it opened closes. Only then is the scene
    // quiet: an announcement during a case would repaint its control.
    QVERIFY(QTest::qWaitFor([&] { return control(1)->valid() && control(2)->valid() && control(3)->valid()
                                         && control(4)->valid(); },
                            10000));
    QVERIFY(settle());
    QVERIFY(m_watch->frame());
    QVERIFY(m_watch->maxSamples >= 1);
    m_skin = GetCoreOptions()->skin();
}

void tst_RenderCycle::cleanupTestCase()
{
    m_watch.reset();
    m_scene.reset();
    clearMakers(0, 70);
}

// Every case starts in location 1 at its view, with every device valid and editable, the scene
// idle.
void tst_RenderCycle::init()
{
    if (rootUI()->currentLocId() != 1) {
        rootUI()->setCurrentLocId(1);
        QVERIFY(QTest::qWaitFor([&] { return m_scene->curLocId() == 1 && !m_scene->animated(); }, 5000));
    }
    const Arrangement front = session()->project()->location(1)->arrangements().front();
    if (!sameView(m_scene->arrangement(), front))
        m_scene->animatorSetArrangement(front);
    QVERIFY(settle());
    for (int dev = 1; dev <= 4; ++dev)
        recording(dev)->calls.clear();
}

// What a case changed goes back, also after a failure.
void tst_RenderCycle::cleanup()
{
    GetCoreOptions()->setDevMode(false);
    if (GetCoreOptions()->skin() != m_skin)
        GetCoreOptions()->setSkin(m_skin);
    if (m_scene->virtualView() != QRectF(0, 0, kW, kH))
        m_scene->setInnerBounds(QVector4D(0, 0, kW, 0));
    // Only what differs, so that a case that changed nothing costs no frame.
    for (int dev = 1; dev <= 4; ++dev) {
        E::DadodControl* c = control(dev);
        if (c->animated())
            c->setAnimated(false);
        setValid(c, true);
        setRights(c, -1);
        if (m_scene->curLocId() == 1 && !c->presented())
            c->setPresented(true);
    }
    QVERIFY(settle());
}

size_t tst_RenderCycle::modelIndex(int modelId) const
{
    const E::DadodModels& models = m_scene->models();
    for (size_t k = 0; k < models.size(); ++k) {
        if (models[k]->id() == modelId)
            return k;
    }
    qFatal("no model %d", modelId);
}

E::SG::Control& tst_RenderCycle::snapshotOf(int modelId, int devId) const
{
    const size_t k = modelIndex(modelId);
    const std::vector<E::DadodControl*>& controls = m_scene->models()[k]->controls();
    const auto at = std::find(controls.cbegin(), controls.cend(), control(devId));
    return m_watch->frame()->snapshots()[k]->controls[size_t(at - controls.cbegin())];
}

bool tst_RenderCycle::settle()
{
    return QTest::qWaitFor([&] { return !m_scene->repaintRequested() && !m_scene->modelsDirty && !m_scene->navDirty
                                        && !m_scene->positionsDirty; },
                           10000);
}

bool tst_RenderCycle::drawnMore(int n)
{
    const int target = m_watch->drawn + n;
    return QTest::qWaitFor([&] { return m_watch->drawn >= target; }, 10000);
}

bool tst_RenderCycle::forcedUpdate()
{
    const int target = m_watch->syncs + 1;
    m_scene->update();
    return QTest::qWaitFor([&] { return m_watch->syncs >= target; }, 10000);
}

QImage tst_RenderCycle::grab()
{
    return mainWindow()->grabWindow();
}

// A presented control of a shown model repaints for the user's right when it is changed, needs
// its surfaces synchronised, is animated or has no valid data; the changed mark goes in any case
// (also for a right no repaint belongs to). Anything else is left alone.
void tst_RenderCycle::polish_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("rights");
    QTest::addColumn<QString>("call");
    QTest::addColumn<bool>("changedAfter");
    QTest::newRow("changed, None") << "changed" << 0 << "none" << false;
    QTest::newRow("changed, LimitedDetails") << "changed" << 1 << "limited" << false;
    QTest::newRow("changed, Reviewer") << "changed" << 2 << "reviewer" << false;
    QTest::newRow("changed, Editor") << "changed" << 3 << "editor" << false;
    QTest::newRow("changed, right 4") << "changed" << 4 << "" << false;
    QTest::newRow("surfaces to sync") << "syncSurfaces" << 3 << "editor" << false;
    QTest::newRow("animated") << "animated" << 2 << "reviewer" << false;
    QTest::newRow("invalid") << "invalid" << 1 << "limited" << false;
    QTest::newRow("animated, right 4") << "animated" << 4 << "" << false;
    QTest::newRow("nothing to do") << "clean" << 3 << "" << false;
    QTest::newRow("changed, not presented") << "hidden" << 3 << "" << true;
}

void tst_RenderCycle::polish()
{
    QFETCH(QString, state);
    QFETCH(int, rights);
    QFETCH(QString, call);
    QFETCH(bool, changedAfter);
    E::DadodControl* c = control(1);
    RecordingControl* r = recording(1);
    setRights(c, rights);
    QCOMPARE(int(c->entity()->relAccessRights()), rights);
    QVERIFY(settle());
    QVERIFY(!c->changed());
    r->calls.clear();

    if (state == QLatin1String("changed")) {
        c->setChanged();
    } else if (state == QLatin1String("syncSurfaces")) {
        c->setSyncSurfaces(true);
        c->clearChanged();
    } else if (state == QLatin1String("animated")) {
        c->setAnimated(true);
        c->clearChanged();
    } else if (state == QLatin1String("invalid")) {
        setValid(c, false);
        QVERIFY(!c->valid());
        c->clearChanged();
    } else if (state == QLatin1String("clean")) {
        m_scene->repaint();
    } else if (state == QLatin1String("hidden")) {
        c->setPresented(false);
    }
    QVERIFY(m_scene->repaintRequested());
    QVERIFY(drawnMore(1));
    if (call.isEmpty()) {
        QCOMPARE(r->calls, QStringList());
    } else {
        // The base's Reviewer look is its Editor one, which the recording control records too.
        QStringList calls = r->calls;
        if (call == QLatin1String("reviewer"))
            calls.removeAll(QStringLiteral("editor"));
        QVERIFY2(!calls.isEmpty() && calls.count(call) == calls.size(), qPrintable(r->calls.join(QLatin1Char(','))));
    }
    QCOMPARE(c->changed(), changedAfter);
    // Nothing else of the model was repainted.
    QCOMPARE(recording(2)->calls, QStringList());
}

// A model at opacity 0 is skipped by the polish step and by the copy into the render side: its
// control keeps its mark and its render copy its old state until the model shows.
void tst_RenderCycle::hiddenModel()
{
    E::DadodControl* c = control(4);
    QVERIFY(c->presented());
    QCOMPARE(m_scene->models()[modelIndex(30)]->opacity(), 0.0f);
    const QVector3D before = snapshotOf(30, 4).offset;
    c->setOffset(5, 6, 7);
    QVERIFY(c->changed());
    QVERIFY(drawnMore(1));
    QVERIFY(settle());
    QCOMPARE(recording(4)->calls, QStringList());
    QVERIFY(c->changed());
    QCOMPARE(snapshotOf(30, 4).offset, before);

    Arrangement shown = session()->project()->location(1)->arrangements().front();
    shown.models[30].visibility = 1.0f;
    m_scene->animatorSetArrangement(shown);
    QVERIFY(drawnMore(1));
    QVERIFY(settle());
    QCOMPARE(recording(4)->calls, QStringList{"editor"});
    QVERIFY(!c->changed());
    QCOMPARE(snapshotOf(30, 4).offset, QVector3D(5, 6, 7));
    QCOMPARE(m_watch->frame()->snapshots()[modelIndex(30)]->opacity, 1.0f);
    c->setOffset(0, 0, 0);
}

// An update without a repaint request or a flag copies and draws nothing and leaves the blink
// clock alone; the scene asks for no frame of its own.
void tst_RenderCycle::idleDrawsNothing()
{
    E::DadodControl* c = control(1);
    const QColor copied = snapshotOf(10, 1).billBoardColor;
    // Not a change of the control's own: nothing marks it.
    c->setBillBoardColor(QColor(10, 200, 30));
    E::blinkTimer = -1;
    const int drawn = m_watch->drawn;
    for (int n = 0; n < 3; ++n)
        QVERIFY(forcedUpdate());
    QCOMPARE(m_watch->drawn, drawn);
    QCOMPARE(E::blinkTimer, qint64(-1));
    QCOMPARE(snapshotOf(10, 1).billBoardColor, copied);
    QVERIFY(!m_scene->repaintRequested());

    // The next request copies it.
    m_scene->repaint();
    QVERIFY(drawnMore(1));
    QCOMPARE(snapshotOf(10, 1).billBoardColor, QColor(10, 200, 30));
    c->setBillBoardColor(QColor());
    QVERIFY(settle());
}

// Each drawn update publishes the blink clock's time, between what it showed before and after.
void tst_RenderCycle::blinkClock()
{
    const QElapsedTimer& clock = E::DadodPrivate::get(m_scene.get())->blinkClock;
    for (int n = 0; n < 2; ++n) {
        E::blinkTimer = -1;
        const qint64 before = clock.elapsed();
        m_scene->repaint();
        QVERIFY(drawnMore(1));
        const qint64 after = clock.elapsed();
        QVERIFY2(E::blinkTimer >= before && E::blinkTimer <= after,
                 qPrintable(QStringLiteral("%1 not in [%2, %3]").arg(E::blinkTimer).arg(before).arg(after)));
    }
}

// A presented control of a shown model that is animated or has no valid data keeps the scene
// drawing; once it is valid and still, the next drawn update ends it. A hidden model's control
// or one not presented keeps nothing going.
void tst_RenderCycle::continuousRedraw_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("keepsDrawing");
    QTest::newRow("animated") << 1 << "animated" << true;
    QTest::newRow("invalid") << 1 << "invalid" << true;
    QTest::newRow("animated, in a hidden model") << 4 << "animated" << false;
    QTest::newRow("invalid, in a hidden model") << 4 << "invalid" << false;
    QTest::newRow("animated, not presented") << 2 << "animated, not presented" << false;
}

void tst_RenderCycle::continuousRedraw()
{
    QFETCH(int, device);
    QFETCH(QString, state);
    QFETCH(bool, keepsDrawing);
    E::DadodControl* c = control(device);
    if (state.endsWith(QLatin1String("not presented")))
        c->setPresented(false);
    if (state.startsWith(QLatin1String("animated")))
        c->setAnimated(true);
    else
        setValid(c, false);
    QVERIFY(drawnMore(1));

    if (keepsDrawing) {
        // Every drawn update asks for the next one.
        QVERIFY(drawnMore(3));
        QVERIFY(m_scene->repaintRequested());
        c->setAnimated(false);
        setValid(c, true);
        QVERIFY(settle());
    } else {
        QVERIFY(settle());
    }
    // Stopped: the next update draws nothing.
    const int drawn = m_watch->drawn;
    QVERIFY(forcedUpdate());
    QCOMPARE(m_watch->drawn, drawn);
    QVERIFY(!m_scene->repaintRequested());

}

// A shown control answers its validity from what its device announced; one whose device lost
// its data while the control slept (its location hidden) answers the new validity once shown
// again, and keeps the scene repainting it as invalid.
void tst_RenderCycle::validityAcrossSleep()
{
    E::DadodControl* c = control(2);
    rootUI()->setCurrentLocId(2);
    QTRY_VERIFY(m_scene->curLocId() == 2 && !m_scene->animated());
    QVERIFY(!c->presented());
    QVERIFY(c->valid());
    setValid(c, false);
    QVERIFY(!c->valid());

    rootUI()->setCurrentLocId(1);
    QTRY_VERIFY(m_scene->curLocId() == 1 && !m_scene->animated());
    QVERIFY(c->presented());
    QVERIFY(!c->valid());
    recording(2)->calls.clear();
    QVERIFY(drawnMore(2));
    QVERIFY(!recording(2)->calls.isEmpty());
    setValid(c, true);
    QVERIFY(c->valid());
    QVERIFY(settle());
}

// An invalid or animated control whose repaint leaves a colour moving with the clock is painted
// once: later frames move the colour on from the copy, at each frame's blink time, without a
// repaint or a copy, and still keep the scene drawing. The next repaint starts from still waves,
// so one that paints none falls back to a repaint per frame.
void tst_RenderCycle::clockedColours()
{
    E::DadodControl* c = control(1);
    RecordingControl* r = recording(1);
    QVERIFY(settle());
    const E::ColourWave wave = E::ColourWave::fadeIn(QColor(200, 20, 20), 1500);
    r->wave = wave;
    for (const bool animated : {false, true}) {
        if (animated)
            c->setAnimated(true);
        else
            setValid(c, false);
        QVERIFY(drawnMore(1));
        QVERIFY(c->clocked());
        r->calls.clear();
        QVERIFY(drawnMore(3));
        QCOMPARE(r->calls, QStringList());
        QVERIFY(m_scene->repaintRequested());
        const E::SG::Surface& copy = snapshotOf(10, 1).surfaces.front();
        QCOMPARE(copy.edgeWave, wave);
        for (const qint64 t : {qint64(0), qint64(375), qint64(1499), qint64(-10)})
            QCOMPARE(copy.edgeAt(t), E::withAlphaTimes(wave.at(t), snapshotOf(10, 1).opacity));

        r->wave = E::ColourWave();
        c->setChanged();
        QVERIFY(drawnMore(1));
        QVERIFY(!c->clocked());
        QCOMPARE(c->surfaces().front().edgeWave, E::ColourWave());
        r->calls.clear();
        QVERIFY(drawnMore(2));
        QVERIFY2(r->calls.size() >= 2, qPrintable(r->calls.join(QLatin1Char(','))));
        QCOMPARE(snapshotOf(10, 1).surfaces.front().edgeWave, E::ColourWave());
        c->setAnimated(false);
        setValid(c, true);
        QVERIFY(settle());
        r->wave = wave;
    }
    r->wave = E::ColourWave();
    c->setChanged();
    QVERIFY(settle());
}

// Updates are counted whether they drew or not; the rate is given, and the window restarted,
// once the window has lasted more than 200 ms.
void tst_RenderCycle::frameRate_data()
{
    QTest::addColumn<QVector<qint64>>("elapsed");
    QTest::addColumn<QVector<int>>("rates");
    QTest::newRow("ten updates closing at 250 ms")
        << QVector<qint64>{20, 40, 60, 80, 100, 120, 140, 160, 200, 250} << QVector<int>{-1, -1, -1, -1, -1, -1, -1, -1, -1, 40};
    QTest::newRow("200 ms does not close")
        << QVector<qint64>{100, 200, 201} << QVector<int>{-1, -1, 14};
    QTest::newRow("the next window counts afresh")
        << QVector<qint64>{300, 50, 150, 210} << QVector<int>{3, -1, -1, 14};
    QTest::newRow("one long update") << QVector<qint64>{5000} << QVector<int>{0};
}

void tst_RenderCycle::frameRate()
{
    QFETCH(QVector<qint64>, elapsed);
    QFETCH(QVector<int>, rates);
    E::FrameRate rate;
    QVector<int> got;
    for (qint64 ms : elapsed)
        got << rate.update(ms);
    QCOMPARE(got, rates);
}

// Location 1 lies on model A's first (flat) surface: in A only that one is shown. Model B has
// none of location 1, so its flat surfaces show unless they lead to a neighbour. In location 2
// model B holds a surface of it, and model A its flat one.
void tst_RenderCycle::navigationColours_data()
{
    QTest::addColumn<int>("locId");
    QTest::addColumn<QVector<int>>("alphasA");
    QTest::addColumn<QVector<int>>("alphasB");
    QTest::newRow("location 1") << 1 << QVector<int>{255, 0, 0} << QVector<int>{0, 255, 0};
    QTest::newRow("location 2") << 2 << QVector<int>{0, 255, 0} << QVector<int>{255, 0, 0};
}

void tst_RenderCycle::navigationColours()
{
    QFETCH(int, locId);
    QFETCH(QVector<int>, alphasA);
    QFETCH(QVector<int>, alphasB);
    if (locId != 1) {
        rootUI()->setCurrentLocId(locId);
        QVERIFY(QTest::qWaitFor([&] { return m_scene->curLocId() == locId && !m_scene->animated(); }, 5000));
        QVERIFY(settle());
    }
    const QColor base = E::skinSettings()->navSurface();
    const auto alphas = [&](int modelId) {
        QVector<int> out;
        for (const E::SG::Surface& s : m_watch->frame()->snapshots()[modelIndex(modelId)]->navigations)
            out << s.fillColor.alpha();
        return out;
    };
    QCOMPARE(alphas(10), alphasA);
    QCOMPARE(alphas(20), alphasB);
    for (int m : {10, 20}) {
        for (const E::SG::Surface& s : m_watch->frame()->snapshots()[modelIndex(m)]->navigations)
            QCOMPARE(s.fillColor.rgb(), base.rgb());
    }
}

// The scene graph makes the paint node anew when the item comes into a window: here a window
// of its own whose scene graph is not kept, then, after that window and its scene graph are gone,
// the main window again. Each new node reports the driver's sample limit again, is filled with
// every model, place and navigation colour, and draws the picture the scene drew before. (The
// basic loop drops no node when a window hides; the threaded loop's test hides one.)
void tst_RenderCycle::newNode()
{
    const QImage before = grab();
    const QPoint centre(kW / 2, kH / 2);
    QVERIFY(!near(pixel(before, centre.x(), centre.y()), E::skinSettings()->application().background, kTolerance));
    const int most = m_watch->maxSamples;
    Vesk::Orvel::System::SessionSettings* settings = GetSessionSettings();
    QCOMPARE(settings->antialiasingMaxSamples(), most);

    const auto checkNewNode = [&](E::SGDadodFrame2D* old, QQuickWindow* window) {
        QVERIFY(QTest::qWaitFor([&] { return m_watch->frame() && m_watch->frame() != old; }, 10000));
        QVERIFY(settle());
        QCOMPARE(settings->antialiasingMaxSamples(), most);
        const auto& snapshots = m_watch->frame()->snapshots();
        QCOMPARE(snapshots.size(), m_scene->models().size());
        for (size_t k = 0; k < snapshots.size(); ++k) {
            QCOMPARE(snapshots[k]->opacity, m_scene->models()[k]->opacity());
            QCOMPARE(snapshots[k]->position, m_scene->models()[k]->position());
        }
        QCOMPARE(snapshots[modelIndex(10)]->navigations.front().fillColor.alpha(), 255);
        const QImage after = window->grabWindow();
        QCOMPARE(after.size(), before.size());
        for (const QPoint& p : {centre, QPoint(0, 0), QPoint(kW / 4, kH / 3), QPoint(kW / 2, kH * 5 / 8)}) {
            QVERIFY2(near(pixel(after, p.x(), p.y()), pixel(before, p.x(), p.y()), kTolerance),
                     qPrintable(describe(pixel(after, p.x(), p.y()), pixel(before, p.x(), p.y()))));
        }
    };

    auto own = std::make_unique<QQuickWindow>();
    own->setPersistentSceneGraph(false);
    own->setPersistentOpenGLContext(false);
    own->resize(kW, kH);
    own->show();
    QVERIFY(QTest::qWaitForWindowExposed(own.get()));
    FrameWatch ownWatch(own.get(), m_scene.get());
    E::SGDadodFrame2D* old = m_watch->frame();
    settings->setAntialiasingMaxSamples(most + 7);
    m_scene->setParentItem(own->contentItem());
    checkNewNode(old, own.get());
    if (QTest::currentTestFailed())
        return;
    // Hidden and shown again, it still draws.
    own->hide();
    own->show();
    QVERIFY(QTest::qWaitForWindowExposed(own.get()));
    m_scene->repaint();
    QVERIFY(settle());
    QVERIFY(near(pixel(own->grabWindow(), centre.x(), centre.y()), pixel(before, centre.x(), centre.y()), kTolerance));

    // The window goes with the scene in it.
    old = m_watch->frame();
    settings->setAntialiasingMaxSamples(most + 7);
    own.reset();
    QVERIFY(!m_scene->parentItem());
    QVERIFY(!E::DadodPrivate::get(m_scene.get())->frame());
    m_scene->setParentItem(rootUI());
    checkNewNode(old, mainWindow());
}

// The vignette ends at the colour last set: after a skin change, after a colour animation as
// the main window runs on it, and after two changes within one turn of the event loop. The
// window's corner lies where the vignette is opaque.
void tst_RenderCycle::vignette()
{
    QCOMPARE(vignetteAlpha(0, 0, kW, kH, m_scene->vigettingRange()), 1.0f);
    const QColor first = E::skinSettings()->application().vignette;
    QCOMPARE(m_scene->vigettingColor(), first);
    const auto corner = [&] { return pixel(grab(), 0, 0); };
    QVERIFY2(near(corner(), first, kTolerance), qPrintable(describe(corner(), first)));

    QSignalSpy skinChanged(host(), &E::VeskView::skinChanged);
    GetCoreOptions()->setSkin(QStringLiteral("Light"));
    QTRY_COMPARE(skinChanged.count(), 1);
    const QColor light = E::skinSettings()->application().vignette;
    QVERIFY(light != first);
    QCOMPARE(m_scene->vigettingColor(), light);
    QVERIFY(settle());
    QVERIFY2(near(corner(), light, kTolerance), qPrintable(describe(corner(), light)));

    QQmlComponent component(host());
    component.setData("import QtQuick 2.15\nColorAnimation { property: \"vigettingColor\"; duration: 150 }\n",
                      QUrl(QStringLiteral("qrc:/rendercycle/Fade.qml")));
    std::unique_ptr<QObject> fade(component.create());
    QVERIFY2(fade, qPrintable(component.errorString()));
    fade->setProperty("target", QVariant::fromValue<QObject*>(m_scene.get()));
    fade->setProperty("from", light);
    fade->setProperty("to", first);
    QVERIFY(QMetaObject::invokeMethod(fade.get(), "start"));
    QTRY_VERIFY_WITH_TIMEOUT(!fade->property("running").toBool(), 10000);
    QCOMPARE(m_scene->vigettingColor(), first);
    QVERIFY(settle());
    QVERIFY2(near(corner(), first, kTolerance), qPrintable(describe(corner(), first)));

    m_scene->setVigettingColor(QColor(200, 30, 30));
    m_scene->setVigettingColor(QColor(30, 30, 200));
    QVERIFY(settle());
    QVERIFY2(near(corner(), QColor(30, 30, 200), kTolerance), qPrintable(describe(corner(), QColor(30, 30, 200))));

    GetCoreOptions()->setSkin(m_skin);
    QTRY_COMPARE(skinChanged.count(), 2);
    QCOMPARE(m_scene->vigettingColor(), first);
    QVERIFY(settle());
}

// In developer mode the screen grid's cell corners show in blue at half alpha over the scene
// and the view rectangle's sides in red; out of it, the scene alone.
void tst_RenderCycle::developerGrid()
{
    m_scene->setInnerBounds(QVector4D(100, 100, 740, 50));
    const QRectF view = m_scene->virtualView();
    QCOMPARE(view, QRectF(100, 200, 640, 400));
    QVERIFY(settle());
    const QImage plain = grab();

    Vesk::Orvel::System::CoreOptions* options = GetCoreOptions();
    QVERIFY(!options->devMode());
    options->setDevMode(true);
    QVERIFY(settle());
    const QImage dev = grab();
    QCOMPARE(m_watch->frame()->gridLines.size(), size_t(E::ui->xCells()) * E::ui->yCells() * 16);
    options->setDevMode(false);
    QVERIFY(settle());
    const QImage off = grab();
    // Out of developer mode the grid is gone, not only undrawn.
    QVERIFY(m_watch->frame()->gridLines.empty());
    QCOMPARE(m_watch->frame()->mvp, QMatrix4x4());
    m_scene->setInnerBounds(QVector4D(0, 0, kW, 0));

    // A cell near the middle, away from the vignette: the top side of its top left mark, and
    // the left side of its bottom right one.
    const E::OrvelUI* g = E::ui;
    QVERIFY(g && g->xCells() > 2 && g->yCells() > 2);
    const float P = g->c() + g->i();
    const float x = g->xStart() + float(g->xCells() / 2) * P;
    const float y = g->yStart() + float(g->yCells() / 2) * P;
    const float q = g->c() / 4.0f;
    const QColor blue(0, 0, 255, 128);
    struct Mark
    {
        QPoint at;
        bool horizontal;
    };
    const Mark marks[] = {{QPoint(int(x + q / 2), int(std::floor(y))), true},
                          {QPoint(int(std::floor(x + g->c())), int(y + g->c() - q / 2)), false}};
    for (const Mark& m : marks) {
        // The line lies on a pixel border: one of the pixels beside it carries it.
        int best = 1000;
        QString seen;
        for (int d = -1; d <= 1; ++d) {
            const QPoint p = m.horizontal ? m.at + QPoint(0, d) : m.at + QPoint(d, 0);
            const QColor expected = over(blue, pixel(plain, p.x(), p.y()));
            const QColor actual = pixel(dev, p.x(), p.y());
            best = std::min(best, std::max({qAbs(actual.red() - expected.red()), qAbs(actual.green() - expected.green()),
                                            qAbs(actual.blue() - expected.blue())}));
            seen += describe(actual, expected) + QStringLiteral("; ");
            QVERIFY2(near(pixel(off, p.x(), p.y()), pixel(plain, p.x(), p.y()), kTolerance),
                     qPrintable(describe(pixel(off, p.x(), p.y()), pixel(plain, p.x(), p.y()))));
        }
        QVERIFY2(best <= kTolerance, qPrintable(seen));
    }
    // The view rectangle's top and left sides, half way along.
    const QPoint sides[] = {QPoint(int(view.center().x()), int(view.top())), QPoint(int(view.left()), int(view.center().y()))};
    for (int s = 0; s < 2; ++s) {
        bool red = false;
        QString seen;
        for (int d = -1; d <= 1; ++d) {
            const QPoint p = sides[s] + (s == 0 ? QPoint(0, d) : QPoint(d, 0));
            red = red || near(pixel(dev, p.x(), p.y()), Qt::red, kTolerance);
            seen += pixel(dev, p.x(), p.y()).name() + QLatin1Char(' ');
            QVERIFY(near(pixel(off, p.x(), p.y()), pixel(plain, p.x(), p.y()), kTolerance));
        }
        QVERIFY2(red, qPrintable(seen));
    }
    QVERIFY(settle());
}

int main(int argc, char** argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    return BelvoSceneTest::runSceneTest(argc, argv, [] { return std::make_unique<tst_RenderCycle>(); });
}

#include "tst_rendercycle.moc"

// The scene's render cycle in the program's own main window (1280 x 800) on Qt Quick's threaded
// loop, drawn by Mesa under an X display: run it under xvfb-run; without a display it says so
// and measures nothing.
//  (a) Room 101 of the first built-in project against the same room with 2,000 extra device
//      surfaces and their controls, in one run: the frame cost from beforeSynchronizing to
//      afterRendering with a glFinish, taken on the render thread, while one animated control
//      keeps the scene drawing, again with every control of the room animated, so that each
//      repaints each frame, and with every control blinking on the scene's clock, painted once
//      and moved on by the render thread. The repaints run in the GUI thread's polish, before the
//      synchronisation, so that thread's processor time per frame is printed beside it. The
//      goal is a crowded frame of at most twice the plain one. The synchronisation window holds
//      the scene's drawing too (it draws in its paint-node update); the snapshots' refresh
//      alone and the draw calls of each frame, which no GPU changes, are printed beside it.
//  (b) The snapshot rebuild, one SG::Model per scene model, of 500 models of room 101's record
//      against bare glBufferData uploads of the same vertex and index arrays, on the render
//      thread with the window's context: the ratio.
//  (c) Multisampling: with the option "useAA" and 4 samples a slanted edge shows values between
//      its two sides, which it does not without; skipped when the driver offers one sample.
// The project is the demo's members with a crowded copy of room 101 and a location with one
// slanted quad added, written as an archive in the temporary home and loaded by the program's
// UI session as a file at its start. Lighting devices get recording controls, the DALI lines'
// providers the registry tests' DALI classes, as in the scene's run on the demo.
#include "EventWaits.h"
#include "support/MeshJson.h"
#include "support/TestHome.h"
#include "support/ZipArchive.h"
#include "ui/scene/support/RecordingControl.h"
#include "ui/scene/support/RoomCopy.h"
#include "ui/scene/support/SceneProject.h"
#include "ui/shell/support/VeskRun.h"

#include "app/OrvelApp.h"
#include "app/settings/CoreOptions.h"
#include "app/settings/SessionSettings.h"
#include "entities/core/project/Project.h"
#include "entities/core/session/LNavoUISession.h"
#include "model/Model.h"
#include "model/Root.h"
#include "sync/loader/DemoResources.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/DadodPrivate.h"
#include "ui/scene/controls/DadodControl.h"
#include "ui/scene/models/DadodModel.h"
#include "ui/scene/render/DadodGraph.h"
#include "ui/scene/render/RenderGlobals.h"
#include "ui/scene/render/SGDadodFrame2D.h"
#include "ui/scene/render/SGModel.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/root/RootUIControl.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QQmlContext>
#include <QQuickWindow>
#include <QSettings>
#include <QStringList>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace E = Vesk::Orvel::Engine;
namespace L = Vesk::Orvel::Logic;
namespace S = BelvoSceneTest;

namespace {

using BelvoBench::waitFor;
using BelvoBench::waitMs;

constexpr int kFloorLocation = 2;
constexpr int kRoomLocation = 3;
constexpr int kRoomModel = 3;
constexpr int kCrowdedLocation = 5;
constexpr int kCrowdedModel = 5;
constexpr int kEdgeLocation = 6;
constexpr int kEdgeModel = 6;
constexpr int kExtraDevices = 2000;
constexpr int kFirstExtraDevice = 1001;
constexpr int kAnimatedDevice = 1;
constexpr int kSnapshotModels = 500;
constexpr int kRounds = 3;
constexpr int kPhaseMs = 2000;
constexpr int kSettleMs = 400;
constexpr int kSnapshotRounds = 41;
constexpr int kLoadTimeoutMs = 120000;

// ---- the project ----

// Room 101's record with 2,000 small boxes under its ceiling, a 50 x 40 grid over the floor
// plan, each an extra device's 'S' surface.
QJsonObject crowdedModel(QJsonObject room)
{
    room.insert(QStringLiteral("id"), kCrowdedModel);
    QJsonArray engineries = room.value(QStringLiteral("engineries")).toArray();
    for (int k = 0; k < kExtraDevices; ++k) {
        const float x = 20.0f + float(k % 50) * 11.2f;
        const float y = 20.0f + float(k / 50) * 14.0f;
        engineries.append(S::enginerySurface(kFirstExtraDevice + k, 'S',
                                             {S::boxSubsurface({x, y, 200.0f}, {x + 8.0f, y + 8.0f, 204.0f})}));
    }
    room.insert(QStringLiteral("engineries"), engineries);
    return room;
}

// Switching lights on the ceiling light's actuator, as a project may hang several lights on one
// output: valid as soon as that provider is.
QJsonObject extraDevice(int id)
{
    return QJsonObject{
        {"id", id},
        {"key", QStringLiteral("{00000008-0000-4000-8000-%1}").arg(id, 12, 10, QLatin1Char('0'))},
        {"name", QStringLiteral("Extra light %1").arg(id)},
        {"type", "SwitchingLight"},
        {"label", QStringLiteral("X-%1").arg(id)},
        {"recipe", QJsonObject{{"type", "Simple"},
                               {"ingredients", QJsonArray{QJsonObject{{"id", 1}, {"type", "Actuation"}, {"index", 0}}}}}},
        {"attributes", QJsonObject{{"power", 60}}}};
}

// The same location as room 101 on the crowded copy of its model, with every extra device.
QJsonObject crowdedLocation(const QJsonObject& room)
{
    QJsonArray extra;
    for (int k = 0; k < kExtraDevices; ++k)
        extra.append(S::device(kFirstExtraDevice + k));
    QJsonObject location = S::locationOnCopy(room, kRoomModel, kCrowdedLocation, kCrowdedModel,
                                             QStringLiteral("Office 101, crowded"), extra);
    location.insert(QStringLiteral("label"), QStringLiteral("C"));
    return location;
}

// One white quad on the ground whose right side runs from (-200, -2000) to (200, 2000), seen
// from above and in front: on screen a near-vertical edge through the middle, slanted so that
// each row's pixel on it is covered by another part. No contour: the edge is the fill's own.
const QVector3D kEdgeEye(0.0f, -400.0f, 1500.0f);

QJsonObject edgeModel()
{
    const QVector<QVector3D> corners{{-3000, -2000, 0}, {-200, -2000, 0}, {200, 2000, 0}, {-3000, 2000, 0}};
    return S::model(kEdgeModel, {S::construction("#ffffff", {BelvoTest::meshSubsurface(corners, {0, 1, 2, 0, 2, 3}, {})})});
}

QJsonObject edgeLocation()
{
    return S::location(kEdgeLocation, QStringLiteral("Edge"),
                       {S::view(QStringLiteral("Above"), kEdgeEye, {0, 0, 0}, {S::placed(kEdgeModel)})},
                       {S::locationModel(kEdgeModel, {})});
}

QByteArray benchArchive()
{
    QMap<QString, QByteArray> members = BelvoTest::unzipResource(QStringLiteral(":/Project1"));
    QJsonArray models = S::memberList(members, "models");
    QJsonArray locations = S::memberList(members, "locations");
    QJsonArray engineries = S::memberList(members, "engineries");
    const QJsonObject room = S::withId(models, kRoomModel);
    const QJsonObject roomLocation = S::withId(locations, kRoomLocation);
    if (room.isEmpty() || roomLocation.isEmpty())
        qFatal("the demo project has no room 101");
    // Both new locations hang below the ground floor, as the rooms do.
    if (!S::hangBelow(locations, kFloorLocation, {kCrowdedLocation, kEdgeLocation}))
        qFatal("the demo's ground floor places no model");
    models.append(crowdedModel(room));
    models.append(edgeModel());
    locations.append(crowdedLocation(roomLocation));
    locations.append(edgeLocation());
    for (int k = 0; k < kExtraDevices; ++k)
        engineries.append(extraDevice(kFirstExtraDevice + k));
    S::setMemberList(members, "models", models);
    S::setMemberList(members, "locations", locations);
    S::setMemberList(members, "engineries", engineries);
    return BelvoTest::zipArchive(members);
}

// ---- the running program ----

E::VeskView* host()
{
    return qobject_cast<E::VeskView*>(Vesk::Orvel::GetEngine());
}

L::LNavoUISession* session()
{
    E::VeskView* view = host();
    return view ? view->logic() : nullptr;
}

E::Dadod* windowScene()
{
    E::VeskView* view = host();
    return view ? qobject_cast<E::Dadod*>(qvariant_cast<QObject*>(view->rootContext()->contextProperty("dadod")))
                : nullptr;
}

double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5))];
}

E::DadodModel* modelById(const E::Dadod& scene, int id)
{
    for (const auto& model : scene.models()) {
        if (model->id() == id)
            return model.get();
    }
    return nullptr;
}

// What the render thread measures and reports. Frame costs go to the phase the GUI thread has
// set; -1 keeps them out. A job handed over runs at the start of the next synchronisation, with
// the window's context current and the GUI thread blocked.
struct RenderProbe
{
    std::mutex mutex;
    // Per phase: each frame's whole cost, and its synchronisation alone (the scene's draw calls
    // are made there, in its paint-node update).
    std::vector<std::vector<double>> frames;
    std::vector<std::vector<double>> syncs;
    // Per phase and frame: the snapshots' refresh alone, and the scene's draw calls.
    std::vector<std::vector<double>> copies;
    std::vector<std::vector<double>> calls;
    std::atomic<int> phase{-1};
    std::function<void()> job;
    std::atomic<bool> jobDone{false};
    std::atomic<bool> multisampled{false};
    std::atomic<int> builtSamples{0};
    std::atomic<bool> seen{false};
    QThread* renderThread = nullptr;
    QByteArray version;
    QByteArray renderer;
    int maxSamples = 0;
    // Render thread only.
    QElapsedTimer clock;
    bool started = false;
    double syncMs = 0;
    QMetaObject::Connection connections[3];

    void attach(QQuickWindow* window, E::Dadod* scene)
    {
        connections[0] = QObject::connect(
            window, &QQuickWindow::beforeSynchronizing, window,
            [this] {
                QOpenGLContext* context = QOpenGLContext::currentContext();
                if (!seen && context) {
                    QOpenGLFunctions* gl = context->functions();
                    version = reinterpret_cast<const char*>(gl->glGetString(GL_VERSION));
                    renderer = reinterpret_cast<const char*>(gl->glGetString(GL_RENDERER));
                    GLint most = 0;
                    gl->glGetIntegerv(GL_MAX_SAMPLES, &most);
                    maxSamples = int(most);
                    renderThread = QThread::currentThread();
                    seen = true;
                }
                std::function<void()> pending;
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    std::swap(pending, job);
                }
                if (pending) {
                    pending();
                    jobDone = true;
                }
                clock.start();
                started = true;
            },
            Qt::DirectConnection);
        connections[1] = QObject::connect(
            window, &QQuickWindow::afterSynchronizing, window,
            [this] {
                if (started)
                    syncMs = double(clock.nsecsElapsed()) / 1e6;
            },
            Qt::DirectConnection);
        connections[2] = QObject::connect(
            window, &QQuickWindow::afterRendering, window,
            [this, scene] {
                QOpenGLContext* context = QOpenGLContext::currentContext();
                if (!context || !started)
                    return;
                context->functions()->glFinish();
                const double ms = double(clock.nsecsElapsed()) / 1e6;
                started = false;
                double copyMs = 0;
                int drawCalls = 0;
                if (const E::SGDadodFrame2D* frame = E::DadodPrivate::get(scene)->frame()) {
                    multisampled = frame->frameBuffer.multisampled();
                    builtSamples = frame->frameBuffer.builtSamples();
                    copyMs = double(frame->copyNs) / 1e6;
                    drawCalls = frame->drawCalls;
                }
                const int at = phase;
                if (at < 0)
                    return;
                std::lock_guard<std::mutex> lock(mutex);
                if (size_t(at) >= frames.size()) {
                    frames.resize(size_t(at) + 1);
                    syncs.resize(size_t(at) + 1);
                    copies.resize(size_t(at) + 1);
                    calls.resize(size_t(at) + 1);
                }
                frames[size_t(at)].push_back(ms);
                syncs[size_t(at)].push_back(syncMs);
                copies[size_t(at)].push_back(copyMs);
                calls[size_t(at)].push_back(double(drawCalls));
            },
            Qt::DirectConnection);
    }

    // Before the scene and the window go.
    void detach()
    {
        for (QMetaObject::Connection& c : connections)
            QObject::disconnect(c);
    }

    // Hands the job to the render thread and waits until it ran.
    bool run(QQuickWindow* window, std::function<void()> work)
    {
        jobDone = false;
        {
            std::lock_guard<std::mutex> lock(mutex);
            job = std::move(work);
        }
        window->update();
        return waitFor([this] { return bool(jobDone); }, 300000);
    }

    // One variant's figures of one series, read under the render thread's lock.
    std::vector<double> takenOf(const std::vector<std::vector<double>>& series, int at)
    {
        std::lock_guard<std::mutex> lock(mutex);
        return size_t(at) < series.size() ? series[size_t(at)] : std::vector<double>();
    }

    std::vector<double> framesOf(int at) { return takenOf(frames, at); }
    std::vector<double> syncsOf(int at) { return takenOf(syncs, at); }
    std::vector<double> copiesOf(int at) { return takenOf(copies, at); }
    std::vector<double> callsOf(int at) { return takenOf(calls, at); }
};

// ---- (a) the render cycle ----

// One control animated; every control animated, each repainting at each frame; every control
// blinking on the scene's clock, each painted once.
enum class Motion { One, Every, EveryBlinking };

struct Variant
{
    const char* name;
    int location;
    int model;
    Motion motion;
    std::vector<double> frames;
    std::vector<double> syncs;
    std::vector<double> copies;
    std::vector<double> calls;
    double guiCpuMs = 0;
    int guiFrames = 0;
};

bool goTo(E::Dadod& scene, E::RootUIControl& root, int location)
{
    root.setCurrentLocId(location);
    return waitFor([&] { return scene.curLocId() == location && !scene.animated(); }, 20000);
}

// Every control of the scene still; then the model's first lighting device animated, or all of
// its controls, repainting at each frame or blinking on the clock.
void animate(E::Dadod& scene, E::DadodModel& model, Motion motion)
{
    for (const auto& m : scene.models()) {
        for (E::DadodControl* control : m->controls()) {
            if (auto* recording = qobject_cast<S::RecordingControl*>(control); recording && recording->wave.moving()) {
                recording->wave = E::ColourWave();
                control->setChanged();
            }
            if (control->animated())
                control->setAnimated(false);
        }
    }
    const E::ColourWave blink = E::ColourWave::fadeIn(QColor(220, 40, 40), 1500);
    for (E::DadodControl* control : model.controls()) {
        if (motion == Motion::One && control->devId() != kAnimatedDevice)
            continue;
        if (auto* recording = qobject_cast<S::RecordingControl*>(control); recording && motion == Motion::EveryBlinking)
            recording->wave = blink;
        control->setAnimated(true);
    }
}

// The recording controls keep a line per repaint; a phase must not pay for the growth.
void forgetCalls(E::DadodModel& model)
{
    for (E::DadodControl* control : model.controls()) {
        if (auto* recording = qobject_cast<S::RecordingControl*>(control))
            recording->calls.clear();
    }
}

struct Counts
{
    int controls = 0;
    int presented = 0;
    int valid = 0;
};

Counts countsOf(const E::DadodModel& model)
{
    Counts n;
    for (const E::DadodControl* control : model.controls()) {
        ++n.controls;
        n.presented += control->presented() ? 1 : 0;
        n.valid += control->presented() && control->valid() ? 1 : 0;
    }
    return n;
}

bool measureRenderCycle(E::Dadod& scene, E::RootUIControl& root, RenderProbe& probe)
{
    std::vector<Variant> variants{{"room 101, one animated control", kRoomLocation, kRoomModel, Motion::One, {}, {}, {}, {}, 0, 0},
                                  {"crowded room, one animated control", kCrowdedLocation, kCrowdedModel, Motion::One, {}, {}, {}, {}, 0, 0},
                                  {"room 101, every control animated", kRoomLocation, kRoomModel, Motion::Every, {}, {}, {}, {}, 0, 0},
                                  {"crowded room, every control animated", kCrowdedLocation, kCrowdedModel, Motion::Every, {}, {}, {}, {}, 0, 0},
                                  {"room 101, every control blinking", kRoomLocation, kRoomModel, Motion::EveryBlinking, {}, {}, {}, {}, 0, 0},
                                  {"crowded room, every control blinking", kCrowdedLocation, kCrowdedModel, Motion::EveryBlinking, {}, {}, {}, {}, 0, 0}};
    int phase = 0;
    std::vector<Counts> counts(variants.size());
    for (int round = 0; round < kRounds; ++round) {
        for (size_t k = 0; k < variants.size(); ++k) {
            Variant& v = variants[(size_t(round) + k) % variants.size()];
            E::DadodModel* model = modelById(scene, v.model);
            if (!model || !goTo(scene, root, v.location)) {
                std::fprintf(stderr, "the scene did not arrive in location %d: root at %d, scene at %d, moving %d\n",
                             v.location, root.currentLocId(), scene.curLocId(), int(scene.animated()));
                return false;
            }
            counts[size_t(&v - variants.data())] = countsOf(*model);
            forgetCalls(*model);
            animate(scene, *model, v.motion);
            waitMs(kSettleMs);
            const double cpu0 = threadCpuMs();
            probe.phase = phase;
            waitMs(kPhaseMs);
            probe.phase = -1;
            v.guiCpuMs += threadCpuMs() - cpu0;
            const std::vector<double> frames = probe.framesOf(phase);
            v.guiFrames += int(frames.size());
            v.frames.insert(v.frames.end(), frames.begin(), frames.end());
            const std::vector<double> syncs = probe.syncsOf(phase);
            v.syncs.insert(v.syncs.end(), syncs.begin(), syncs.end());
            const std::vector<double> copies = probe.copiesOf(phase);
            v.copies.insert(v.copies.end(), copies.begin(), copies.end());
            const std::vector<double> calls = probe.callsOf(phase);
            v.calls.insert(v.calls.end(), calls.begin(), calls.end());
            ++phase;
        }
    }
    for (const auto& m : scene.models()) {
        for (E::DadodControl* control : m->controls()) {
            if (auto* recording = qobject_cast<S::RecordingControl*>(control))
                recording->wave = E::ColourWave();
            control->setAnimated(false);
            control->setChanged();
        }
    }

    std::printf("(a) render cycle, %d rounds of %d ms per variant, frame = beforeSynchronizing .. afterRendering + "
                "glFinish on the render thread\n",
                kRounds, kPhaseMs);
    for (size_t k = 0; k < variants.size(); ++k) {
        const Variant& v = variants[k];
        const Counts& n = counts[k];
        std::printf("    %-38s %5zu frames, median %6.2f ms (synchronisation %6.2f), p90 %6.2f ms; GUI thread %5.2f "
                    "ms/frame; controls %d, presented %d, valid %d\n",
                    v.name, v.frames.size(), median(v.frames), median(v.syncs), percentile(v.frames, 0.9),
                    v.guiFrames ? v.guiCpuMs / v.guiFrames : 0.0, n.controls, n.presented, n.valid);
        std::printf("    %-38s copy of the snapshots %7.3f ms per frame, draw calls %5.0f per frame\n", "", median(v.copies),
                    median(v.calls));
    }
    const auto ratio = [&](size_t a, size_t b) {
        const double base = median(variants[b].frames);
        return base > 0 ? median(variants[a].frames) / base : 0.0;
    };
    const auto guiRatio = [&](size_t a, size_t b) {
        const double pa = variants[a].guiFrames ? variants[a].guiCpuMs / variants[a].guiFrames : 0.0;
        const double pb = variants[b].guiFrames ? variants[b].guiCpuMs / variants[b].guiFrames : 0.0;
        return pb > 0 ? pa / pb : 0.0;
    };
    const auto syncRatio = [&](size_t a, size_t b) {
        const double base = median(variants[b].syncs);
        return base > 0 ? median(variants[a].syncs) / base : 0.0;
    };
    const auto copyRatio = [&](size_t a, size_t b) {
        const double base = median(variants[b].copies);
        return base > 0 ? median(variants[a].copies) / base : 0.0;
    };
    std::printf("    crowded / room, one animated:   frame %.2f (goal <= 2.00), GUI thread per frame %.2f\n", ratio(1, 0),
                guiRatio(1, 0));
    std::printf("                                    synchronisation %.2f (goal <= 2.00), copy %.2f\n", syncRatio(1, 0),
                copyRatio(1, 0));
    std::printf("    crowded / room, every animated: frame %.2f (goal <= 2.00), GUI thread per frame %.2f\n", ratio(3, 2),
                guiRatio(3, 2));
    std::printf("                                    synchronisation %.2f, copy %.2f\n", syncRatio(3, 2), copyRatio(3, 2));
    std::printf("    crowded / room, every blinking: frame %.2f (goal <= 2.00), GUI thread per frame %.2f\n", ratio(5, 4),
                guiRatio(5, 4));
    std::printf("                                    synchronisation %.2f, copy %.2f\n", syncRatio(5, 4), copyRatio(5, 4));
    return true;
}

// ---- (b) the snapshot rebuild ----

// The arrays a model's snapshot uploads, gathered as it gathers them.
struct Arrays
{
    std::vector<E::Vertex> vertices;
    std::vector<unsigned> indices;
    std::vector<E::Vertex> graphVertices;
    std::vector<unsigned> graphIndices;
};

void gather(const E::DadodSurface& surface, Arrays& a)
{
    const unsigned base = unsigned(a.vertices.size());
    for (quint32 index : surface.triangles)
        a.indices.push_back(index + base);
    for (quint32 index : surface.contour)
        a.indices.push_back(index + base);
    a.vertices.insert(a.vertices.end(), surface.vertices.cbegin(), surface.vertices.cend());
}

Arrays arraysOf(const E::DadodModel& model)
{
    Arrays a;
    for (const E::DadodSurface& surface : model.constructions())
        gather(surface, a);
    for (const E::DadodSurface& surface : model.navigations())
        gather(surface, a);
    for (const E::DadodControl* control : model.controls()) {
        for (const E::DadodSurface& surface : control->surfaces())
            gather(surface, a);
        if (const auto graph = control->graph()) {
            const unsigned base = unsigned(a.graphVertices.size());
            for (quint16 index : graph->lines)
                a.graphIndices.push_back(index + base);
            for (quint16 index : graph->points)
                a.graphIndices.push_back(index + base);
            a.graphVertices.insert(a.graphVertices.end(), graph->vertices.cbegin(), graph->vertices.cend());
        }
    }
    return a;
}

template <typename T>
void upload(QOpenGLExtraFunctions* gl, GLenum target, const std::vector<T>& list, std::vector<GLuint>& names)
{
    if (list.empty())
        return;
    GLuint name = 0;
    gl->glGenBuffers(1, &name);
    gl->glBindBuffer(target, name);
    gl->glBufferData(target, GLsizeiptr(list.size() * sizeof(T)), list.data(), GL_STATIC_DRAW);
    names.push_back(name);
}

bool measureSnapshots(QQuickWindow* window, RenderProbe& probe)
{
    L::LNavoUISession* s = session();
    const auto& records = s->root()->models();
    const Vesk::Orvel::Zir::Model* record = nullptr;
    for (const auto& r : records) {
        if (r->get_id() == kRoomModel)
            record = r.constData();
    }
    if (!record) {
        std::fprintf(stderr, "the session has no record of room 101\n");
        return false;
    }
    const auto entities = s->project()->getEntities();
    E::DadodModels models;
    models.reserve(kSnapshotModels);
    for (int k = 0; k < kSnapshotModels; ++k)
        models.push_back(std::make_shared<E::DadodModel>(record, entities));
    std::vector<Arrays> arrays;
    arrays.reserve(models.size());
    size_t bytes = 0;
    for (const auto& model : models) {
        arrays.push_back(arraysOf(*model));
        const Arrays& a = arrays.back();
        bytes += (a.vertices.size() + a.graphVertices.size()) * sizeof(E::Vertex)
            + (a.indices.size() + a.graphIndices.size()) * sizeof(unsigned);
    }

    std::vector<double> snapshotMs, bareMs;
    size_t built = 0;
    const bool ran = probe.run(window, [&] {
        if (!E::useCurrentContextFunctions())
            return;
        QOpenGLExtraFunctions* gl = E::es3;
        QElapsedTimer clock;
        for (int round = 0; round < kSnapshotRounds; ++round) {
            for (int k = 0; k < 2; ++k) {
                if ((round + k) % 2 == 0) {
                    std::vector<std::unique_ptr<E::SG::Model>> list;
                    list.reserve(models.size());
                    clock.start();
                    for (const auto& model : models)
                        list.push_back(std::make_unique<E::SG::Model>(model));
                    gl->glFinish();
                    snapshotMs.push_back(double(clock.nsecsElapsed()) / 1e6);
                    built = list.size();
                } else {
                    std::vector<GLuint> names;
                    names.reserve(arrays.size() * 4);
                    clock.start();
                    for (const Arrays& a : arrays) {
                        upload(gl, GL_ARRAY_BUFFER, a.vertices, names);
                        upload(gl, GL_ELEMENT_ARRAY_BUFFER, a.indices, names);
                        upload(gl, GL_ARRAY_BUFFER, a.graphVertices, names);
                        upload(gl, GL_ELEMENT_ARRAY_BUFFER, a.graphIndices, names);
                    }
                    gl->glFinish();
                    bareMs.push_back(double(clock.nsecsElapsed()) / 1e6);
                    gl->glBindBuffer(GL_ARRAY_BUFFER, 0);
                    gl->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
                    gl->glDeleteBuffers(GLsizei(names.size()), names.data());
                }
            }
        }
        window->resetOpenGLState();
    });
    if (!ran || built != models.size()) {
        std::fprintf(stderr, "the render thread did not build the snapshots\n");
        return false;
    }
    const double snapshot = median(snapshotMs);
    const double bare = median(bareMs);
    std::printf("(b) snapshot rebuild of %d models of room 101 (%zu controls each, %.1f KiB of arrays in all), "
                "%d rounds:\n",
                kSnapshotModels, models.front()->controls().size(), double(bytes) / 1024.0, kSnapshotRounds);
    std::printf("    SG::Model x %d %.2f ms, bare glBufferData of the same arrays %.2f ms, ratio %.2f\n", kSnapshotModels,
                snapshot, bare, bare > 0 ? snapshot / bare : 0.0);
    return true;
}

// ---- (c) multisampling ----

int distance(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
}

struct EdgeRows
{
    int rows = 0;
    int withIntermediate = 0;
    // The first row of the lower half with such a pixel, and where its step is.
    int sampleRow = -1;
    int sampleAt = -1;
};

// Rows of the middle third where `plain` steps sharply between adjacent pixels (the quad's
// edge): how many of them show, in `picture`, a pixel around that step whose colour lies away
// from both sides (more than a fifth of the step from each).
EdgeRows intermediates(const QImage& plain, const QImage& picture)
{
    EdgeRows result;
    const int w = plain.width();
    const int h = plain.height();
    for (int y = h / 3; y < 2 * h / 3; ++y) {
        int at = -1;
        int strongest = 0;
        for (int x = w / 4; x < 3 * w / 4; ++x) {
            const int step = distance(plain.pixel(x, y), plain.pixel(x + 1, y));
            if (step > strongest) {
                strongest = step;
                at = x;
            }
        }
        if (at < 0 || strongest < 90)
            continue;
        const QRgb left = plain.pixel(at - 3, y);
        const QRgb right = plain.pixel(at + 4, y);
        const int jump = distance(left, right);
        if (jump < 90)
            continue;
        ++result.rows;
        bool found = false;
        for (int x = at - 2; x <= at + 3 && !found; ++x) {
            const QRgb p = picture.pixel(x, y);
            found = distance(p, left) * 5 > jump && distance(p, right) * 5 > jump;
        }
        result.withIntermediate += found ? 1 : 0;
        if (found && result.sampleRow < 0 && y >= h / 2) {
            result.sampleRow = y;
            result.sampleAt = at;
        }
    }
    return result;
}

QString rowText(const QImage& picture, int y, int at)
{
    QStringList colours;
    for (int x = at - 2; x <= at + 3; ++x)
        colours << QColor(picture.pixel(x, y)).name();
    return colours.join(QLatin1Char(' '));
}

QImage grabDrawn(E::Dadod& scene, QQuickWindow* window)
{
    // A change of the option marks every control, which asks the scene for a drawn frame.
    scene.repaintAll();
    waitMs(500);
    return window->grabWindow().convertToFormat(QImage::Format_RGB32);
}

bool checkMultisampling(E::Dadod& scene, E::RootUIControl& root, QQuickWindow* window, RenderProbe& probe)
{
    Vesk::Orvel::System::CoreOptions* options = Vesk::Orvel::GetCoreOptions();
    const Vesk::Orvel::System::SessionSettings* settings = Vesk::Orvel::GetSessionSettings();
    std::printf("(c) multisampling: GL_MAX_SAMPLES %d (the scene stored %d)\n", probe.maxSamples,
                settings ? settings->antialiasingMaxSamples() : -1);
    if (probe.maxSamples <= 1) {
        std::printf("    the driver offers %d sample: skipped\n", probe.maxSamples);
        return true;
    }
    if (!options || !goTo(scene, root, kEdgeLocation)) {
        std::fprintf(stderr, "the scene did not arrive at the edge\n");
        return false;
    }
    options->setAntialiasingSamples(4);
    options->setUseAntialiasing(false);
    const QImage plain = grabDrawn(scene, window);
    const bool plainMultisampled = probe.multisampled;
    options->setUseAntialiasing(true);
    const QImage smooth = grabDrawn(scene, window);
    const bool smoothMultisampled = probe.multisampled;
    const int samples = probe.builtSamples;
    options->setUseAntialiasing(false);
    grabDrawn(scene, window);

    const QString pictures = qEnvironmentVariable("BELVO_BENCH_PICTURES");
    if (!pictures.isEmpty()) {
        QDir().mkpath(pictures);
        plain.save(pictures + QStringLiteral("/render-useAA-off.png"));
        smooth.save(pictures + QStringLiteral("/render-useAA-on.png"));
        std::printf("    pictures: %s/render-useAA-{off,on}.png\n", qUtf8Printable(pictures));
    }
    const EdgeRows off = intermediates(plain, plain);
    const EdgeRows on = intermediates(plain, smooth);
    std::printf("    %dx%d grabs; useAA off: frame buffer multisampled %s, edge rows with a value between the sides "
                "%d of %d\n",
                plain.width(), plain.height(), plainMultisampled ? "yes" : "no", off.withIntermediate, off.rows);
    std::printf("    useAA on, 4 samples: multisampled %s with %d samples, edge rows with a value between the sides "
                "%d of %d\n",
                smoothMultisampled ? "yes" : "no", samples, on.withIntermediate, on.rows);
    if (on.sampleRow >= 0)
        std::printf("      row %d, x %d..%d: off %s; on %s\n", on.sampleRow, on.sampleAt - 2, on.sampleAt + 3,
                    qUtf8Printable(rowText(plain, on.sampleRow, on.sampleAt)),
                    qUtf8Printable(rowText(smooth, on.sampleRow, on.sampleAt)));
    const bool holds = off.rows > 0 && off.withIntermediate == 0 && on.withIntermediate * 2 > on.rows;
    std::printf("    %s\n", holds ? "holds: intermediate values with useAA only"
                                  : "DOES NOT HOLD: expected intermediate values with useAA only");
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        qWarning("bench_render needs an X display for its frames: run it under xvfb-run");
        return 0;
    }
    // tools/bench runs every benchmark offscreen, which has no threaded loop here.
    qputenv("QT_QPA_PLATFORM", "xcb");
    BelvoShellTest::VeskRunSetup setup;
    setup.beforeApplication = [] {
        Vesk::Orvel::Synchronizer::initDemoResources();
        const QString path = BelvoTest::testHome().path() + QStringLiteral("/render.cvp");
        const QByteArray archive = benchArchive();
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(archive) != archive.size())
            qFatal("cannot write the archive %s", qUtf8Printable(path));
        QSettings settings(Vesk::Orvel::System::CoreOptions::settingsPath(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("ProjectType"), QStringLiteral("file"));
        settings.setValue(QStringLiteral("ProjectFile"), path);
        settings.setValue(QStringLiteral("ShowIntro"), false);
        settings.setValue(QStringLiteral("ErrorProjectFileVersion"), false);
        // A location change moves the camera in 1 ms.
        settings.setValue(QStringLiteral("DadodAnimated"), false);
    };
    BelvoShellTest::prepareVeskRun(setup);
    S::setRecordingMakers(0, 9);
    // The DALI providers are the program's own classes.
    int code = 0;
    // Outlives the window, whose render thread reports into it.
    RenderProbe probe;
    {
        Vesk::Orvel::System::OrvelApp app(argc, argv, [] { return std::make_unique<E::VeskView>(); });
        L::LNavoUISession* s = session();
        auto* window = host() ? qobject_cast<QQuickWindow*>(host()->mainWindow()) : nullptr;
        E::Dadod* scene = windowScene();
        E::RootUIControl* root = host() ? host()->rootUI() : nullptr;
        if (window && scene)
            probe.attach(window, scene);
        const bool loaded = s && window && scene && root && waitFor([s] {
            return s->projectStatus() == L::ProjectStatus::Active && s->project() && s->root();
        }, kLoadTimeoutMs);
        if (!loaded || !waitFor([&] { return window->isExposed() && probe.seen && scene->models().size() == 6; }, 30000)) {
            std::fprintf(stderr, "the project did not load into the main window's scene\n");
            code = 1;
        } else {
            // The scene logs each build and every location change; no part of a figure.
            QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false\nbelvo.*.debug=false"));
            const bool threaded = probe.renderThread && probe.renderThread != QThread::currentThread();
            std::printf("GL_VERSION %s\nGL_RENDERER %s\nGL_MAX_SAMPLES %d\nwindow %dx%d, %s loop\n", probe.version.constData(),
                        probe.renderer.constData(), probe.maxSamples, window->width(), window->height(),
                        threaded ? "threaded (a render thread)" : "NOT threaded (rendering on the GUI thread)");
            std::printf("scene models %zu, crowded room controls %zu\n", scene->models().size(),
                        modelById(*scene, kCrowdedModel) ? modelById(*scene, kCrowdedModel)->controls().size() : 0);
            if (!measureRenderCycle(*scene, *root, probe) || !measureSnapshots(window, probe)
                || !checkMultisampling(*scene, *root, window, probe))
                code = 1;
            std::fflush(stdout);
        }
        probe.detach();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    S::clearMakers(0, 9);
    return code;
}

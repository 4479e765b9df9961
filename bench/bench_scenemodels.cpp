// The scene's models, inside the real application object with the program's own engine host:
//  - setProject of a generated project of 500 models with meshes (20 devices each, 10,000 in all),
//    which blocks the GUI thread while the bounded worker pool builds the models, against building
//    the same models one after the other on the GUI thread, in the same run: the speed-up, the
//    GUI thread's block in the call and the queued hand-over after it;
//  - a location's attach plus detach of one model with 2,000 plain device controls (of a type the
//    program has no maker for), against connecting and disconnecting three signals on 2,000 bare
//    objects: the ratio.
// The project is loaded by the host's own UI session from an archive file, as at the program's
// start, into the load tests' smallest main window (a root UI control and its bars container with
// the scene item), hidden before its first frame; the scene measured is that window's. Entity
// classes the program does not have yet are the registry tests' generic ones, and device types it
// has no control maker for get a plain control that draws and clicks its 'S' surfaces, so that
// every device of a control class gets its entity and its control.
#include "ProgramHostBench.h"
#include "bench/SideBySide.h"
#include "support/SyntheticProject.h"
#include "support/TestHome.h"
#include "support/ZipArchive.h"
#include "entities/registry/GenericEntities.h"
#include "ui/scene/support/SceneProject.h"
#include "ui/shell/support/VeskRun.h"

#include "app/OrvelApp.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/project/ILocation.h"
#include "entities/core/project/IModel.h"
#include "entities/core/project/Project.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/FactoryTables.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/core/tiers/EngineryObject.h"
#include "model/Model.h"
#include "model/Root.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/DadodPrivate.h"
#include "ui/scene/controls/ControlMakers.h"
#include "ui/scene/controls/ControlTable.h"
#include "ui/scene/controls/DadodControl.h"
#include "ui/scene/models/DadodModel.h"
#include "ui/shell/engine/VeskView.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QLoggingCategory>
#include <QQmlContext>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSettings>
#include <QThread>
#include <QTimer>
#include <QVector3D>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace E = Vesk::Orvel::Engine;
namespace L = Vesk::Orvel::Logic;
namespace Zir = Vesk::Orvel::Zir;

namespace {

using BelvoBench::host;
using BelvoBench::session;

constexpr int kModels = 500;
constexpr int kControls = 2000;
constexpr int kLoadTimeoutMs = 600000;

// What a family's control costs the scene before its own work: the base, drawing and clicking
// its 'S' surfaces.
class PlainControl : public E::DadodControl
{
public:
    using E::DadodControl::DadodControl;

    void registerSurfaces() override
    {
        addRenderSurface('S');
        addClickSurface('S');
    }
};

E::DadodControl* makePlain(L::Entities::EngineryObject* entity)
{
    return new PlainControl(entity);
}

// The type the crowded model's devices are of: one that got the plain control, which makes a
// control over whatever entity class stands in for the device (a program maker makes none over
// the registry tests' generic entities that model is built on), and whose record the registry
// builds as it reads it (the lighting area's, among others, waits for a pass of its own, and
// many types have no entity class at all yet).
const char* g_plainType = nullptr;

bool builtAsRead(int type)
{
    namespace Ent = L::Entities;
    const Ent::FactoryCell& cell = Ent::FactoryTables::row(Ent::EntityTier::Device, type).cell(Ent::FactorySide::Live);
    return cell.outcome == Ent::BuildOutcome::Build && type != Zir::EngineryType::LightingArea;
}

// Every row with a control class and no maker of the program's gets the plain control; the first
// of one generation whose records the registry builds as it reads them is the crowded model's.
void fillMissingMakers()
{
    for (const E::ControlRow& row : E::controlTable()) {
        const auto type = Zir::EngineryType::Enum(row.type);
        if (!row.hasControl() || E::hasControlMaker(type, false) || E::hasControlMaker(type, true))
            continue;
        if (row.twoGenerations()) {
            E::setControlMaker(type, makePlain, makePlain);
        } else {
            E::setControlMaker(type, makePlain);
            if (!g_plainType && builtAsRead(row.type))
                g_plainType = row.typeName;
        }
    }
}

// A sender and receiver with nothing but three signals and a slot.
class Bare : public QObject
{
    Q_OBJECT
signals:
    void first();
    void second();
    void third();

public slots:
    void mark() { ++marks; }

public:
    int marks = 0;
};

// Written into the temporary home before the application exists; the program loads it at its
// start as its project file. No users: a sign-in pad would wait for an answer.
QString writeProject()
{
    BelvoTest::ProjectSize size;
    size.models = kModels;
    size.users = 0;
    size.meshes = true;
    const QString path = BelvoTest::testHome().path() + QStringLiteral("/scenemodels.cvp");
    QFile file(path);
    const QByteArray archive = BelvoTest::zipArchive(BelvoTest::syntheticProject(size));
    if (!file.open(QIODevice::WriteOnly) || file.write(archive) != archive.size())
        qFatal("cannot write the archive %s", qUtf8Printable(path));
    return path;
}

// Runs the event loop until the session has shown its project; false after the timeout.
bool waitForProject()
{
    L::LNavoUISession* s = session();
    if (!s)
        return false;
    QEventLoop loop;
    QObject::connect(s, &L::LNavoUISession::projectStatusChanged, &loop, [&loop](L::ProjectStatus::Enum status) {
        if (status == L::ProjectStatus::Active)
            loop.quit();
    });
    QTimer::singleShot(kLoadTimeoutMs, &loop, &QEventLoop::quit);
    if (s->projectStatus() != L::ProjectStatus::Active)
        loop.exec();
    return s->projectStatus() == L::ProjectStatus::Active && s->project() && s->root();
}

size_t controlsOf(const E::DadodModels& models)
{
    size_t n = 0;
    for (const auto& model : models)
        n += model->controls().size();
    return n;
}

// The scene item of the main window, as the host publishes it.
E::Dadod* windowScene()
{
    E::VeskView* view = host();
    return view ? qobject_cast<E::Dadod*>(qvariant_cast<QObject*>(view->rootContext()->contextProperty("dadod")))
                : nullptr;
}

// Each round of either variant starts without models and ends without them: the pool's round is
// the call, the queued hand-over and the project's removal; the serial one the builds and the
// models' release. Apart from the rounds, the counters give the GUI thread's block in the call,
// the hand-over, the serial builds alone and "speedup", the serial builds over the block.
void BM_SetProjectAgainstSerial(benchmark::State& state)
{
    E::Dadod* scene = windowScene();
    L::Entities::Project* project = session()->project().data();
    if (!scene || scene->project() != project) {
        state.SkipWithError("the main window's scene does not show the project");
        return;
    }
    const auto& records = session()->root()->models();
    const auto entities = project->getEntities();
    E::DadodPrivate* d = E::DadodPrivate::get(scene);
    scene->setProject(nullptr);
    std::vector<double> blocks;
    std::vector<double> installs;
    std::vector<double> builds;
    // The pool and the serial build must make as many models and controls: neither figure may be
    // of less work.
    size_t serialControls = 0;
    size_t poolControls = 0;
    size_t poolModels = 0;
    QElapsedTimer clock;
    BelvoBench::sideBySide(
        state,
        {{"serial",
          [&] {
              clock.start();
              E::DadodModels made;
              made.reserve(size_t(records.size()));
              for (const auto& record : records)
                  made.push_back(std::make_shared<E::DadodModel>(record.constData(), entities));
              builds.push_back(double(clock.nsecsElapsed()) / 1e6);
              serialControls = controlsOf(made);
          }},
         {"setProject", [&] {
              clock.start();
              scene->setProject(project);
              blocks.push_back(double(clock.nsecsElapsed()) / 1e6);
              clock.start();
              QCoreApplication::sendPostedEvents(d, QEvent::MetaCall);
              installs.push_back(double(clock.nsecsElapsed()) / 1e6);
              poolModels = scene->models().size();
              poolControls = controlsOf(scene->models());
              scene->setProject(nullptr);
          }}});
    // The window shows its project again, as the program left it.
    scene->setProject(project);
    QCoreApplication::sendPostedEvents(d, QEvent::MetaCall);
    if (poolModels != size_t(records.size()) || poolControls != serialControls || poolControls == 0)
        state.SkipWithError("the pool and the serial build made different models");
    const double block = BelvoBench::medianOf(blocks);
    state.counters["gui_block_ms"] = block;
    state.counters["install_ms"] = BelvoBench::medianOf(installs);
    state.counters["serial_build_ms"] = BelvoBench::medianOf(builds);
    if (block > 0)
        state.counters["speedup"] = BelvoBench::medianOf(builds) / block;
    state.counters["threads"] = E::DadodPrivate::buildThreads(records.size());
    state.counters["models"] = double(poolModels);
    state.counters["controls"] = double(poolControls);
}
BENCHMARK(BM_SetProjectAgainstSerial)->Unit(benchmark::kMillisecond)->Iterations(7);

// One location placing one model with a box per device of the plain control's type and every
// device listed, its registry on the generic entity classes.
struct CrowdedModel
{
    explicit CrowdedModel(const char* type)
    {
        namespace S = BelvoSceneTest;
        QJsonArray surfaces;
        QJsonArray devices;
        for (int i = 1; i <= kControls; ++i) {
            project.enginery(i, type);
            const QVector3D at(float(i % 50) * 20.0f, float(i / 50) * 20.0f, 0.0f);
            surfaces.append(S::enginerySurface(i, 'S', {S::boxSubsurface(at, at + QVector3D(10, 10, 10))}));
            devices.append(S::device(i, i % 2 == 0));
        }
        project.model(S::model(1, {S::construction("#ffffff", {S::boxSubsurface({0, 0, -1}, {1000, 1000, 0})})}, {},
                               surfaces));
        project.location(S::location(1, "Hall", {S::view("Plan", {0, 500, 3000}, {500, 500, 0}, {S::placed(1)})},
                                     {S::locationModel(1, {}, devices)}));
        project.build();
        // Installed as the scene installs its built models, so that attaching asks it to repaint.
        E::DadodPrivate::get(&scene)->setModels(project.sceneModels());
        model = scene.models().empty() ? nullptr : scene.models().front().get();
        const L::Entities::ILocation* location = project.project()->location(1);
        entry = location ? location->model(1) : nullptr;
    }

    BelvoSceneTest::SceneProject project;
    E::Dadod scene;
    E::DadodModel* model = nullptr;
    const L::Entities::IModel* entry = nullptr;
};

int presented(const E::DadodModel& model)
{
    int n = 0;
    for (const E::DadodControl* control : model.controls())
        n += control->presented() && control->visible() ? 1 : 0;
    return n;
}

void BM_AttachDetachAgainstBare(benchmark::State& state)
{
    if (!g_plainType) {
        state.SkipWithError("no device type is left for the plain control");
        return;
    }
    CrowdedModel crowded(g_plainType);
    if (!crowded.model || !crowded.entry || int(crowded.model->controls().size()) != kControls) {
        state.SkipWithError("the model has not one control per device");
        return;
    }
    crowded.model->attach(crowded.entry);
    const int shown = presented(*crowded.model);
    crowded.model->detach();
    if (shown != kControls || presented(*crowded.model) != 0) {
        state.SkipWithError("attach does not show every control, or detach does not hide them");
        return;
    }

    std::unique_ptr<Bare[]> senders(new Bare[kControls]);
    std::unique_ptr<Bare[]> receivers(new Bare[kControls]);
    std::vector<QMetaObject::Connection> connections(size_t(3 * kControls));
    const auto bare = [&] {
        for (size_t i = 0; i < size_t(kControls); ++i) {
            Bare* from = &senders[i];
            Bare* to = &receivers[i];
            connections[3 * i] = QObject::connect(from, &Bare::first, to, &Bare::mark);
            connections[3 * i + 1] = QObject::connect(from, &Bare::second, to, &Bare::mark);
            connections[3 * i + 2] = QObject::connect(from, &Bare::third, to, &Bare::mark);
        }
        for (QMetaObject::Connection& c : connections)
            QObject::disconnect(c);
    };
    const auto attachDetach = [&] {
        crowded.model->attach(crowded.entry);
        crowded.model->detach();
    };
    BelvoBench::sideBySide(state, {{"attachDetach", attachDetach}, {"bare", bare}});
    state.counters["controls"] = kControls;
    state.SetLabel(g_plainType);
}
BENCHMARK(BM_AttachDetachAgainstBare)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace

int main(int argc, char** argv)
{
    BelvoBench::drawOffscreenInSoftware();
    BelvoShellTest::VeskRunSetup setup;
    setup.documents = {{QUrl(Vesk::Orvel::System::OrvelApp::mainDocument()),
                        QUrl(QStringLiteral("qrc:/loadingtest/LoadMain.qml"))}};
    setup.beforeApplication = [] {
        const QString path = writeProject();
        QSettings settings(Vesk::Orvel::System::CoreOptions::settingsPath(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("ProjectType"), QStringLiteral("file"));
        settings.setValue(QStringLiteral("ProjectFile"), path);
    };
    BelvoShellTest::prepareVeskRun(setup);
    // The classes the device families bring are the registry tests' generic ones until a family
    // brings its own, so that every device of the generated project has its entity.
    RegistryTest::addGenericClasses(L::Entities::EntityFactory::live());
    RegistryTest::addGenericClasses(L::Entities::EntityFactory::simulated());
    // Nothing is measured on the window's frames: hidden before its first, it draws none of the
    // load's bars (the software renderer would keep their textures past the end).
    return BelvoBench::runInProgramHost(argc, argv, setup, [&argc, argv] {
        if (!waitForProject()) {
            std::fprintf(stderr, "the generated project did not load\n");
            return 1;
        }
        fillMissingMakers();
        // The scene logs each build's times; a log line per iteration is no part of the figure.
        QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false\nbelvo.*.debug=false"));
        const int models = session()->root()->models().size();
        std::printf("%d models, %d worker threads on %d processors\n", models, E::DadodPrivate::buildThreads(models),
                    QThread::idealThreadCount());
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        return 0;
    });
}

#include "bench_scenemodels.moc"

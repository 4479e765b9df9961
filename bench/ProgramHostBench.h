#pragma once

// The benchmarks that run inside the real application object with the program's own engine host:
// the host and its UI session, a generated project loaded as the program loads a file, a scene
// item made as the main document makes its own, and the devices' reports.
#include "EventWaits.h"
#include "entities/session/SessionDoubles.h"
#include "support/TestHome.h"
#include "ui/scene/support/SceneProject.h"
#include "ui/shell/support/VeskRun.h"

#include "app/OrvelApp.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/session/LNavoUISession.h"
#include "packets/classid/ClassId.h"
#include "packets/holders/AtomData.h"
#include "packets/items/ActionMode.h"
#include "packets/items/Address.h"
#include "packets/items/SynItem.h"
#include "sync/session/INavoManager.h"
#include "sync/variables/VariableManager.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/controls/DadodControl.h"
#include "ui/scene/models/DadodModel.h"
#include "ui/scene/render/RenderGlobals.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/SkinSettings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QMutexLocker>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickWindow>
#include <QSettings>
#include <QSurfaceFormat>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

// Q_INIT_RESOURCE names a function in the global namespace.
inline void initSceneHostResources()
{
    Q_INIT_RESOURCE(scenehost);
}

namespace BelvoBench {

inline Vesk::Orvel::Engine::VeskView* host()
{
    return qobject_cast<Vesk::Orvel::Engine::VeskView*>(Vesk::Orvel::GetEngine());
}

inline Vesk::Orvel::Logic::LNavoUISession* session()
{
    Vesk::Orvel::Engine::VeskView* view = host();
    return view ? view->logic() : nullptr;
}

// Runs `run` inside the real application object with the program's own engine host, once
// BelvoShellTest::prepareVeskRun(setup) has run: the host's redirect serves the setup's documents,
// and the main window is hidden before its first frame, so that it draws none. The exit code is
// run's; the run's deferred deletions are taken before the application goes.
inline int runInProgramHost(int& argc, char** argv, const BelvoShellTest::VeskRunSetup& setup,
                            const std::function<int()>& run)
{
    // Outlives the application, whose host asks it until the host is gone.
    BelvoShellTest::DocumentRedirect redirect;
    for (const auto& document : setup.documents)
        redirect.serve(document.first, document.second);
    int code = 0;
    {
        Vesk::Orvel::System::OrvelApp app(argc, argv, [&redirect] {
            auto view = std::make_unique<Vesk::Orvel::Engine::VeskView>();
            view->setUrlInterceptor(&redirect);
            return view;
        });
        if (auto* window = qobject_cast<QQuickWindow*>(host() ? host()->mainWindow() : nullptr))
            window->hide();
        code = run();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return code;
}

// The registered benchmarks over one state of the run, which `current` points at meanwhile, in
// the scene runs' program host: their small main window (a root UI control with the alert bars
// the host looks for) in place of the program's, no project, no intro, no question about the
// file's version, camera moves of 1 ms, and the session's and the scene's traces off (no part of
// a figure). `afterPreparation` adds what the run needs beside the program's entity classes and
// composed rows; `prepare` readies the state (when it cannot, nothing is measured and the exit
// code is 1), `announce` prints what the figures are of.
template<typename Bench>
int runSceneBenchmarks(int& argc, char** argv, Bench*& current, bool (*prepare)(Bench&),
                       const std::function<void(const Bench&)>& announce, const std::function<void()>& afterPreparation = {})
{
    initSceneHostResources();
    BelvoShellTest::VeskRunSetup setup;
    setup.documents = {{QUrl(Vesk::Orvel::System::OrvelApp::mainDocument()), QUrl(QStringLiteral("qrc:/scenehost/SceneMain.qml"))}};
    setup.beforeApplication = [] {
        QSettings settings(Vesk::Orvel::System::CoreOptions::settingsPath(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("ProjectType"), QStringLiteral("empty"));
        settings.setValue(QStringLiteral("ShowIntro"), false);
        settings.setValue(QStringLiteral("ErrorProjectFileVersion"), false);
        settings.setValue(QStringLiteral("DadodAnimated"), false);
    };
    BelvoShellTest::prepareVeskRun(setup);
    if (afterPreparation)
        afterPreparation();
    return runInProgramHost(argc, argv, setup, [&] {
        QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false\ndefault.info=false\nbelvo.*.debug=false\nbelvo.*.info=false"));
        Bench bench;
        current = &bench;
        int code = 0;
        if (!prepare(bench)) {
            code = 1;
        } else {
            announce(bench);
            std::fflush(stdout);
            benchmark::RunSpecifiedBenchmarks();
        }
        current = nullptr;
        return code;
    });
}

// The records as an archive file in the temporary home, loaded by the host's UI session as the
// program loads a file; true once the session shows the project of that id and no load runs,
// else false with the reason on stderr.
inline bool loadArchive(const BelvoSceneTest::SceneProject& project, int projectId, const QString& name,
                        const QString& fileName, int timeoutMs)
{
    const bool loaded = [&] {
        QMap<QString, QJsonArray> members = project.members();
        const QJsonArray locations = members.take(QStringLiteral("locations"));
        const QByteArray archive =
            UiSessionTest::projectArchive(QJsonObject{{"id", projectId}, {"name", name}}, locations, {}, members);
        const QString path = BelvoTest::testHome().path() + QLatin1Char('/') + fileName;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(archive) != archive.size())
            return false;
        file.close();
        Vesk::Orvel::Logic::LNavoUISession* s = session();
        if (!s || s->restartInternal(QJsonObject{{"type", "file"}, {"path", path}}, false) != 1)
            return false;
        return waitFor(
            [s, projectId] {
                return s->projectStatus() == Vesk::Orvel::Logic::ProjectStatus::Active && !s->isDispatching()
                       && s->project() && s->getProjectId() == projectId;
            },
            timeoutMs);
    }();
    if (!loaded)
        std::fprintf(stderr, "the project did not load\n");
    return loaded;
}

// The platform offscreen unless one is chosen, and the scene graph in software: these benchmarks
// measure no frame, and one that comes anyway needs no OpenGL context there.
inline void drawOffscreenInSoftware()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
}

// For benchmarks that time frames: the X display when there is one (else offscreen, with a
// word on stderr that the figures need one), every frame's work on the GUI thread, no idle wait
// before a frame and no wait for a swap.
inline void drawFramesOnX(const char* benchmark)
{
    const bool display = !qEnvironmentVariableIsEmpty("DISPLAY");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", display ? "xcb" : "offscreen");
    if (!display)
        std::fprintf(stderr, "%s needs an X display for its frames: run it under xvfb-run\n", benchmark);
    qputenv("QSG_RENDER_LOOP", "basic");
    qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setSwapInterval(0);
    QSurfaceFormat::setDefaultFormat(format);
}

// A scene item made by the host's engine on the root UI control, as the main document makes its
// own, w x h with no bar over it; null when there is no host (the engine's reason on stderr when
// it made no scene).
inline std::unique_ptr<Vesk::Orvel::Engine::Dadod> createScene(int w, int h)
{
    Vesk::Orvel::Engine::RootUIControl* root = Vesk::Orvel::Engine::getRootUI();
    Vesk::Orvel::Engine::VeskView* view = host();
    if (!root || !view)
        return nullptr;
    QQmlComponent component(view);
    component.setData("import Orvel 1.0\nDadod {}\n", QUrl(QStringLiteral("qrc:/bench/Scene.qml")));
    QObject* made = component.beginCreate(view->rootContext());
    std::unique_ptr<Vesk::Orvel::Engine::Dadod> scene(qobject_cast<Vesk::Orvel::Engine::Dadod*>(made));
    if (!scene) {
        std::fprintf(stderr, "no scene item: %s\n", qUtf8Printable(component.errorString()));
        delete made;
        return nullptr;
    }
    scene->setParentItem(root);
    scene->setSize(QSizeF(w, h));
    component.completeCreate();
    scene->setInnerBounds(QVector4D(0, 0, float(w), 0));
    return scene;
}

// The session's project given to the scene; true once it has built that many models and no
// camera move runs.
inline bool buildModels(Vesk::Orvel::Engine::Dadod& scene, size_t models, int timeoutMs)
{
    scene.setProject(session()->project().data());
    return waitFor([&] { return scene.models().size() == models && !scene.animated(); }, timeoutMs);
}

// The root UI's location set; true once the scene has arrived there.
inline bool enterLocation(Vesk::Orvel::Engine::Dadod& scene, int location)
{
    Vesk::Orvel::Engine::getRootUI()->setCurrentLocId(location);
    return waitFor([&] { return scene.curLocId() == location && !scene.animated(); }, 20000);
}

// The session's project given to the scene; true once it has built that many models and arrived
// in `location`, what did not come on stderr otherwise.
inline bool showProject(Vesk::Orvel::Engine::Dadod& scene, size_t models, int location, int timeoutMs)
{
    if (!buildModels(scene, models, timeoutMs)) {
        std::fprintf(stderr, "the scene did not build its model%s\n", models == 1 ? "" : "s");
        return false;
    }
    if (!enterLocation(scene, location)) {
        std::fprintf(stderr, "the scene did not arrive in the room\n");
        return false;
    }
    return true;
}

// A bench's scene over its own records: the program's skin loaded, the records loaded as the
// session loads a project, and a scene of that size showing `models` models at the location.
// Null, with the reason on stderr, when a step fails.
inline std::unique_ptr<Vesk::Orvel::Engine::Dadod> sceneOver(const BelvoSceneTest::SceneProject& records, int projectId,
                                                             const QString& name, const QString& file, int w, int h,
                                                             size_t models, int location, int timeoutMs)
{
    if (!Vesk::Orvel::Engine::skinSettings()) {
        std::fprintf(stderr, "no skin is loaded\n");
        return nullptr;
    }
    if (!loadArchive(records, projectId, name, file, timeoutMs))
        return nullptr;
    std::unique_ptr<Vesk::Orvel::Engine::Dadod> scene = createScene(w, h);
    if (!scene || !showProject(*scene, models, location, timeoutMs))
        return nullptr;
    return scene;
}

// The scene's model of that id; null when it has none.
inline Vesk::Orvel::Engine::DadodModel* modelOf(const Vesk::Orvel::Engine::Dadod& scene, int id)
{
    for (const auto& m : scene.models()) {
        if (m->id() == id)
            return m.get();
    }
    return nullptr;
}

// A state item of one device function, as the session delivers the device's reports; `invalid`
// as the device reports a value it holds invalid.
template<typename T>
void deliverState(Vesk::Orvel::Synchronizer::INavoManager& manager, int device, Vesk::Orvel::Rozodu::ClassId::Enum cls,
                  const T& value, bool invalid = false)
{
    namespace R = Vesk::Orvel::Rozodu;
    const QUuid key = QUuid::createUuid();
    R::SynItem item(&key, 0LL);
    item.setAction(R::Action::state);
    if (invalid)
        item.setFlags(R::SynItem::Flags(R::ActionMode::invalid));
    auto* address = new R::Address;
    address->setId(device);
    address->setCls(int(cls));
    item.set_address(address);
    item.set_data(R::createAtom(value));
    Vesk::Orvel::Synchronizer::VariableManager& variables = manager.variableManager();
    QMutexLocker lock(&variables.mutex());
    variables.processItem(&item);
}

// The scene item's repaint step, which the item keeps for its window's polish.
struct PolishStep : Vesk::Orvel::Engine::Dadod
{
    static void run(Vesk::Orvel::Engine::Dadod& scene) { (scene.*(&PolishStep::updatePolish))(); }
};

// One round of two models' timed polishes, each while the other is hidden (a model at opacity 0
// is skipped by the polish) and after Dadod::repaintAll marked every control changed (not timed),
// the first model first in even rounds; each time in microseconds goes to its model's list. False
// when a polish did not have every control of its model to repaint.
inline bool polishEachAlone(Vesk::Orvel::Engine::Dadod& scene, Vesk::Orvel::Engine::DadodModel* first,
                            Vesk::Orvel::Engine::DadodModel* second, int round, std::vector<double>& firstUs,
                            std::vector<double>& secondUs)
{
    bool complete = true;
    QElapsedTimer clock;
    const auto polish = [&](Vesk::Orvel::Engine::DadodModel* shown, Vesk::Orvel::Engine::DadodModel* hidden,
                            std::vector<double>& out) {
        const float kept = shown->opacity();
        hidden->setOpacity(0.0f);
        scene.repaintAll();
        size_t changed = 0;
        for (const Vesk::Orvel::Engine::DadodControl* c : shown->controls())
            changed += c->changed() && c->presented() ? 1 : 0;
        complete = complete && changed == shown->controls().size();
        clock.start();
        PolishStep::run(scene);
        out.push_back(double(clock.nsecsElapsed()) / 1e3);
        hidden->setOpacity(kept);
    };
    if (round % 2 == 0) {
        polish(first, second, firstUs);
        polish(second, first, secondUs);
    } else {
        polish(second, first, secondUs);
        polish(first, second, firstUs);
    }
    return complete;
}

// The benchmark's rounds: each a frame later on the blink clock, the two models polished one at
// a time in turns (polishEachAlone); whether every polish had every control to repaint.
inline bool polishRoundsInTurn(benchmark::State& state, Vesk::Orvel::Engine::Dadod& scene,
                               Vesk::Orvel::Engine::DadodModel* first, Vesk::Orvel::Engine::DadodModel* second,
                               qint64 frameMs, std::vector<double>& firstUs, std::vector<double>& secondUs)
{
    int round = 0;
    qint64 t = 0;
    bool complete = true;
    for (auto _ : state) {
        t += frameMs;
        Vesk::Orvel::Engine::blinkTimer = t;
        complete = polishEachAlone(scene, first, second, round, firstUs, secondUs) && complete;
        benchmark::ClobberMemory();
        ++round;
    }
    return complete;
}

} // namespace BelvoBench

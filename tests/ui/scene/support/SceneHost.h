#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QUrl>

#include <functional>
#include <memory>

class QQmlEngine;
class QQuickItem;
class QQuickWindow;

namespace Vesk::Orvel::Engine {
class Dadod;
class DadodLabelControl;
class DadodLabelsArea;
class EngineryGroup;
class RootUIControl;
class VeskView;
} // namespace Vesk::Orvel::Engine

namespace Vesk::Orvel::Logic {
class LNavoUISession;
}

namespace BelvoSceneTest {

class SceneProject;

// A scene test inside the real application with the program's own engine host. The main window
// is a plain one with the root UI control and the alert bars the host looks for, and no scene of
// its own; the run starts without a project and without the intro, camera moves last 1 ms
// ("DadodAnimated" off), and every device type has an entity class (the generic ones where the
// program has none).
// documents: further (asked, served) pairs for the host's redirect, for test bars in place of
// the program's.
int runSceneTest(int argc, char** argv, const std::function<std::unique_ptr<QObject>()>& makeTest,
                 const QList<QPair<QUrl, QUrl>>& documents = {});

Vesk::Orvel::Engine::VeskView* host();
Vesk::Orvel::Logic::LNavoUISession* session();
Vesk::Orvel::Engine::RootUIControl* rootUI();
QQuickWindow* mainWindow();

// Writes the project's records (and its header's PIN, if any) as an archive in the temporary home
// and has the UI session load it, as a file source; true once the session shows the project of that id and no load runs.
// The session's records are then the ones the scene builds its models from.
bool showInSession(const SceneProject& project, int projectId);

// A scene item made by the host's QML engine on the root UI control and completed there, as the
// main document makes its own: it follows the root UI's location and view and its window's copy
// key. Sized as the window.
std::unique_ptr<Vesk::Orvel::Engine::Dadod> createScene();

// The side bar of that duvovodaz type from the file its family registered, as the shell's group
// manager makes it, in the main window's content. Null, with the engine's reason as a warning, when
// the engine made none.
std::unique_ptr<Vesk::Orvel::Engine::EngineryGroup> createSideBar(int duvovodaz);

// A labels area as the main document declares it: a child of `parent` (the scene item, or any
// item), filling it, made by `engine` (the host's when null) and completed there. Null, with the
// engine's reason as a warning, when the engine made none.
Vesk::Orvel::Engine::DadodLabelsArea* declareLabelsArea(QQuickItem* parent, QQmlEngine* engine = nullptr);

// The area's label control of that device; null when it has none.
Vesk::Orvel::Engine::DadodLabelControl* labelControlOf(const Vesk::Orvel::Engine::DadodLabelsArea& area, int device);

// Every control of the scene presented, active, of full rights and with its label on, nothing
// highlighted, every model opaque; then the scene's location signal, on which a labels area takes
// the flags.
void presentAll(Vesk::Orvel::Engine::Dadod& scene);

// The deletions the event loop would take at its next turn, taken now.
void flushDeletions();

} // namespace BelvoSceneTest

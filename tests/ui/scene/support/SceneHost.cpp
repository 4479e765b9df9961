/*
 * Starts the application for scene tests and gives them the live host, session and window, along
 * with ways to load a project and create scene items. runSceneTest prepares resources, settings
 * and entity classes before the test object exists. The accessors look the objects up anew at each
 * call and give null where there is no host. A test typically loads a project with showInSession,
 * creates a scene and perhaps a labels area on it, and then uses presentAll to bring the controls
 * into a known state.
 */
#include "SceneHost.h"

#include "RecordingControl.h"
#include "SceneProject.h"

#include "entities/registry/GenericEntities.h"
#include "entities/session/SessionDoubles.h"
#include "support/TestHome.h"
#include "ui/shell/support/VeskRun.h"

#include "app/settings/CoreOptions.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/session/LNavoUISession.h"
#include "ui/scene/Dadod.h"
#include "ui/scene/DadodLabelsArea.h"
#include "ui/scene/controls/DadodControl.h"
#include "ui/scene/labels/DadodLabelControl.h"
#include "ui/scene/models/DadodModel.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/groups/EngineryGroup.h"
#include "ui/shell/groups/SideBarSources.h"
#include "ui/shell/root/RootUIControl.h"

#include <QFile>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickWindow>
#include <QSettings>
#include <QtTest>

// Q_INIT_RESOURCE names a function in the global namespace.
static void initSceneHostResources()
{
    Q_INIT_RESOURCE(scenehost);
}

namespace BelvoSceneTest {

namespace E = Vesk::Orvel::Engine;
namespace L = Vesk::Orvel::Logic;

namespace {

void quietStart()
{
    // The settings object writes its values to the file when it goes out of scope, so they are on
    // disk once this function returns.
    QSettings settings(Vesk::Orvel::System::CoreOptions::settingsPath(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("ProjectType"), QStringLiteral("empty"));
    settings.setValue(QStringLiteral("ShowIntro"), false);
    settings.setValue(QStringLiteral("ErrorProjectFileVersion"), false);
    settings.setValue(QStringLiteral("DadodAnimated"), false);
}

} // namespace

int runSceneTest(int argc, char** argv, const std::function<std::unique_ptr<QObject>()>& makeTest,
                 const QList<QPair<QUrl, QUrl>>& documents)
{
    // Registers the compiled-in resources, from which the redirect below serves the main document.
    initSceneHostResources();
    BelvoShellTest::VeskRunSetup setup;
    // The first address of a pair is the one asked for, the second the one served in its place.
    // The caller's pairs are added after this one.
    setup.documents = {{QUrl(QStringLiteral("qrc:/Classic/main.qml")), QUrl(QStringLiteral("qrc:/scenehost/SceneMain.qml"))}};
    setup.documents += documents;
    setup.beforeApplication = quietStart;
    return BelvoShellTest::runVeskTest(
        argc, argv,
        [makeTest] {
            // The generic classes are registered before the test is made, so its constructor can
            // already rely on them.
            RegistryTest::addGenericClasses(L::Entities::EntityFactory::live());
            return makeTest();
        },
        setup);
}

E::VeskView* host()
{
    return BelvoShellTest::veskView();
}

L::LNavoUISession* session()
{
    return host() ? host()->logic() : nullptr;
}

E::RootUIControl* rootUI()
{
    return E::getRootUI();
}

QQuickWindow* mainWindow()
{
    return host() ? qobject_cast<QQuickWindow*>(host()->mainWindow()) : nullptr;
}

bool showInSession(const SceneProject& project, int projectId)
{
    QMap<QString, QJsonArray> members = project.members();
    // Taken out of the members, since the archive builder gets the locations as an argument of
    // their own.
    const QJsonArray locations = members.take(QStringLiteral("locations"));
    QJsonObject header{{"id", projectId}, {"name", QStringLiteral("scene %1").arg(projectId)}};
    // The project's PIN, when it has one, as the session's records then carry it.
    if (project.headerRecord().contains(QStringLiteral("pin")))
        header.insert(QStringLiteral("pin"), project.headerRecord().value(QStringLiteral("pin")));
    const QByteArray archive = UiSessionTest::projectArchive(header, locations, {}, members);
    const QString path = BelvoTest::testHome().path() + QStringLiteral("/scene%1.cvp").arg(projectId);
    QFile file(path);
    // A short write counts as a failure, so the session is not given a truncated archive.
    if (!file.open(QIODevice::WriteOnly) || file.write(archive) != archive.size())
        return false;
    // Closing flushes the buffered bytes before the session opens the same path.
    file.close();
    L::LNavoUISession* s = session();
    // Only a result of 1 goes on to the wait; any other gives false at once.
    if (!s || s->restartInternal(QJsonObject{{"type", "file"}, {"path", path}}, false) != 1)
        return false;
    // Events keep running during the wait of at most 30 seconds. The id is compared too, so a
    // project still active from before under another id does not end the wait early.
    return QTest::qWaitFor(
        [s, projectId] {
            return s->projectStatus() == L::ProjectStatus::Active && !s->isDispatching() && s->project()
                   && s->getProjectId() == projectId;
        },
        30000);
}

std::unique_ptr<E::EngineryGroup> createSideBar(int duvovodaz)
{
    if (!host() || !mainWindow())
        return nullptr;
    QQmlComponent component(host());
    component.loadUrl(E::sideBarSource(duvovodaz));
    // The type is set as an initial property, so the bar's bindings already see it while the bar
    // is being created.
    QObject* made = component.createWithInitialProperties({{QStringLiteral("duvovodaz"), duvovodaz}}, host()->rootContext());
    std::unique_ptr<E::EngineryGroup> bar(qobject_cast<E::EngineryGroup*>(made));
    // Also reached when the document made an object of another type; the smart pointer is then
    // null, and the object has to be deleted by hand.
    if (!bar) {
        qWarning() << component.errorString();
        delete made;
        return nullptr;
    }
    // This sets the visual parent only, and the caller goes on owning the bar through the returned
    // pointer.
    bar->setParentItem(mainWindow()->contentItem());
    return bar;
}

std::unique_ptr<E::Dadod> createScene()
{
    E::RootUIControl* root = rootUI();
    if (!host() || !root)
        return nullptr;
    QQmlComponent component(host());
    component.setData("import Orvel 1.0\nDadod {}\n", QUrl(QStringLiteral("qrc:/scenehost/Scene.qml")));
    // Creation is split in two so that the parent and size are in place before the item's
    // completion step runs in completeCreate().
    QObject* made = component.beginCreate(host()->rootContext());
    auto* scene = qobject_cast<E::Dadod*>(made);
    if (!scene) {
        delete made;
        return nullptr;
    }
    scene->setParentItem(root);
    scene->setSize(root->size());
    component.completeCreate();
    return std::unique_ptr<E::Dadod>(scene);
}

E::DadodLabelsArea* declareLabelsArea(QQuickItem* parent, QQmlEngine* engine)
{
    if (!engine)
        engine = host();
    if (!engine || !parent)
        return nullptr;
    QQmlComponent component(engine);
    component.setData("import Orvel 1.0\nLabelsArea {}\n", QUrl(QStringLiteral("qrc:/scenehost/LabelsArea.qml")));
    QObject* made = component.beginCreate(engine->rootContext());
    auto* area = qobject_cast<E::DadodLabelsArea*>(made);
    if (!area) {
        qWarning("no labels area: %s", qUtf8Printable(component.errorString()));
        delete made;
        return nullptr;
    }
    // The QObject parent owns the area and deletes it, which is why a plain pointer is returned
    // here, unlike in createScene. The visual parent is set separately, since one does not imply
    // the other.
    area->setParent(parent);
    area->setParentItem(parent);
    area->setSize(parent->size());
    component.completeCreate();
    return area;
}

E::DadodLabelControl* labelControlOf(const E::DadodLabelsArea& area, int device)
{
    // The first label control of the device is returned if there are several.
    for (E::DadodLabelControl* made : area.labelControls()) {
        if (made->dadodControl()->devId() == device)
            return made;
    }
    return nullptr;
}

void presentAll(E::Dadod& scene)
{
    // Highlights are cleared first, then each control's flags and each model's opacity are set.
    scene.setHighlightControls({});
    for (const auto& m : scene.models()) {
        for (E::DadodControl* each : m->controls()) {
            each->setPresented(true);
            each->setActive(true);
            setRights(each, -1);
            each->setLabelVisible(true);
        }
        m->setOpacity(1.0f);
    }
    // Emitted last: a receiver that reads the flags on this signal would otherwise see a
    // half-changed scene.
    emit scene.curLocChanged();
}

void flushDeletions()
{
    // A null receiver means objects of the whole thread, and the event type limits the call to
    // deferred deletions, so other posted events stay queued.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace BelvoSceneTest

// The program's engine host in one run of the real application object, under a real window: what
// its main window sees while it is created and once it exists, the projects the UI session shows,
// skins, the cursor, the inspector, login and version bars, the session calls of the application
// and the close request, which ends the run. A main window that cannot load runs in a child.
#include "entities/session/SessionDoubles.h"
#include "support/MessageCapture.h"
#include "support/TestHome.h"
#include "ui/shell/support/ItemTree.h"
#include "ui/shell/support/VeskRun.h"

#include "app/IDoorphoneRing.h"
#include "app/OrvelApp.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/alerts/AlarmsMapObject.h"
#include "entities/core/dali/ZirConfigurator.h"
#include "entities/core/history/HistoryObject.h"
#include "entities/core/project/Project.h"
#include "entities/core/registry/EntityFactory.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/session/LNavoUISession.h"
#include "ui/shell/audio/VeskAudio.h"
#include "ui/shell/engine/FirstFrame.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/grid/OrvelUI.h"
#include "ui/shell/groups/SideBarSources.h"
#include "ui/shell/language/MessageController.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/skin/Skin.h"
#include "ui/shell/skin/SkinSettings.h"
#include "ui/shell/sources/QmlGlobal.h"

#include <QCursor>
#include <QJSValue>
#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QThread>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QtTest>

namespace E = Vesk::Orvel::Engine;
namespace L = Vesk::Orvel::Logic;
using Vesk::Orvel::System::CoreOptions;

// The inspector of the test's inspector bar: records every selection it is asked for.
class RecordingInspector : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    Q_INVOKABLE void selectByData(const QString& type, int id) { calls << QStringLiteral("%1 %2").arg(type).arg(id); }
    QStringList calls;
};

namespace {

const QUrl kMain(QStringLiteral("qrc:/Classic/main.qml"));
const QUrl kProbe(QStringLiteral("qrc:/veskview/Probe.qml"));
const char kInspectorBar[] = "qrc:/Classic/Common/Bars/EntityInspector/EntityInspectorModalBar.qml";
const char kLoginBar[] = "qrc:/Classic/Common/Bars/ModalBars/Centered/ZirLoginModalBar.qml";
const char kVersionBar[] = "qrc:/Classic/Common/Bars/ErrorVersionBar.qml";
const char kNotASkin[] = "qrc:/Classic/Skins/NotASkin.qml";
const int kStartupProject = 500;
// The run's own lighting side bar, put in place of the lighting family's, which this run does not carry.
const QUrl kOwnLightingBar(QStringLiteral("qrc:/veskview/OwnLightingBar.qml"));

E::VeskView* host()
{
    return BelvoShellTest::veskView();
}

L::LNavoUISession* session()
{
    return host()->logic();
}

QVariant context(const QString& name)
{
    return host()->rootContext()->contextProperty(name);
}

QObject* published(const QString& name)
{
    return qvariant_cast<QObject*>(context(name));
}

QQuickWindow* mainWindow()
{
    return qobject_cast<QQuickWindow*>(host()->mainWindow());
}

QQuickItem* named(const QString& name)
{
    return mainWindow() ? BelvoShellTest::findItem(mainWindow()->contentItem(), name) : nullptr;
}

QQuickItem* activeBar()
{
    QObject* container = published(QStringLiteral("dynBarsContainer"));
    return container ? qvariant_cast<QQuickItem*>(container->property("activeBar")) : nullptr;
}

QString activeBarName()
{
    QQuickItem* bar = activeBar();
    return bar ? bar->objectName() : QString();
}

CoreOptions* options()
{
    return Vesk::Orvel::GetCoreOptions();
}

// A property of the main document that holds a JavaScript value, as Qt's variant types.
QVariant documentValue(const char* name)
{
    QVariant value = host()->mainWindow()->property(name);
    if (value.userType() == qMetaTypeId<QJSValue>())
        value = value.value<QJSValue>().toVariant();
    return value;
}

// Locations 1 (the root) over 2 and 3.
QJsonArray locations()
{
    auto location = [](int id, const QJsonArray& below) {
        return QJsonObject{{"id", id}, {"name", QStringLiteral("L%1").arg(id)},
                           {"models", QJsonArray{QJsonObject{{"id", id * 10}, {"transitions", below}}}}};
    };
    auto down = [](int id) { return QJsonObject{{"locationID", id}, {"sameLevel", false}}; };
    return QJsonArray{location(1, {down(2), down(3)}), location(2, {}), location(3, {})};
}

// A project archive in the temporary home, as the file source that loads it. An empty title
// leaves the header without one.
QJsonObject fileSource(int id, const QString& name, const QString& title)
{
    QJsonObject project{{"id", id}, {"name", name}};
    if (!title.isEmpty())
        project.insert(QStringLiteral("title"), title);
    const QString path = BelvoTest::testHome().path() + QStringLiteral("/project%1.cvp").arg(id);
    QFile file(path);
    const QByteArray archive = UiSessionTest::projectArchive(project, locations(), {});
    if (!file.open(QIODevice::WriteOnly) || file.write(archive) != archive.size())
        qFatal("cannot write the archive %s", qUtf8Printable(path));
    return QJsonObject{{"type", "file"}, {"path", path}};
}

const QJsonObject kNothing{{"type", "empty"}};

// The shapes of the application's override cursors, the top one first; the stack is left as it was.
QList<int> overrideLevels()
{
    QList<QCursor> levels;
    while (const QCursor* top = QGuiApplication::overrideCursor()) {
        levels << *top;
        QGuiApplication::restoreOverrideCursor();
    }
    QList<int> shapes;
    for (int n = levels.size() - 1; n >= 0; --n)
        QGuiApplication::setOverrideCursor(levels.at(n));
    for (const QCursor& cursor : levels)
        shapes << int(cursor.shape());
    return shapes;
}

// Sees every timer event of the process; keeps those of the timer that is a member of the host.
class PollTicks : public QObject
{
public:
    explicit PollTicks(const QObject* host) : m_host(reinterpret_cast<const char*>(host)) {}

    QTimer* timer = nullptr;
    QList<int> evaluationsBefore;

    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() != QEvent::Timer)
            return false;
        auto* t = qobject_cast<QTimer*>(receiver);
        const char* at = reinterpret_cast<const char*>(receiver);
        if (t && at >= m_host && at < m_host + sizeof(E::VeskView)
            && static_cast<QTimerEvent*>(event)->timerId() == t->timerId()) {
            timer = t;
            evaluationsBefore << documentValue("netEvaluations").toList().size();
        }
        return false;
    }

private:
    const char* m_host;
};

QStringList userLocationKeys()
{
    QSettings settings(CoreOptions::settingsPath(), QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("UserLocations"));
    QStringList keys;
    for (const QString& key : settings.childKeys())
        keys << key + QLatin1Char('=') + settings.value(key).toString();
    return keys;
}

} // namespace

class tst_VeskView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void beforeCreated_data();
    void beforeCreated();
    void gridBeforeFirstProject();
    void created_data();
    void created();
    void contextDefined_data();
    void contextDefined();
    void contextObject_data();
    void contextObject();
    void processWide();
    void composedThenChanged();
    void window();
    void fullScreen_data();
    void fullScreen();
    void startListen();
    void netConnected();
    void buildingShownTellsItsWindowOnce();
    void setProject_data();
    void setProject();
    void saveHomeLocation_data();
    void saveHomeLocation();
    void updateSkin_data();
    void updateSkin();
    void showCursor_data();
    void showCursor();
    void openInspectorBar_data();
    void openInspectorBar();
    void errorVersion_data();
    void errorVersion();
    void sessionCalls_data();
    void sessionCalls();
    void brokenMain_data();
    void brokenMain();
    // The close request ends the window: last.
    void closing();

private:
    bool m_startupShown = false;
};

void tst_VeskView::initTestCase()
{
    QVERIFY(host());
    QVERIFY(mainWindow());
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));
    // The stored source of the run: the start-up project, loaded once the application starts
    // the session on the host's startListen. Checked by startListen().
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 30000 && !m_startupShown) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        m_startupShown = session()->projectStatus() == L::ProjectStatus::Active
            && session()->getProjectId() == kStartupProject && !session()->isDispatching();
    }
    // The start-up load's bar fades out and goes before the tests look at the window.
    QTRY_COMPARE(activeBar(), static_cast<QQuickItem*>(nullptr));
}

void tst_VeskView::beforeCreated_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("seen");
    // The parts of the window are not known yet.
    QTest::newRow("dadod") << "dadod" << "null";
    QTest::newRow("rootUI") << "rootUI" << "null";
    QTest::newRow("dynBarsContainer") << "dynBarsContainer" << "null";
    QTest::newRow("eventsFilterSelector") << "eventsFilterSelector" << "null";
    QTest::newRow("navoConnected") << "navoConnected" << "false";
    // The host's services exist before its main window.
    QTest::newRow("Audio") << "Audio" << "object";
    QTest::newRow("Skin") << "Skin" << "object";
    QTest::newRow("Langpack") << "Langpack" << "object";
    QTest::newRow("ui") << "ui" << "object";
    // The icon provider is registered before anything asks it.
    QTest::newRow("icon") << "icon" << "ready";
}

void tst_VeskView::beforeCreated()
{
    QFETCH(QString, name);
    QFETCH(QString, seen);
    QCOMPARE(documentValue("beforeCreated").toMap().value(name).toString(), seen);
}

// The main document is laid out on its window's grid from its creation, not on the grid's fallback:
// nothing lays it out again on the way to the start-up project, in a window that kept its size.
void tst_VeskView::gridBeforeFirstProject()
{
    QVERIFY(m_startupShown);
    QCOMPARE(mainWindow()->size(), QSize(1280, 800));
    E::OrvelUI expected;
    expected.calculate(1280, 800);
    QCOMPARE(documentValue("cellAtCreation").toFloat(), expected.c());
    QCOMPARE(documentValue("gridChanges").toInt(), 0);
}

void tst_VeskView::created_data()
{
    QTest::addColumn<QString>("via");
    QTest::addColumn<QString>("item");
    QTest::newRow("rootUI, the first of two") << "rootUI" << "mainInterface";
    QTest::newRow("the host's root UI") << "host" << "mainInterface";
    QTest::newRow("dadod") << "dadod" << "Dadod";
    QTest::newRow("dynBarsContainer") << "dynBarsContainer" << "CenterBarContainer";
    QTest::newRow("eventsFilterSelector") << "eventsFilterSelector" << "eventsFilterSelector";
    QTest::newRow("events bar") << "events" << "EventsBar";
    QTest::newRow("alarms bar") << "alarms" << "AlarmsBar";
}

void tst_VeskView::created()
{
    QFETCH(QString, via);
    QFETCH(QString, item);
    QQuickItem* expected = named(item);
    QVERIFY(expected);
    QObject* found = via == QLatin1String("host")     ? host()->rootUI()
                     : via == QLatin1String("events") ? host()->eventController()->bar()
                     : via == QLatin1String("alarms") ? host()->alarmController()->bar()
                                                      : published(via);
    QCOMPARE(found, expected);
}

void tst_VeskView::contextDefined_data()
{
    QTest::addColumn<QString>("name");
    // The application's list, in its order, then the host's own.
    for (const char* name :
         {"Skin", "logic", "pApplication", "logContainer", "netConnected", "dynBarsContainer", "eventsFilterSelector",
          "dadod", "rootUI", "isDemoSrc", "isMQTTSrc", "isSopraSrc", "engine", "orvelVersion", "ui", "currentProject",
          "Global", "ClientSettings", "viewSettings", "sessionSettings", "zirCfgManager", "alarmsBar", "isDebug"})
        QTest::addRow("application: %s", name) << name;
    for (const char* name : {"navoConnected", "Audio", "currentProject", "historyObject", "alarmsMapObject"})
        QTest::addRow("host: %s", name) << name;
}

void tst_VeskView::contextDefined()
{
    QFETCH(QString, name);
    QVERIFY(context(name).isValid());
}

void tst_VeskView::contextObject_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QObject*>("expected");
    QTest::newRow("Skin") << "Skin" << static_cast<QObject*>(host()->skin());
    QTest::newRow("logic") << "logic" << static_cast<QObject*>(session());
    QTest::newRow("engine") << "engine" << static_cast<QObject*>(host());
    QTest::newRow("ui") << "ui" << published(QStringLiteral("ui"));
    QTest::newRow("Global") << "Global" << static_cast<QObject*>(E::QmlGlobal::instance());
    QTest::newRow("zirCfgManager") << "zirCfgManager" << static_cast<QObject*>(session()->zirCfg());
    QTest::newRow("another name") << "rootUI" << static_cast<QObject*>(nullptr);
}

void tst_VeskView::contextObject()
{
    QFETCH(QString, name);
    QFETCH(QObject*, expected);
    QCOMPARE(host()->contextObject(name), expected);
    if (expected)
        QCOMPARE(published(name), expected);
}

void tst_VeskView::processWide()
{
    QVERIFY(qobject_cast<E::OrvelUI*>(published(QStringLiteral("ui"))));
    auto* audio = qobject_cast<VeskAudio*>(published(QStringLiteral("Audio")));
    QVERIFY(audio);
    QCOMPARE(audio->parent(), host());
    // The door phones ring through the host's audio.
    QCOMPARE(Vesk::Orvel::GetDoorphoneRing(), static_cast<Vesk::Orvel::System::IDoorphoneRing*>(audio));
    QVERIFY(E::QmlGlobal::instance());
    QCOMPARE(E::QmlGlobal::instance()->parent(), host());
    QCOMPARE(E::skinSettings(), host()->skin());
    // The message controller in use is the host's: its pack is the one the host's engine shows.
    QVERIFY(E::MessageController::m_current);
    QObject* pack = E::MessageController::m_current->pack();
    QVERIFY(pack);
    QCOMPARE(qmlEngine(pack), host());
    QCOMPARE(published(QStringLiteral("Langpack")), pack);

    // The UI session hands its project around in a shared pointer; the context takes the object.
    const QSharedPointer<L::Entities::Project> project = session()->project();
    QVERIFY(project);
    const QVariant shared = QVariant::fromValue(project);
    QVERIFY(shared.canConvert<QObject*>());
    QCOMPARE(shared.value<QObject*>(), static_cast<QObject*>(project.data()));
}

// The run has what the program composes (the lighting family's entities and twins) and what the
// test changed after it (its own lighting side bar, which the composition would have replaced).
void tst_VeskView::composedThenChanged()
{
    QVERIFY(L::Entities::EntityFactory::live().contains(QStringLiteral("DimmingLightObject")));
    QVERIFY(L::Entities::EntityFactory::simulated().contains(QStringLiteral("DimmingLightCouple")));
    QCOMPARE(E::sideBarSource(Vesk::Orvel::Zir::DuvovodazType::Lighting), kOwnLightingBar);
}

void tst_VeskView::window()
{
    QQuickWindow* w = mainWindow();
    QCOMPARE(w->flags(), Qt::WindowFlags(Qt::Window));
    QCOMPARE(w->minimumSize(), QSize(800, 600));
    QVERIFY(w->isVisible());
}

void tst_VeskView::fullScreen_data()
{
    QTest::addColumn<int>("option");   // -1: as the run started
    QTest::addColumn<int>("state");
    QTest::newRow("at the start") << -1 << int(Qt::WindowFullScreen);
    QTest::newRow("switched off") << 0 << int(Qt::WindowMaximized);
    QTest::newRow("switched on again") << 1 << int(Qt::WindowFullScreen);
}

void tst_VeskView::fullScreen()
{
    QFETCH(int, option);
    QFETCH(int, state);
    if (option >= 0)
        options()->setFullScreen(option == 1);
    QCOMPARE(int(mainWindow()->windowState()), state);
}

void tst_VeskView::startListen()
{
    QCOMPARE(BelvoShellTest::startListenCount(), 1);
    QVERIFY(Vesk::Orvel::System::OrvelApp::instance()->isStarted());
    QVERIFY2(m_startupShown, "the stored project source was not loaded after the start");
}

void tst_VeskView::netConnected()
{
    QNetworkAccessManager network;
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    const bool accessible = network.networkAccessible() == QNetworkAccessManager::Accessible;
    QT_WARNING_POP

    // The host's poll ticks as they reach its timer, each with the evaluations made before it:
    // counted by the tick, not by the clock, which a loaded machine holds back.
    PollTicks ticks(host());
    qApp->installEventFilter(&ticks);
    QTRY_VERIFY_WITH_TIMEOUT(ticks.evaluationsBefore.size() >= 3, 20000);
    qApp->removeEventFilter(&ticks);
    QVERIFY(ticks.timer);
    QCOMPARE(ticks.timer->interval(), 1000);
    // Published on every tick whether or not it changed; nothing else publishes it.
    const QList<int>& before = ticks.evaluationsBefore;
    for (int n = 1; n < before.size(); ++n)
        QVERIFY2(before.at(n) - before.at(n - 1) == 1,
                 qPrintable(QStringLiteral("%1 evaluations after tick %2").arg(before.at(n) - before.at(n - 1)).arg(n)));
    QCOMPARE(context(QStringLiteral("netConnected")).toBool(), accessible);
    QCOMPARE(host()->mainWindow()->property("netSeen").toBool(), accessible);
}

void tst_VeskView::buildingShownTellsItsWindowOnce()
{
    // What waits for the building (the host's sound players) hears it on the GUI thread, from a
    // scene that tells on the thread that renders; once, for its own window only.
    QQuickWindow first, second;
    QObject context;
    auto gone = std::make_unique<QObject>();
    int toldFirst = 0, toldSecond = 0, toldGone = 0;
    bool onGuiThread = true;
    E::onBuildingShown(&first, &context, [&] {
        ++toldFirst;
        onGuiThread = onGuiThread && QThread::currentThread() == qApp->thread();
    });
    E::onBuildingShown(&second, &context, [&] { ++toldSecond; });
    E::onBuildingShown(&first, gone.get(), [&] { ++toldGone; });
    gone.reset();

    std::unique_ptr<QThread> renderer(QThread::create([&] {
        E::tellBuildingShown(&first);
        E::tellBuildingShown(&first);
    }));
    renderer->start();
    QVERIFY(renderer->wait(30000));
    QTRY_COMPARE(toldFirst, 1);
    QCoreApplication::processEvents();
    QCOMPARE(toldFirst, 1);
    QVERIFY(onGuiThread);
    QCOMPARE(toldSecond, 0);
    QCOMPARE(toldGone, 0);

    E::tellBuildingShown(&second);
    QTRY_COMPARE(toldSecond, 1);
    QCOMPARE(toldFirst, 1);
}

void tst_VeskView::setProject_data()
{
    QTest::addColumn<QJsonObject>("source");
    QTest::addColumn<int>("projectId");   // 0: none
    QTest::addColumn<QString>("title");
    // From the start-up project to none, then to projects of each kind of header.
    QTest::newRow("none") << kNothing << 0 << "BELVO";
    QTest::newRow("titled") << fileSource(601, "north", "North site") << 601 << "North site - BELVO";
    QTest::newRow("named only") << fileSource(602, "south", QString()) << 602 << "south - BELVO";
}

void tst_VeskView::setProject()
{
    QFETCH(QJsonObject, source);
    QFETCH(int, projectId);
    QFETCH(QString, title);
    auto* grid = qobject_cast<E::OrvelUI*>(published(QStringLiteral("ui")));
    QVERIFY(grid);
    grid->calculate(100, 100);

    session()->restartInternal(source, false);

    const QSharedPointer<L::Entities::Project>& project = session()->project();
    QCOMPARE(project ? project->id() : 0, projectId);
    QObject* history = project ? session()->entities()->history().data() : nullptr;
    QObject* alarmsMap = project ? session()->entities()->alarmsMap().data() : nullptr;
    QCOMPARE(bool(history), bool(project));
    QCOMPARE(bool(alarmsMap), bool(project));
    QCOMPARE(host()->rootUI()->project(), project.data());
    QCOMPARE(published(QStringLiteral("currentProject")), static_cast<QObject*>(project.data()));
    QCOMPARE(published(QStringLiteral("historyObject")), history);
    QCOMPARE(published(QStringLiteral("alarmsMapObject")), alarmsMap);
    QCOMPARE(context(QStringLiteral("navoConnected")).toBool(), session()->isActive());
    QCOMPARE(session()->isActive(), bool(project));
    QCOMPARE(mainWindow()->title(), title);

    // The grid follows the window the project is shown in.
    E::OrvelUI expected;
    expected.calculate(mainWindow()->width(), mainWindow()->height());
    QCOMPARE(grid->c(), expected.c());
    QCOMPARE(grid->i(), expected.i());
    QCOMPARE(grid->xStart(), expected.xStart());
    QCOMPARE(grid->yStart(), expected.yStart());
}

void tst_VeskView::saveHomeLocation_data()
{
    QTest::addColumn<QJsonObject>("source");
    QTest::addColumn<int>("location");   // -1: nothing is stored
    QTest::newRow("without a project") << kNothing << -1;
    QTest::newRow("with a project") << fileSource(603, "east", "East site") << 3;
}

void tst_VeskView::saveHomeLocation()
{
    QFETCH(QJsonObject, source);
    QFETCH(int, location);
    session()->restartInternal(source, false);
    const QStringList keysBefore = userLocationKeys();
    E::RootUIControl* root = host()->rootUI();
    if (location >= 0) {
        root->setCurrentLocId(location);
        QCOMPARE(root->currentLocId(), location);
    }

    host()->saveHomeLocation();

    L::Entities::Project* project = session()->project().data();
    if (location < 0) {
        QVERIFY(!project);
        QCOMPARE(userLocationKeys(), keysBefore);
        return;
    }
    QVERIFY(project);
    QCOMPARE(options()->projectUserLocationId(project->id(), session()->getUserId()), location);
    QCOMPARE(project->homeLocId(), location);
}

void tst_VeskView::updateSkin_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("error");   // empty: the skin is replaced
    QTest::newRow("another skin") << "Light" << QString();
    QQmlComponent missing(host(), QUrl(QStringLiteral("qrc:/Classic/Skins/NoSuchSkin.qml")));
    QTest::newRow("no such file") << "NoSuchSkin" << missing.errorString().trimmed();
    QTest::newRow("no skin inside") << "NotASkin" << "the skin file NotASkin holds no skin";
}

void tst_VeskView::updateSkin()
{
    QFETCH(QString, name);
    QFETCH(QString, error);
    QPointer<L::Skin> old = host()->skin();
    QVERIFY(old);
    QStringList order;
    connect(old, &QObject::destroyed, this, [&] {
        const bool shown = host()->skin() != old && published(QStringLiteral("Skin")) == host()->skin()
            && E::skinSettings() == host()->skin();
        order << QStringLiteral("old deleted, new published: %1").arg(shown);
    });
    connect(host(), &E::VeskView::skinChanged, this, [&] {
        order << QStringLiteral("skinChanged, old deleted: %1").arg(old.isNull());
    });
    BelvoTest::MessageCapture capture;

    options()->setSkin(name);
    disconnect(host(), &E::VeskView::skinChanged, this, nullptr);

    if (error.isEmpty()) {
        QCOMPARE(order, QStringList({"old deleted, new published: 1", "skinChanged, old deleted: 1"}));
        QVERIFY(host()->skin());
        QCOMPARE(published(QStringLiteral("Skin")), host()->skin());
    } else {
        QCOMPARE(order, QStringList());
        QCOMPARE(host()->skin(), old.data());
        QCOMPARE(published(QStringLiteral("Skin")), old.data());
        const QStringList debug = capture.texts(QtDebugMsg);
        QVERIFY2(std::any_of(debug.cbegin(), debug.cend(), [&](const QString& text) { return text.contains(error); }),
                 qPrintable(debug.join(QLatin1Char('\n'))));
    }
    if (old)
        disconnect(old, nullptr, this, nullptr);
}

void tst_VeskView::showCursor_data()
{
    QTest::addColumn<bool>("another");   // an override cursor of someone else below
    QTest::addColumn<QList<bool>>("settings");
    QTest::addColumn<QList<int>>("levels");
    const int blank = Qt::BlankCursor;
    const int wait = Qt::WaitCursor;
    QTest::newRow("hidden") << false << QList<bool>{false} << QList<int>{blank};
    QTest::newRow("hidden, shown") << false << QList<bool>{false, true} << QList<int>{};
    QTest::newRow("hidden over another") << true << QList<bool>{false} << QList<int>{blank, wait};
    QTest::newRow("hidden, shown over another") << true << QList<bool>{false, true} << QList<int>{wait};
    QTest::newRow("shown over another") << true << QList<bool>{true} << QList<int>{wait};
}

void tst_VeskView::showCursor()
{
    QFETCH(bool, another);
    QFETCH(QList<bool>, settings);
    QFETCH(QList<int>, levels);
    QCOMPARE(overrideLevels(), QList<int>());
    if (another)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    for (bool show : settings)
        options()->setShowCursor(show);
    // However often the option is applied, the host adds or removes its one level only.
    for (int n = 0; n < 3; ++n)
        host()->showCursor();
    const QList<int> found = overrideLevels();

    options()->setShowCursor(true);
    if (another)
        QGuiApplication::restoreOverrideCursor();
    QCOMPARE(found, levels);
    QCOMPARE(overrideLevels(), QList<int>());
}

void tst_VeskView::openInspectorBar_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("login");   // "active", "made" in the login bar, "refused" there
    QTest::addColumn<QStringList>("selections");
    QTest::addColumn<bool>("loggedAfter");
    const struct
    {
        const char* call;
        QStringList selections;
    } calls[] = {{"engine.openInspectorBar()", {}},
                 {"engine.openInspectorBar(0)", {}},
                 {"engine.openInspectorBar(7)", {"enginery 7"}}};
    for (const auto& c : calls) {
        QTest::addRow("%s, logged in", c.call) << c.call << "active" << c.selections << true;
        QTest::addRow("%s, login made", c.call) << c.call << "made" << c.selections << false;
        QTest::addRow("%s, login refused", c.call) << c.call << "refused" << QStringList() << false;
    }
}

void tst_VeskView::openInspectorBar()
{
    QFETCH(QString, call);
    QFETCH(QString, login);
    QFETCH(QStringList, selections);
    QFETCH(bool, loggedAfter);
    L::ZirConfigurator* cfg = session()->zirCfg();
    cfg->setLogged(login == QLatin1String("active"));
    // The loading bar of an earlier load may still be fading out.
    QTRY_COMPARE(activeBar(), static_cast<QQuickItem*>(nullptr));

    QQmlExpression open(host()->rootContext(), nullptr, call);
    open.evaluate();
    QVERIFY2(!open.hasError(), qPrintable(open.error().toString()));

    if (login != QLatin1String("active")) {
        QTRY_COMPARE(activeBarName(), QStringLiteral("testLoginBar"));
        cfg->setLogged(login == QLatin1String("made"));
        QVERIFY(QMetaObject::invokeMethod(activeBar(), "close"));
        if (login == QLatin1String("refused")) {
            QTRY_COMPARE(activeBar(), static_cast<QQuickItem*>(nullptr));
            QVERIFY(!cfg->logged());
            return;
        }
    }
    QTRY_COMPARE(activeBarName(), QStringLiteral("testInspectorBar"));
    auto* inspector = qobject_cast<RecordingInspector*>(qvariant_cast<QObject*>(activeBar()->property("inspector")));
    QVERIFY(inspector);
    QCOMPARE(inspector->calls, selections);
    QVERIFY(QMetaObject::invokeMethod(activeBar(), "close"));
    QTRY_COMPARE(activeBar(), static_cast<QQuickItem*>(nullptr));
    QCOMPARE(cfg->logged(), loggedAfter);
    cfg->setLogged(false);
}

void tst_VeskView::errorVersion_data()
{
    QTest::addColumn<bool>("option");
    QTest::newRow("shown") << true;
    QTest::newRow("switched off") << false;
}

void tst_VeskView::errorVersion()
{
    QFETCH(bool, option);
    options()->setShowErrorProjectVersion(option);
    host()->errorVersion(QStringLiteral("4.2.0"), QStringLiteral("3.9.1"));
    options()->setShowErrorProjectVersion(true);
    if (!option) {
        QCOMPARE(activeBar(), static_cast<QQuickItem*>(nullptr));
        return;
    }
    QCOMPARE(activeBarName(), QStringLiteral("testVersionBar"));
    QQuickItem* bar = activeBar();
    QCOMPARE(bar->property("serverVersion").toString(), QStringLiteral("4.2.0"));
    QCOMPARE(bar->property("clientVersion").toString(), QStringLiteral("3.9.1"));
    QTRY_VERIFY(bar->isVisible());
    QVERIFY(QMetaObject::invokeMethod(bar, "close"));
    QTRY_COMPARE(activeBar(), static_cast<QQuickItem*>(nullptr));
}

void tst_VeskView::sessionCalls_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("logged");
    // In this order: a shown project paused and resumed, the session stopped, started again with
    // a deep link's code and given another. The codes name no storage stage, so neither load
    // gets as far as a download.
    QTest::newRow("pause") << "pause" << "UISession pause";
    QTest::newRow("resume") << "resume" << "UISession resume";
    QTest::newRow("stop") << "stop" << "UISession stop";
    QTest::newRow("start with a code") << "start" << "UISession start";
    QTest::newRow("code after the start") << "open" << QString();
}

void tst_VeskView::sessionCalls()
{
    QFETCH(QString, call);
    QFETCH(QString, logged);
    if (call == QLatin1String("pause")) {
        QCOMPARE(session()->restartInternal(fileSource(604, "west", "West site"), false), 1);
        QVERIFY(!session()->session().isPaused());
    }
    BelvoTest::MessageCapture capture;
    // A load's outcome message waits for the user: each is confirmed once it is shown.
    QStringList messages;
    QPointer<QQuickItem> confirmed;
    QTimer confirm;
    connect(&confirm, &QTimer::timeout, this, [&] {
        QQuickItem* bar = activeBar();
        if (!bar || bar == confirmed || !bar->property("message").isValid() || !bar->isVisible())
            return;
        confirmed = bar;
        messages << bar->property("message").toString();
        QVERIFY(QMetaObject::invokeMethod(bar, "done", Q_ARG(QVariant, true)));
    });
    confirm.start(10);
    const QString code = call == QLatin1String("open") ? QStringLiteral("000000000004") : QStringLiteral("000000000003");
    if (call == QLatin1String("pause") || call == QLatin1String("resume"))
        host()->pause(call == QLatin1String("pause"));
    else if (call == QLatin1String("stop"))
        host()->stop();
    else if (call == QLatin1String("start"))
        host()->start(code);
    else
        host()->openCloudCode(code);

    if (!logged.isEmpty())
        QVERIFY(capture.contains(logged));
    if (call == QLatin1String("pause") || call == QLatin1String("resume")) {
        QCOMPARE(session()->session().isPaused(), call == QLatin1String("pause"));
    } else if (call == QLatin1String("stop")) {
        QVERIFY(!session()->isActive());
        QCOMPARE(context(QStringLiteral("navoConnected")).toBool(), false);
    } else {
        // The code is the source the session reads; the start read it at once.
        QCOMPARE(E::QmlGlobal::instance()->loadProjectData(), QJsonObject({{"type", "cloud"}, {"path", code}}));
        // Neither code names a stage of the cloud: the user is told, once for each. The code
        // after the start loads once the event loop runs.
        const QString text = E::MessageController::m_current->langString("applicationErrorCloudCode");
        QTRY_COMPARE(messages, QStringList{text});
        QTest::qWait(500);
        QCOMPARE(messages, QStringList{text});
    }
}

void tst_VeskView::brokenMain_data()
{
    QTest::addColumn<QString>("document");
    QTest::newRow("syntax error") << "qrc:/veskview/BrokenSyntax.qml";
    QTest::newRow("unknown type") << "qrc:/veskview/UnknownType.qml";
    QTest::newRow("no file") << "qrc:/veskview/Missing.qml";
}

void tst_VeskView::brokenMain()
{
    QFETCH(QString, document);
    // The errors of the served file; which of the two addresses Qt names in them is its own
    // affair, the position and the text are the file's.
    QStringList expected;
    QQmlComponent component(host(), QUrl(document));
    for (const QQmlError& error : component.errors())
        expected << error.toString().mid(document.size());
    QVERIFY(!expected.isEmpty());

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_MESSAGE_PATTERN"), QStringLiteral("%{type}: %{message}"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("main"), document});
    QVERIFY(child.waitForFinished(120000));
    const QString err = QString::fromUtf8(child.readAllStandardError());
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QVERIFY2(child.exitCode() == 1, qPrintable(err));
    const QString prefix = QStringLiteral("critical: the main window cannot be created: ");
    QStringList critical;
    for (const QString& line : err.split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1String("critical: ")))
            continue;
        QVERIFY2(line.startsWith(prefix + QLatin1String("qrc:/")), qPrintable(line));
        critical << line.mid(line.indexOf(QLatin1String(".qml"), prefix.size()) + 4);
    }
    QCOMPARE(critical, expected);
}

void tst_VeskView::closing()
{
    QQuickWindow* w = mainWindow();
    QSignalSpy stops(host(), &E::VeskView::stopListen);
    BelvoTest::MessageCapture capture;
    QVERIFY(w->close());
    QCOMPARE(stops.count(), 1);
    QVERIFY(!w->isVisible());
    QCOMPARE(capture.texts(QtInfoMsg).filter(QStringLiteral("UISession stop")).size(), 1);

    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QVERIFY(w->close());
    QCOMPARE(stops.count(), 1);
    QCOMPARE(capture.texts(QtInfoMsg).filter(QStringLiteral("UISession stop")).size(), 1);
}

namespace {

BelvoShellTest::VeskRunSetup setup(const QUrl& main)
{
    BelvoShellTest::VeskRunSetup s;
    s.documents = {{kMain, main},
                   {QUrl(QLatin1String(kInspectorBar)), QUrl(QStringLiteral("qrc:/veskview/InspectorBar.qml"))},
                   {QUrl(QLatin1String(kLoginBar)), QUrl(QStringLiteral("qrc:/veskview/LoginBar.qml"))},
                   {QUrl(QLatin1String(kVersionBar)), QUrl(QStringLiteral("qrc:/veskview/VersionBar.qml"))},
                   {QUrl(QLatin1String(kNotASkin)), QUrl(QStringLiteral("qrc:/veskview/NotASkin.qml"))}};
    s.beforeApplication = [] {
        const QJsonObject startup = fileSource(kStartupProject, "startup", "Start-up site");
        QSettings settings(CoreOptions::settingsPath(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("ProjectType"), QStringLiteral("file"));
        settings.setValue(QStringLiteral("ProjectFile"), startup.value(QStringLiteral("path")).toString());
        E::setSideBarSource(Vesk::Orvel::Zir::DuvovodazType::Lighting, kOwnLightingBar);
    };
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    qmlRegisterType<RecordingInspector>("BelvoVeskTest", 1, 0, "RecordingInspector");
    // "main <document>": the application alone on that main window, for its exit code.
    if (argc > 2 && qstrcmp(argv[1], "main") == 0)
        return BelvoShellTest::runVeskApplication(argc, argv, setup(QUrl(QString::fromUtf8(argv[2]))));
    QTEST_SET_MAIN_SOURCE_PATH
    const int result =
        BelvoShellTest::runVeskTest(argc, argv, [] { return std::make_unique<tst_VeskView>(); }, setup(kProbe));
    // The host took its audio back from the door phones before deleting it.
    if (Vesk::Orvel::GetDoorphoneRing()) {
        fprintf(stderr, "FAIL: the door-phone ring is still installed after the engine host is gone\n");
        return 1;
    }
    return result;
}

#include "tst_veskview.moc"

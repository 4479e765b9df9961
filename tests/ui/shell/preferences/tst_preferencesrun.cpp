// The preferences bar in the program's own main window, engine host and UI session, on a project
// archive with a PIN: the logo opens it, the PIN unlocks the commissioning page, the network page
// unloads the project, and a project arriving closes the bar.
#include "entities/session/SessionDoubles.h"
#include "PageLookup.h"
#include "support/MessageCapture.h"
#include "support/Shots.h"
#include "support/TestHome.h"
#include "ui/shell/support/ItemTree.h"
#include "ui/shell/support/VeskRun.h"

#include "app/settings/CoreOptions.h"
#include "entities/core/cloud/AuthData.h"
#include "entities/core/dali/ZirConfigurator.h"
#include "entities/core/session/LNavoUISession.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/sources/QmlGlobal.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

namespace E = Vesk::Orvel::Engine;
namespace L = Vesk::Orvel::Logic;
using BelvoShellTest::findItem;
using BelvoShellTest::sceneRect;
using Vesk::Orvel::System::CoreOptions;

namespace {

// Written into the archive by storeProjectWithPin() and awaited by initTestCase(), so another
// project that happens to be active does not pass for the one under test.
const int kProjectId = 640;
const QString kPin = QStringLiteral("5071");

E::VeskView* host()
{
    return BelvoShellTest::veskView();
}

L::LNavoUISession* logic()
{
    return host()->logic();
}

// A missing property, or one that holds no QObject, gives null, because qvariant_cast of such a
// variant yields a null pointer; active() uses that as its test for a current project.
QObject* published(const char* name)
{
    return qvariant_cast<QObject*>(host()->rootContext()->contextProperty(QLatin1String(name)));
}

QQuickWindow* window()
{
    return qobject_cast<QQuickWindow*>(host()->mainWindow());
}

// Null both when the container is not published and when no bar is active. cleanup() ends its loop
// on that null.
QQuickItem* activeBar()
{
    QObject* container = published("dynBarsContainer");
    return container ? qvariant_cast<QQuickItem*>(container->property("activeBar")) : nullptr;
}

QQuickItem* part(QQuickItem* root, const QString& name)
{
    return PageLookup::part(window(), root, name);
}

void click(QQuickItem* item, qreal fx = 0.5, qreal fy = 0.5)
{
    PageLookup::click(window(), item, fx, fy);
}

QString archivePath()
{
    return BelvoTest::testHome().path() + QStringLiteral("/pinned.cvp");
}

void shoot(const QString& name)
{
    QVERIFY(BelvoTest::saveShot(window()->grabWindow(), QStringLiteral("preferences_run_%1.png").arg(name)));
}

// The session's status is not enough: QML must also have its currentProject object, since the
// pages are driven through the context.
bool active()
{
    return logic()->projectStatus() == L::ProjectStatus::Active && published("currentProject");
}

} // namespace

// The tests run in declaration order in one process and build on each other. The logo test needs
// the bar untouched, the PIN rows need the session still locked, unloadKeepsTheBar() leaves the
// session Empty, and arrivingProjectClosesTheBar() starts by checking for just that.
class tst_PreferencesRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void logoOpensTheBar();
    void engineryPin_data();
    void engineryPin();
    void unloadKeepsTheBar();
    void arrivingProjectClosesTheBar();

private:
    QQuickItem* openFromLogo();
};

void tst_PreferencesRun::initTestCase()
{
    QVERIFY(host());
    QVERIFY(window());
    QVERIFY(QTest::qWaitForWindowExposed(window()));
    QTRY_VERIFY_WITH_TIMEOUT(active() && logic()->getProjectId() == kProjectId, 30000);
    // The wrong PIN row later expects logged() to be false, so a session that starts unlocked is
    // caught here.
    QVERIFY(!logic()->zirCfg()->logged());
    // The loading bar fades out after the load.
    QTRY_VERIFY_WITH_TIMEOUT(!activeBar(), 10000);
}

void tst_PreferencesRun::cleanup()
{
    // A failed PIN row can leave the pad above the preferences bar, so bars are removed one by one
    // until none is active. Sending the DeferredDelete events carries out queued deletions at
    // once, without waiting for an event loop, before activeBar() is read again.
    while (QQuickItem* bar = activeBar()) {
        QMetaObject::invokeMethod(bar, "destroyBar");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Reports failure as null, because QVERIFY contains a plain return and cannot be used in a
// function with a result. Callers check the pointer before they go on.
QQuickItem* tst_PreferencesRun::openFromLogo()
{
    QQuickItem* logo = part(window()->contentItem(), QStringLiteral("logoArea"));
    if (!logo)
        return nullptr;
    QTest::mouseClick(window(), Qt::LeftButton, {}, sceneRect(logo).center().toPoint());
    QQuickItem* bar = nullptr;
    // The predicate assigns bar on each attempt, so after success it holds the bar that passed.
    // The name check keeps waiting while some other bar is the active one.
    if (!QTest::qWaitFor([&] { return (bar = activeBar()) && bar->objectName() == QLatin1String("PreferencesModalBar"); }, 5000))
        return nullptr;
    // The content fades in; the caller gets the bar once it is fully opaque, or null after five
    // seconds.
    const bool shown = QTest::qWaitFor([&] { return bar->property("content").value<QQuickItem*>()->opacity() == 1.0; }, 5000);
    return shown ? bar : nullptr;
}

void tst_PreferencesRun::logoOpensTheBar()
{
    QQuickItem* bar = openFromLogo();
    QVERIFY(bar);
    // The program's bar, with its tabs, not a stand-in.
    QVERIFY(part(bar, QStringLiteral("tabList")));
    QVERIFY(bar->isVisible());
    // Tab 0 is expected because no earlier test has picked another one; the bar reopens on the
    // page it was left on, as the last test shows.
    QCOMPARE(bar->property("curTab").toInt(), 0);
    QQuickItem* enginery = part(bar, QStringLiteral("tab_EngineryTab"));
    QVERIFY(enginery->property("enabled").toBool());
    shoot(QStringLiteral("logo"));
}

void tst_PreferencesRun::engineryPin_data()
{
    QTest::addColumn<QString>("pin");
    QTest::addColumn<bool>("opens");
    // In this order: the unlock lasts for the run.
    QTest::newRow("a wrong PIN") << QStringLiteral("1234") << false;
    QTest::newRow("the project's PIN") << kPin << true;
}

void tst_PreferencesRun::engineryPin()
{
    QFETCH(QString, pin);
    QFETCH(bool, opens);
    QQuickItem* bar = openFromLogo();
    QVERIFY(bar);
    // Going to the skin tab first gives a known starting page, index 2. A refused PIN must then
    // leave curTab at 2, while the right one moves it to 5.
    click(part(bar, QStringLiteral("tab_SkinTab")));
    click(part(bar, QStringLiteral("tab_EngineryTab")));
    QQuickItem* pad = activeBar();
    QVERIFY(pad && pad != bar);
    // The pad carries the tab that asked for it, which tells this pad from one opened for another
    // control.
    QCOMPARE(pad->property("control").value<QObject*>(), part(bar, QStringLiteral("tab_EngineryTab")));
    QTRY_COMPARE(pad->property("content").value<QQuickItem*>()->opacity(), 1.0);
    // Capturing starts before the first digit, so whatever is logged while the PIN is entered and
    // checked ends up in texts().
    BelvoTest::MessageCapture messages(false);
    for (QChar digit : pin)
        click(part(pad, QStringLiteral("key_") + digit));
    // No confirming key is pressed: for 5071 the clicks are key_5, key_0, key_7 and key_1, and the
    // result must be there right after the last one.
    QCOMPARE(logic()->zirCfg()->logged(), opens);
    QCOMPARE(bar->property("curTab").toInt(), opens ? 5 : 2);
    if (opens) {
        // The pad may take a moment to go, so the return of the bar underneath is waited for.
        QTRY_COMPARE(activeBar(), bar);
        QVERIFY(findItem(bar->property("curTabItem").value<QQuickItem*>(), QStringLiteral("engineryFrame")));
        shoot(QStringLiteral("enginery"));
    } else {
        QCOMPARE(activeBar(), pad);
        QVERIFY(!pad->property("correctPwd").toBool());
        shoot(QStringLiteral("wrong_pin"));
    }
    // The message is searched for the whole PIN; a single digit in it does not count.
    for (const QString& message : messages.texts())
        QVERIFY2(!message.contains(pin), qPrintable(message));
}

// While the project is loaded the connection settings are fixed; the unload ends the project, the
// signed-in user's project rights with it, and the bar stays open on an empty program.
void tst_PreferencesRun::unloadKeepsTheBar()
{
    // Needs the project still loaded, as initTestCase() and the PIN rows leave it.
    QVERIFY(active());
    QQuickItem* bar = openFromLogo();
    QVERIFY(bar);
    click(part(bar, QStringLiteral("tab_NetworkTab")));
    QQuickItem* tab = bar->property("curTabItem").value<QQuickItem*>();
    QVERIFY(tab);
    // Object names of the setting rows. The same list is used twice: disabled while the project is
    // loaded, enabled after the unload.
    const char* fixed[] = {"useProxy", "cloudConnectionAttemps", "iotConnectionAttemps", "useFerroProto",
                           "useInternalChartKey", "useJSONPacketsInDemo", "useTokenLocationID"};
    for (const char* key : fixed)
        QVERIFY2(!part(tab, QLatin1String(key))->isEnabled(), key);
    // The value is read before the click and compared after it, so a row that looks disabled but
    // still takes the click is noticed.
    const bool proxy = qobject_cast<CoreOptions*>(published("ClientSettings"))->useProxy();
    click(part(part(tab, QStringLiteral("useProxy")), QStringLiteral("check")));
    QCOMPARE(qobject_cast<CoreOptions*>(published("ClientSettings"))->useProxy(), proxy);
    QQuickItem* unload = part(tab, QStringLiteral("unload"));
    QVERIFY(unload->isEnabled());
    shoot(QStringLiteral("network_loaded"));

    // A QPointer turns null when the bar is destroyed, so the checks below can detect a closed bar
    // without touching a dead object.
    QPointer<QQuickItem> kept = bar;
    click(part(unload, QStringLiteral("button")));
    QTRY_COMPARE_WITH_TIMEOUT(logic()->projectStatus(), L::ProjectStatus::Empty, 10000);
    QCOMPARE(published("Global")->property("projectType").toString(), QStringLiteral("empty"));
    QVERIFY(logic()->authData()->permissions().isEmpty());
    // Gives a delayed close time to happen; checked at once, a bar about to go would still look
    // kept.
    QTest::qWait(500);
    QVERIFY(kept);
    QVERIFY(kept->isVisible());
    QCOMPARE(activeBar(), kept.data());
    for (const char* key : fixed)
        QTRY_VERIFY2(part(tab, QLatin1String(key))->isEnabled(), key);
    QVERIFY(!unload->isEnabled());
    shoot(QStringLiteral("network_empty"));
}

void tst_PreferencesRun::arrivingProjectClosesTheBar()
{
    // Holds after unloadKeepsTheBar(); run alone, with the startup project loaded, this test stops
    // here.
    QCOMPARE(logic()->projectStatus(), L::ProjectStatus::Empty);
    QPointer<QQuickItem> bar = openFromLogo();
    QVERIFY(bar);
    click(part(bar, QStringLiteral("tab_AboutTab")));
    auto* global = qobject_cast<E::QmlGlobal*>(published("Global"));
    QVERIFY(global);
    global->setProjectFile(archivePath());
    QTRY_VERIFY_WITH_TIMEOUT(active(), 30000);
    // Null means the bar object was destroyed, not just hidden.
    QTRY_VERIFY(bar.isNull());
    // The bar reopens on the page it closed on.
    bar = openFromLogo();
    QVERIFY(bar);
    // 6 is the index of the About tab selected before the project arrived.
    QCOMPARE(bar->property("curTab").toInt(), 6);
}

namespace {

// Runs before the application object exists, so the program finds the source in its settings at
// startup and loads the archive by itself. The file and the settings are flushed when their
// objects go out of scope at the end. No test is running yet to record a failure, hence qFatal.
void storeProjectWithPin()
{
    const QJsonObject project{{"id", kProjectId}, {"name", "pinned"}, {"pin", kPin}};
    const QJsonArray locations{
        QJsonObject{{"id", 1}, {"name", "L1"}, {"models", QJsonArray{QJsonObject{{"id", 10}, {"transitions", QJsonArray()}}}}}};
    QFile file(archivePath());
    const QByteArray archive = UiSessionTest::projectArchive(project, locations, {});
    if (!file.open(QIODevice::WriteOnly) || file.write(archive) != archive.size())
        qFatal("cannot write the archive %s", qUtf8Printable(archivePath()));
    QSettings settings(CoreOptions::settingsPath(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("ProjectType"), QStringLiteral("file"));
    settings.setValue(QStringLiteral("ProjectFile"), archivePath());
    settings.setValue(QStringLiteral("ShowIntro"), false);
}

} // namespace

int main(int argc, char** argv)
{
    BelvoShellTest::VeskRunSetup setup;
    // Has to be set before runVeskTest(): the settings must be stored by the time the program
    // starts and reads them.
    setup.beforeApplication = storeProjectWithPin;
    QTEST_SET_MAIN_SOURCE_PATH
    return BelvoShellTest::runVeskTest(argc, argv, [] { return std::make_unique<tst_PreferencesRun>(); }, setup);
}

#include "tst_preferencesrun.moc"

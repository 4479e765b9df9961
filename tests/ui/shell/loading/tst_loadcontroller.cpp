// The engine host's load controller in one run of the real application object, under a real
// window: loads that the real UI session makes (the built-in demo project, archives the test
// writes, a scripted application server), what the user sees of them in English and what the
// user's answers do; then the controller's own cases, called directly, in one table.
#include "entities/session/SessionDoubles.h"
#include "LoadingFixture.h"
#include "support/MessageCapture.h"
#include "support/NavoScript.h"
#include "support/NavoStandIn.h"
#include "support/Shots.h"
#include "support/TestHome.h"
#include "ui/shell/support/ItemTree.h"
#include "ui/shell/support/Pixels.h"
#include "ui/shell/support/VeskRun.h"

#include "app/settings/CoreOptions.h"
#include "entities/core/session/LNavoUISession.h"
#include "ui/shell/engine/LoadController.h"
#include "ui/shell/engine/LoadingContext.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/sources/QmlGlobal.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonObject>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QtTest>

#include <functional>

namespace E = Vesk::Orvel::Engine;
namespace L = Vesk::Orvel::Logic;
using Vesk::Orvel::ProjectSrc;
using Vesk::Orvel::System::CoreOptions;
using namespace BelvoTest::NavoScript;

namespace {

const QUrl kMain(QStringLiteral("qrc:/Classic/main.qml"));
const QJsonObject kDemo{{"type", "embedded"}, {"path", "://Project1"}};
const int kDemoProject = 1001;
const QString kServerPass = QStringLiteral("s3rver-pw-71");

E::VeskView* host()
{
    return BelvoShellTest::veskView();
}

L::LNavoUISession* session()
{
    return host()->logic();
}

E::LoadController* controller()
{
    return host()->loadController();
}

QQuickWindow* mainWindow()
{
    return qobject_cast<QQuickWindow*>(host()->mainWindow());
}

QVariant context(const char* name)
{
    return host()->rootContext()->contextProperty(QLatin1String(name));
}

QVariant rootValue(const QString& expression)
{
    return LoadingTest::rootValue(host()->rootContext(), expression);
}

bool isA(const QQuickItem* item, const char* type)
{
    return QLatin1String(item->metaObject()->className()).startsWith(QLatin1String(type));
}

// Bars of one QML type that exist under the window, shown or not.
QList<QQuickItem*> bars(const char* type)
{
    QList<QQuickItem*> found;
    for (QQuickItem* item : BelvoShellTest::allItems(mainWindow()->contentItem())) {
        if (isA(item, type))
            found << item;
    }
    return found;
}

QQuickItem* loadingBar()
{
    const QList<QQuickItem*> found = bars("LoadingModalBar");
    return found.isEmpty() ? nullptr : found.first();
}

// The message bar the user sees: a confirmation bar that is shown.
QQuickItem* shownMessage()
{
    for (QQuickItem* bar : bars("ConfirmModalBar")) {
        if (bar->isVisible())
            return bar;
    }
    return nullptr;
}

QString messageText(QQuickItem* bar)
{
    return bar ? bar->property("message").toString() : QStringLiteral("<no message>");
}

QList<E::LoadingContext*> contexts()
{
    return host()->findChildren<E::LoadingContext*>(QString(), Qt::FindDirectChildrenOnly);
}

void click(QQuickItem* target)
{
    QTest::mouseClick(mainWindow(), Qt::LeftButton, {}, BelvoShellTest::sceneRect(target).center().toPoint());
}

void typeText(const QString& text)
{
    LoadingTest::typeText(mainWindow(), text);
}

QQuickItem* child(QQuickItem* bar, const char* name)
{
    return bar ? BelvoShellTest::findItem(bar, QLatin1String(name)) : nullptr;
}

// Answers a message bar as the user does: "ok" presses OK, "close" its close button.
void answer(QQuickItem* message, const QString& how)
{
    click(child(message, how == QLatin1String("ok") ? "okButton" : "closeButton"));
}

// Runs an action from the event loop once its moment has come, while the load under test waits
// in the UI session's nested loops.
class When : public QObject
{
public:
    When(std::function<bool()> ready, std::function<void()> action)
        : m_ready(std::move(ready))
        , m_action(std::move(action))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (m_fired || !m_ready())
                return;
            m_fired = true;
            m_timer.stop();
            m_action();
        });
        m_timer.start(10);
    }
    bool fired() const { return m_fired; }

private:
    std::function<bool()> m_ready;
    std::function<void()> m_action;
    QTimer m_timer;
    bool m_fired = false;
};

// Every message the loads of a test show, answered as the user would once it is fully shown,
// with the texts in the order they came.
class MessageAnswerer : public QObject
{
public:
    explicit MessageAnswerer(QString how = QStringLiteral("ok"))
        : m_how(std::move(how))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QQuickItem* message = shownMessage();
            if (!message || message == m_last || child(message, "content")->opacity() < 1)
                return;
            m_last = message;
            texts << messageText(message);
            answer(message, m_how);
        });
        m_timer.start(10);
    }
    QStringList texts;

private:
    QString m_how;
    QPointer<QQuickItem> m_last;
    QTimer m_timer;
};

QJsonObject user(int id, const QString& login, const QString& password)
{
    return QJsonObject{{"id", id}, {"login", login}, {"passwordEncoding", "None"}, {"password", password}};
}

// A small project of the test's, as a file source in the temporary home.
QJsonObject fileSource(const QString& name, const QByteArray& bytes)
{
    const QString path = BelvoTest::testHome().path() + QLatin1Char('/') + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qUtf8Printable(path));
    return QJsonObject{{"type", "file"}, {"path", path}};
}

QByteArray archive(int id, const QJsonArray& users = {})
{
    const QJsonArray locations{QJsonObject{{"id", 1}, {"name", "Site"}, {"models", QJsonArray()}}};
    return UiSessionTest::projectArchive(QJsonObject{{"id", id}, {"name", "site"}, {"title", "Test site"}}, locations,
                                         users);
}

// Waits until no bar of a load is left and the loads are over.
bool settled()
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 10000) {
        if (!loadingBar() && bars("ConfirmModalBar").isEmpty() && !session()->isDispatching())
            return true;
        QTest::qWait(20);
    }
    return false;
}

// Where a loading bar stands: "none", "open", "closing" (fading out) or "hidden" (closing, and
// already invisible).
QString barState(QQuickItem* bar)
{
    if (!bar)
        return QStringLiteral("none");
    const QObject* fade = bar->property("closeAnimation").value<QObject*>();
    const bool closing = fade && fade->property("running").toBool();
    if (!bar->isVisible())
        return closing ? QStringLiteral("hidden") : QStringLiteral("gone");
    return closing ? QStringLiteral("closing") : QStringLiteral("open");
}


} // namespace

class tst_LoadController : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void demoProject();
    void savedOnSuccess_data();
    void savedOnSuccess();
    void failures_data();
    void failures();
    void pauseDuringMessage();
    void signIn();
    void cancelStalledServer();
    void serverPassword_data();
    void serverPassword();

    void messageTexts_data();
    void messageTexts();
    void edgeCases_data();
    void edgeCases();
    void projectSource_data();
    void projectSource();
    void unknownContext();
};

void tst_LoadController::initTestCase()
{
    QVERIFY(host());
    QVERIFY(mainWindow());
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));
    // The pad takes the keyboard's digits.
    mainWindow()->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(mainWindow()));
    // The stored source of a fresh home, the demo project, loads once the application starts.
    QTRY_VERIFY_WITH_TIMEOUT(session()->projectStatus() == L::ProjectStatus::Active && !session()->isDispatching(),
                             30000);
    QVERIFY(settled());
}

void tst_LoadController::cleanup()
{
    QVERIFY(settled());
    Vesk::Orvel::GetCoreOptions()->setInterfaceV5(true);
}

void tst_LoadController::demoProject()
{
    // Seen while the load runs: the bars shown and the root context's kinds of source.
    QStringList seen;
    QPointer<QQuickItem> bar;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        if (QQuickItem* shown = loadingBar()) {
            if (!bar) {
                bar = shown;
                seen << QStringLiteral("loading bar");
            }
        }
        if (shownMessage() && !seen.contains(QStringLiteral("message")))
            seen << QStringLiteral("message");
    });
    poll.start(5);
    BelvoTest::MessageCapture capture;
    QCOMPARE(session()->restartInternal(kDemo, false), 1);
    poll.stop();

    QCOMPARE(seen, QStringList{"loading bar"});
    QVERIFY(bar);
    QCOMPARE(bar->objectName(), QStringLiteral("progressBar"));
    // Hide without a message: the bar fades out and goes; no message bar is made.
    QTRY_VERIFY(bar.isNull());
    QCOMPARE(bars("ConfirmModalBar").size(), 0);
    QCOMPARE(session()->getProjectId(), kDemoProject);
    QCOMPARE(context("isDemoSrc").toBool(), true);
    QCOMPARE(context("isMQTTSrc").toBool(), false);
    QCOMPARE(context("isSopraSrc").toBool(), false);
    QCOMPARE(capture.texts(QtWarningMsg), QStringList());
    QCOMPARE(capture.texts(QtCriticalMsg), QStringList());
}

void tst_LoadController::savedOnSuccess_data()
{
    QTest::addColumn<QString>("chosen");   // "file", "demo" or "broken": the source chosen, in this order
    QTest::addColumn<QString>("type");     // the stored source afterwards
    QTest::addColumn<QString>("file");     // the stored project file afterwards: "good" or ""
    QTest::addColumn<int>("typeWrites");
    QTest::addColumn<int>("fileWrites");
    QTest::newRow("a file loads: stored") << "file" << "file" << "good" << 1 << 1;
    QTest::newRow("the demo project loads: stored") << "demo" << "embedded" << "good" << 1 << 0;
    QTest::newRow("a broken file fails: nothing stored") << "broken" << "embedded" << "good" << 0 << 0;
}

void tst_LoadController::savedOnSuccess()
{
    QFETCH(QString, chosen);
    QFETCH(QString, type);
    QFETCH(QString, file);
    QFETCH(int, typeWrites);
    QFETCH(int, fileWrites);
    const QString good = fileSource(QStringLiteral("good.cvp"), archive(43)).value(QStringLiteral("path")).toString();
    const QString broken =
        fileSource(QStringLiteral("broken.cvp"), QByteArrayLiteral("no archive")).value(QStringLiteral("path")).toString();
    CoreOptions* options = Vesk::Orvel::GetCoreOptions();
    QSignalSpy typeSpy(options, &CoreOptions::projectTypeChanged);
    QSignalSpy fileSpy(options, &CoreOptions::projectFileChanged);
    MessageAnswerer answerer;
    QSignalSpy statuses(session(), &L::LNavoUISession::projectStatusChanged);
    // Choosing a source makes the session load it, once the event loop runs.
    E::QmlGlobal* global = E::QmlGlobal::instance();
    QVERIFY(global);
    if (chosen == QLatin1String("demo"))
        global->setProjectEmbedded(kDemo.value(QStringLiteral("path")).toString());
    else
        global->setProjectFile(chosen == QLatin1String("file") ? good : broken);
    QTRY_VERIFY_WITH_TIMEOUT(!statuses.isEmpty() && !session()->isDispatching(), 20000);
    QVERIFY(settled());
    QCOMPARE(answerer.texts.size(), chosen == QLatin1String("broken") ? 1 : 0);

    QCOMPARE(typeSpy.count(), typeWrites);
    QCOMPARE(fileSpy.count(), fileWrites);
    QSettings stored(CoreOptions::settingsPath(), QSettings::IniFormat);
    QCOMPARE(stored.value(QStringLiteral("ProjectType")).toString(), type);
    QCOMPARE(stored.value(QStringLiteral("ProjectFile")).toString(), file == QLatin1String("good") ? good : QString());
}

void tst_LoadController::failures_data()
{
    QTest::addColumn<QString>("kind");     // "served", "file", "missing", "pad"
    QTest::addColumn<QString>("how");      // how the user closes the message
    QTest::addColumn<QString>("text");
    for (const char* how : {"ok", "close"}) {
        QTest::addRow("served bytes that are no ZIP archive, %s", how)
            << "served" << how << "Wrong format or version of project file format";
        // A file source's gateway finds no project in such a file before the session sees it, and
        // says so as the session would have.
        QTest::addRow("a file that is no ZIP archive, %s", how)
            << "file" << how << "Wrong format or version of project file format";
        QTest::addRow("no such file, %s", how) << "missing" << how << "Failed to load project";
        QTest::addRow("sign-in cancelled, %s", how) << "pad" << how << "Client access denied";
    }
}

void tst_LoadController::failures()
{
    QFETCH(QString, kind);
    QFETCH(QString, how);
    QFETCH(QString, text);
    const QByteArray broken = QByteArrayLiteral("these bytes are no archive");
    BelvoTest::NavoStandIn server;
    QJsonObject source;
    if (kind == QLatin1String("served")) {
        server.addScript(QStringLiteral("send %1 00000000 44332211 %2\ndrain").arg(hdr(2, 1), blob(broken)));
        QVERIFY(server.listen());
        source = QJsonObject{{"type", "server"}, {"ip", "127.0.0.1"}, {"port", int(server.port())}, {"pass", kServerPass}};
    } else if (kind == QLatin1String("file")) {
        source = fileSource(QStringLiteral("broken.cvp"), broken);
    } else if (kind == QLatin1String("missing")) {
        source = QJsonObject{{"type", "file"}, {"path", BelvoTest::testHome().path() + QStringLiteral("/absent.cvp")}};
    } else {
        source = fileSource(QStringLiteral("users.cvp"), archive(41, {user(1, "ada", "a-1"), user(2, "bob", "b-2")}));
    }

    // The pad is left through the close button: a file load cannot be interrupted otherwise.
    When cancelPad([] { return loadingBar() && loadingBar()->property("usersShown").toBool(); },
                   [] { click(child(loadingBar(), "closeButton")); });
    MessageAnswerer answerer(how);
    QCOMPARE(session()->restartInternal(source, false), -1);

    QCOMPARE(cancelPad.fired(), kind == QLatin1String("pad"));
    // Whichever way the message went, it ended the session's wait with 1: nothing waits for a
    // resume, and the next load starts at once.
    QCOMPARE(answerer.texts, QStringList{text});
    QVERIFY(!session()->isBreakPending());
    QCOMPARE(session()->projectStatus(), L::ProjectStatus::Empty);
    QVERIFY(settled());
    // Its context is idle now: the next load's clearing deletes it.
    QPointer<E::LoadingContext> last = contexts().isEmpty() ? nullptr : contexts().last();
    QVERIFY(last && last->isIdle());
    controller()->clearEmptyContexts();
    QVERIFY(last.isNull());
    QCOMPARE(contexts().size(), 0);
}

void tst_LoadController::pauseDuringMessage()
{
    const QJsonObject source = fileSource(QStringLiteral("broken.cvp"), QByteArrayLiteral("no archive either"));
    QPointer<QQuickItem> paused;
    When pause([] { return shownMessage() != nullptr; }, [&] {
        paused = shownMessage();
        host()->pause(true);
        // Taken away at once, and the wait is not ended by the bar: the session ends it.
        if (paused)
            QVERIFY(!paused->isVisible());
    });
    QCOMPARE(session()->restartInternal(source, false), -1);
    QVERIFY(pause.fired());
    QVERIFY(session()->isBreakPending());
    QTRY_VERIFY(paused.isNull());

    // The resume loads again, and the message comes again.
    MessageAnswerer answerer;
    host()->pause(false);
    QTRY_COMPARE(answerer.texts, QStringList{"Wrong format or version of project file format"});
    QVERIFY(!session()->isBreakPending());
}

void tst_LoadController::signIn()
{
    BelvoTest::MessageCapture capture;
    const QJsonObject source = fileSource(
        QStringLiteral("three.cvp"), archive(42, {user(1, "ada", "1111"), user(2, "bob", "2468"), user(3, "cy", "3690")}));
    QStringList steps;
    QImage picture;
    QRectF rows[2];
    QRectF header;
    When pad([] { return loadingBar() && loadingBar()->property("usersShown").toBool()
                         && child(loadingBar(), "signInPanel")->opacity() == 1; },
             [&] {
                 QQuickItem* bar = loadingBar();
                 QQuickItem* list = child(bar, "usersList");
                 QVERIFY(QMetaObject::invokeMethod(list, "forceLayout"));
                 QCOMPARE(list->property("count").toInt(), 3);
                 QCOMPARE(bar->property("canInterrupt").toBool(), false);
                 QTest::keyClick(mainWindow(), Qt::Key_Down);
                 QCOMPARE(bar->property("userIndex").toInt(), 1);
                 picture = mainWindow()->grabWindow();
                 for (int n = 0; n < 2; ++n)
                     rows[n] = BelvoShellTest::sceneRect(child(bar, n == 0 ? "user0" : "user1"));
                 header = BelvoShellTest::sceneRect(child(child(bar, "pinPad"), "header"));
                 // bob with ada's password: marked wrong, the pad stays.
                 typeText(QStringLiteral("1111"));
                 QTest::keyClick(mainWindow(), Qt::Key_Enter);
                 steps << QStringLiteral("wrongPass %1").arg(bar->property("wrongPass").toBool());
                 steps << QStringLiteral("users %1").arg(bar->property("usersShown").toBool());
                 // His own: the pad goes.
                 typeText(QStringLiteral("2468"));
                 QTest::keyClick(mainWindow(), Qt::Key_Enter);
                 steps << QStringLiteral("users %1").arg(bar->property("usersShown").toBool());
             });
    QCOMPARE(session()->restartInternal(source, false), 1);
    QVERIFY(pad.fired());
    QCOMPARE(steps, QStringList({"wrongPass 1", "users 1", "users 0"}));
    QCOMPARE(session()->getProjectId(), 42);
    QCOMPARE(session()->getUserId(), 2);
    QCOMPARE(session()->userLogin(), QStringLiteral("bob"));
    for (const char* secret : {"1111", "2468"})
        QVERIFY2(!capture.contains(QLatin1String(secret)), secret);

    // The picture of the pad: the rows darkened a little on the bar's background, the chosen
    // one's name in the highlight colour, the pad's frame in the bar's main colour.
    QVERIFY(!picture.isNull());
    BelvoTest::saveShot(picture, QStringLiteral("loading-signin.png"));
    QCOMPARE(picture.size(), mainWindow()->size() * mainWindow()->devicePixelRatio());
    const qreal ratio = mainWindow()->devicePixelRatio();
    auto pixel = [&](QPointF at) { return picture.pixelColor(int(at.x() * ratio), int(at.y() * ratio)); };
    const QColor background = pixel(QPointF(4, mainWindow()->height() / 2.0));
    const QColor row = pixel(QPointF(rows[1].right() - 3, rows[1].center().y()));
    const QColor expectedRow = BelvoShellTest::over(QColor(0, 0, 0, 26), background);
    QVERIFY2(BelvoShellTest::near(row, expectedRow, 6), qPrintable(BelvoShellTest::describe(row, expectedRow)));
    const QColor highlight = rootValue(QStringLiteral("Skin.commonBar.preferencesBarSelectedTabName")).value<QColor>();
    const QColor main = rootValue(QStringLiteral("Skin.settingsMain")).value<QColor>();
    auto count = [&](const QRectF& area, const QColor& colour) {
        int n = 0;
        for (int y = int(area.top() * ratio); y < int(area.bottom() * ratio); ++y)
            for (int x = int(area.left() * ratio); x < int(area.right() * ratio); ++x)
                n += BelvoShellTest::near(picture.pixelColor(x, y), colour, 40) ? 1 : 0;
        return n;
    };
    QVERIFY2(count(rows[1], highlight) > 10, "the chosen name");
    QCOMPARE(count(rows[0], highlight), 0);
    QVERIFY2(count(rows[0], main) > 10, "another name");
    const QColor frame = pixel(QPointF(header.left() + 0.5, header.center().y()));
    QVERIFY2(BelvoShellTest::near(frame, main, 40), qPrintable(BelvoShellTest::describe(frame, main)));
}

void tst_LoadController::cancelStalledServer()
{
    BelvoTest::NavoStandIn server;
    // The server takes the connection and says nothing.
    server.addScript(QStringLiteral("stall 5000\nclose"));
    QVERIFY(server.listen());
    const QJsonObject source{{"type", "server"}, {"ip", "127.0.0.1"}, {"port", int(server.port())}, {"pass", kServerPass}};
    BelvoTest::MessageCapture capture;
    QImage picture;
    QRectF indicator;
    When stalled([&] { return loadingBar() && loadingBar()->property("canInterrupt").toBool() && server.connectionCount() == 1
                              && child(loadingBar(), "content")->opacity() == 1; },
                 [&] {
                     QTest::qWait(700);
                     picture = mainWindow()->grabWindow();
                     indicator = BelvoShellTest::sceneRect(child(loadingBar(), "waitingIndicator"));
                     QQuickItem* close = child(loadingBar(), "closeButton");
                     QVERIFY(close->isEnabled());
                     click(close);
                 });
    MessageAnswerer answerer;
    QCOMPARE(session()->restartInternal(source, false), -1);
    QVERIFY(stalled.fired());
    QCOMPARE(answerer.texts, QStringList{"Project loading cancelled"});
    QCOMPARE(context("isSopraSrc").toBool(), true);
    QVERIFY(!capture.contains(kServerPass));

    // The picture mid-load: the indicator in the accent colour somewhere in its square, on the
    // bar's grey background; the text below it. Its three segments take turns, so whenever the
    // picture is taken the brightest one shows at 0.6 or more of the accent: far from grey, though
    // not at the accent's full strength.
    QVERIFY(!picture.isNull());
    BelvoTest::saveShot(picture, QStringLiteral("loading-midload.png"));
    const QColor accent = rootValue(QStringLiteral("Skin.window.accent")).value<QColor>();
    const qreal ratio = mainWindow()->devicePixelRatio();
    int lit = 0;
    for (int y = int(indicator.top() * ratio); y < int(indicator.bottom() * ratio); ++y) {
        for (int x = int(indicator.left() * ratio); x < int(indicator.right() * ratio); ++x) {
            const QColor c = picture.pixelColor(x, y);
            if (c.red() - c.green() > 80 && c.blue() - c.green() > 80)
                ++lit;
        }
    }
    QVERIFY2(lit > 20, qPrintable(QStringLiteral("%1 pixels of %2").arg(lit).arg(accent.name())));
}

void tst_LoadController::serverPassword_data()
{
    QTest::addColumn<bool>("interfaceV5");
    QTest::newRow("servers page hidden: a message") << true;
    QTest::newRow("servers page offered: asked again") << false;
}

void tst_LoadController::serverPassword()
{
    QFETCH(bool, interfaceV5);
    Vesk::Orvel::GetCoreOptions()->setInterfaceV5(interfaceV5);
    BelvoTest::NavoStandIn server;
    // The handshake's refusal of the password.
    server.addScript(QStringLiteral("send %1 05000000\ndrain").arg(hdr(2)));
    QVERIFY(server.listen());
    const QJsonObject source{{"type", "server"}, {"ip", "127.0.0.1"}, {"port", int(server.port())}, {"pass", kServerPass}};
    // The entry the servers page shows as current, as when it was chosen there.
    E::QmlGlobal* global = E::QmlGlobal::instance();
    global->addServerProject(QStringLiteral("127.0.0.1"), int(server.port()), kServerPass, QString(), false);
    BelvoTest::MessageCapture capture;
    QCOMPARE(session()->restartInternal(source, false), -1);
    QVERIFY(!capture.contains(kServerPass));

    QObject* container = qvariant_cast<QObject*>(context("dynBarsContainer"));
    QTRY_VERIFY(qvariant_cast<QQuickItem*>(container->property("activeBar")));
    auto* shown = qvariant_cast<QQuickItem*>(container->property("activeBar"));
    if (interfaceV5) {
        QVERIFY(isA(shown, "ConfirmModalBar"));
        QCOMPARE(messageText(shown), QStringLiteral("Invalid server password"));
        QVERIFY(bars("PreferencesModalBar").isEmpty());
        QVERIFY(bars("AskServerPasswordModalBar").isEmpty());
        QTRY_COMPARE(child(shown, "content")->opacity(), 1.0);
        answer(shown, QStringLiteral("ok"));
    } else {
        // The preferences on their project page, whose servers page asks for the password again.
        const QList<QQuickItem*> preferences = bars("PreferencesModalBar");
        QCOMPARE(preferences.size(), 1);
        QVERIFY(preferences.first()->isVisible());
        QCOMPARE(qvariant_cast<QQuickItem*>(preferences.first()->property("curTabItem"))->objectName(),
                 QStringLiteral("projectSettings"));
        QVERIFY(isA(shown, "AskServerPasswordModalBar"));
        QVERIFY(child(shown, "invalidNote")->isVisible());
        QCOMPARE(global->serversRecent().first().toObject().value("checkPass").toBool(), true);
        QVERIFY(shownMessage() == nullptr);
        QVERIFY(QMetaObject::invokeMethod(shown, "close"));
        QVERIFY(QMetaObject::invokeMethod(preferences.first(), "close"));
    }
    QTRY_VERIFY(qvariant_cast<QQuickItem*>(container->property("activeBar")) == nullptr);
    global->delServerProject(QStringLiteral("127.0.0.1"), int(server.port()));
}

void tst_LoadController::messageTexts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("0 none") << 0 << "";
    QTest::newRow("1 cloud code") << 1 << "The project code is wrong: BELVO Cloud has no project with this code";
    QTest::newRow("2 cancelled") << 2 << "Project loading cancelled";
    QTest::newRow("3 loaded") << 3 << "Project successfully loaded";
    QTest::newRow("4 file version") << 4 << "Wrong format or version of project file format";
    QTest::newRow("5 access denied") << 5 << "Client access denied";
    QTest::newRow("6 server password") << 6 << "Invalid server password";
    QTest::newRow("7 failed") << 7 << "Failed to load project";
    QTest::newRow("8 names nothing") << 8 << "";
}

void tst_LoadController::messageTexts()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    // Without a loading bar every Hide shows its message, the empty one too.
    controller()->showProgressbar(QUuid::createUuid(), L::LoadAction::Hide, L::LoadingMessage(code), nullptr);
    QQuickItem* message = shownMessage();
    QVERIFY(message);
    QCOMPARE(messageText(message), text);
    QCOMPARE(child(message, "message")->property("text").toString(), text);
    QTRY_COMPARE(child(message, "content")->opacity(), 1.0);
    answer(message, QStringLiteral("ok"));
}

void tst_LoadController::edgeCases_data()
{
    QTest::addColumn<QStringList>("steps");    // "show", "hide N", "quick N" (N: message code), "interrupt 0|1"
    QTest::addColumn<QString>("how");          // how the message is closed: "ok", "close", "pause" or ""
    QTest::addColumn<QString>("loadingBar");   // right after the steps: "none", "open", "closing", "hidden"
    QTest::addColumn<QString>("message");      // the message shown then, or "-" for none
    QTest::addColumn<int>("loopCode");         // what the loop returns; -100: not run

    QTest::newRow("Hide 0 with a loading bar") << QStringList{"show", "hide 0"} << "" << "closing" << "-" << -100;
    QTest::newRow("Hide 0 without a loading bar") << QStringList{"hide 0"} << "ok" << "none" << "" << -100;
    QTest::newRow("QuickHide 0") << QStringList{"show", "quick 0"} << "" << "hidden" << "-" << -100;
    QTest::newRow("QuickHide with a message") << QStringList{"show", "quick 2"} << "ok" << "hidden"
                                              << "Project loading cancelled" << -100;
    QTest::newRow("second Show") << QStringList{"show", "interrupt 1", "show"} << "" << "open" << "-" << -100;
    QTest::newRow("message 3 with a loop, OK") << QStringList{"show", "hide 3 loop"} << "ok" << "closing"
                                               << "Project successfully loaded" << 1;
    QTest::newRow("message 3 with a loop, closed") << QStringList{"show", "hide 3 loop"} << "close" << "closing"
                                                   << "Project successfully loaded" << 1;
    QTest::newRow("message 7 with a loop, taken away") << QStringList{"hide 7 loop"} << "pause" << "none"
                                                       << "Failed to load project" << -100;
}

void tst_LoadController::edgeCases()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, how);
    QFETCH(QString, loadingBar);
    QFETCH(QString, message);
    QFETCH(int, loopCode);
    const QUuid id = QUuid::createUuid();
    QEventLoop loop;
    QPointer<QQuickItem> firstBar;
    int loadingBars = 0;
    for (const QString& step : steps) {
        const QStringList parts = step.split(QLatin1Char(' '));
        const QString& verb = parts.at(0);
        if (verb == QLatin1String("interrupt")) {
            controller()->setCanInterrupt(id, parts.at(1) == QLatin1String("1"));
            QCOMPARE(::loadingBar()->property("canInterrupt").toBool(), parts.at(1) == QLatin1String("1"));
        } else if (verb == QLatin1String("show")) {
            controller()->showProgressbar(id, L::LoadAction::Show, L::NoMessage, nullptr);
            if (!firstBar)
                firstBar = ::loadingBar();
            // The bar is open once it has faded in.
            QTRY_COMPARE(child(::loadingBar(), "content")->opacity(), 1.0);
        } else {
            const auto action = verb == QLatin1String("hide") ? L::LoadAction::Hide : L::LoadAction::QuickHide;
            controller()->showProgressbar(id, action, L::LoadingMessage(parts.at(1).toInt()),
                                          parts.size() > 2 ? &loop : nullptr);
        }
        loadingBars = bars("LoadingModalBar").size();
    }
    E::LoadingContext* ctx = controller()->context(id);
    QVERIFY(ctx);
    QPointer<E::LoadingContext> alive(ctx);

    // Right after the steps.
    QQuickItem* bar = ::loadingBar();
    QCOMPARE(barState(bar), loadingBar);
    if (bar && firstBar)
        QCOMPARE(bar, firstBar.data());
    QVERIFY(loadingBars <= 1);
    QQuickItem* shown = shownMessage();
    QCOMPARE(shown ? messageText(shown) : QStringLiteral("-"), message);
    QCOMPARE(static_cast<QQuickItem*>(ctx->messageBar()), shown);

    // A context whose message is open is kept.
    controller()->clearEmptyContexts();
    if (shown)
        QCOMPARE(controller()->context(id), ctx);

    if (shown && !how.isEmpty()) {
        QTRY_COMPARE(child(shown, "content")->opacity(), 1.0);
        int code = -100;
        if (how == QLatin1String("pause")) {
            controller()->closeMessageDlg(id);
            QVERIFY(!shown->isVisible());
            // The loop is not ended by the bar; whoever runs it ends it.
            QTimer::singleShot(300, &loop, [&loop] { loop.exit(-2); });
            QCOMPARE(loop.exec(), -2);
        } else if (loopCode != -100) {
            QTimer::singleShot(0, this, [&] { answer(shown, how); });
            code = loop.exec();
        } else {
            answer(shown, how);
        }
        QCOMPARE(code, loopCode);
    }
    if (loadingBar == QLatin1String("open"))
        controller()->showProgressbar(id, L::LoadAction::Hide, L::NoMessage, nullptr);

    // Once every bar has gone, the context is idle, and the next clearing deletes it.
    QTRY_VERIFY(ctx->isIdle());
    QVERIFY(settled());
    controller()->clearEmptyContexts();
    QCOMPARE(controller()->context(id), static_cast<E::LoadingContext*>(nullptr));
    QVERIFY(alive.isNull());
}

void tst_LoadController::projectSource_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QList<bool>>("published");   // isDemoSrc, isMQTTSrc, isSopraSrc
    QTest::newRow("MQTT") << int(ProjectSrc::MQTT) << QList<bool>{false, true, false};
    QTest::newRow("Sopra") << int(ProjectSrc::Sopra) << QList<bool>{false, false, true};
    QTest::newRow("Demo") << int(ProjectSrc::Demo) << QList<bool>{true, false, false};
}

void tst_LoadController::projectSource()
{
    QFETCH(int, source);
    QFETCH(QList<bool>, published);
    controller()->setProjectSource(ProjectSrc::Enum(source));
    QCOMPARE((QList<bool>{context("isDemoSrc").toBool(), context("isMQTTSrc").toBool(), context("isSopraSrc").toBool()}),
             published);
}

void tst_LoadController::unknownContext()
{
    const int before = contexts().size();
    const QUuid id = QUuid::createUuid();
    controller()->requestAuthorization(id, {"ada"});
    controller()->closeAuthorization(id);
    controller()->passwordError(id);
    controller()->closeMessageDlg(id);
    controller()->setCanInterrupt(id, true);
    QCOMPARE(contexts().size(), before);
    QCOMPARE(controller()->context(id), static_cast<E::LoadingContext*>(nullptr));
    QVERIFY(!loadingBar());

    // A context without a loading bar takes the loading bar's operations as nothing.
    controller()->showProgressbar(id, L::LoadAction::Hide, L::ProjectFailed, nullptr);
    E::LoadingContext* ctx = controller()->context(id);
    QVERIFY(ctx);
    controller()->requestAuthorization(id, {"ada"});
    controller()->passwordError(id);
    controller()->setCanInterrupt(id, true);
    QVERIFY(!ctx->loadingBar());
    QQuickItem* shown = shownMessage();
    QVERIFY(shown);
    QTRY_COMPARE(child(shown, "content")->opacity(), 1.0);
    answer(shown, QStringLiteral("ok"));
    QTRY_VERIFY(ctx->isIdle());
    // And one without a message bar takes closeMessageDlg as nothing.
    controller()->closeMessageDlg(id);
    QVERIFY(ctx->isIdle());
}

namespace {

BelvoShellTest::VeskRunSetup setup()
{
    BelvoShellTest::VeskRunSetup s;
    s.documents = {{kMain, QUrl(QStringLiteral("qrc:/loadingtest/LoadMain.qml"))}};
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    return BelvoShellTest::runVeskTest(argc, argv, [] { return std::make_unique<tst_LoadController>(); }, setup());
}

#include "tst_loadcontroller.moc"

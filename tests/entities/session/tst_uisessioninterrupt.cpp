// A load of the UI session interrupted where it waits: the start, its answer queued, the cloud
// download, the parse, the project-user pad and the registry build, each by a cancel, a pause, a
// stop, a change of the source, a second archive and the application quitting. Over the real
// protocol session, the in-process gateway, a scripted server and an HTTPS storage.
#include <QJsonArray>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <functional>
#include <memory>

#include "SessionDoubles.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/session/LNavoUISession.h"
#include "support/HttpStandIn.h"
#include "support/MessageCapture.h"
#include "support/NavoScript.h"
#include "support/NavoStandIn.h"
#include "support/TestMain.h"

using namespace Vesk::Orvel;
using Logic::LNavoUISession;
using Logic::ProjectStatus;
using ProjectPtr = QSharedPointer<Logic::Entities::Project>;

namespace {

QByteArray archive(int projectId, const QString& title, const QJsonArray& users = {})
{
    const QJsonArray locations{QJsonObject{{"id", 1}, {"name", "L1"}, {"models", QJsonArray{QJsonObject{{"id", 10}}}}}};
    return UiSessionTest::projectArchive(QJsonObject{{"id", projectId}, {"name", "p"}, {"title", title}}, locations,
                                         users);
}

const QJsonArray kUsers{QJsonObject{{"id", 5}, {"login", "ada"}, {"passwordEncoding", "None"}, {"password", "x"}}};

// Codes whose digits add up to 20 and 30: both production.
const QString kCodeA = QStringLiteral("992000000000");
const QString kCodeB = QStringLiteral("999300000000");

QJsonObject cloud(const QString& code)
{
    return QJsonObject{{"type", "cloud"}, {"path", code}};
}


// Runs a job ahead of every event already queued at normal priority.
class Urgent : public QObject
{
public:
    explicit Urgent(std::function<void()> job) : m_job(std::move(job)) {}
    void post() { QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::HighEventPriority); }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        m_job();
        return true;
    }

private:
    std::function<void()> m_job;
};

// Drops a connection when it goes out of scope.
struct ScopedConnection
{
    QMetaObject::Connection connection;
    ~ScopedConnection() { QObject::disconnect(connection); }
};

// A storage that takes the connection and says nothing until it is released; from then on it
// relays every connection to the real storage, which answers.
class LateStorage : public QTcpServer
{
public:
    LateStorage()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                if (m_port)
                    relay(socket);
                else
                    m_waiting << socket;
            }
        });
    }

    void release(quint16 port)
    {
        m_port = port;
        for (QTcpSocket* socket : std::exchange(m_waiting, {}))
            relay(socket);
    }

private:
    void relay(QTcpSocket* socket)
    {
        auto* upstream = new QTcpSocket(socket);
        connect(upstream, &QTcpSocket::connected, socket, [socket, upstream] { upstream->write(socket->readAll()); });
        connect(socket, &QTcpSocket::readyRead, upstream, [socket, upstream] {
            if (upstream->state() == QAbstractSocket::ConnectedState)
                upstream->write(socket->readAll());
        });
        connect(upstream, &QTcpSocket::readyRead, socket, [socket, upstream] { socket->write(upstream->readAll()); });
        connect(upstream, &QTcpSocket::disconnected, socket, &QTcpSocket::disconnectFromHost);
        connect(socket, &QTcpSocket::disconnected, upstream, &QTcpSocket::disconnectFromHost);
        upstream->connectToHost(QHostAddress(QStringLiteral("127.0.0.1")), m_port);
    }

    quint16 m_port = 0;
    QList<QTcpSocket*> m_waiting;
};

// The load controller's calls in short: "Hide 2 loop" for a progress bar, "pad" and "pad closed",
// "dialog closed", "finished 1"; the calls every load makes alike are left out.
QString shortCalls(const UiSessionTest::RecordingLoadController& ctl)
{
    QStringList calls;
    for (const QString& call : ctl.without({"clearEmptyContexts", "setProjectSource", "setCanInterrupt"})) {
        if (call.startsWith(QLatin1String("showProgressbar ")))
            calls << call.mid(16);
        else if (call.startsWith(QLatin1String("requestAuthorization")))
            calls << QStringLiteral("pad");
        else if (call == QLatin1String("closeAuthorization"))
            calls << QStringLiteral("pad closed");
        else if (call == QLatin1String("closeMessageDlg"))
            calls << QStringLiteral("dialog closed");
        else if (call.startsWith(QLatin1String("loadingFinished ")))
            calls << QStringLiteral("finished ") + call.mid(16);
        else
            calls << call;
    }
    return calls.join(QLatin1String("; "));
}

} // namespace

class TestUiSessionInterrupt : public QObject, private UiSessionTest::Fixture
{
    Q_OBJECT

private:
    std::unique_ptr<System::CoreOptions> m_options;
    std::unique_ptr<UiSessionTest::CloudStorage> m_storage;


    static void row(const char* wait, const char* interruption, const char* calls, ProjectStatus::Enum status,
                    int shown, bool pending, bool paused, const char* next, int nextShown, const char* line = "")
    {
        QTest::addRow("%s during the %s", interruption, wait)
            << QString::fromLatin1(wait) << QString::fromLatin1(interruption) << QString::fromLatin1(calls)
            << int(status) << shown << pending << paused << QString::fromLatin1(next) << nextShown
            << QString::fromLatin1(line);
    }

private slots:
    void initTestCase()
    {
        m_options = std::make_unique<System::CoreOptions>();
        m_storage = std::make_unique<UiSessionTest::CloudStorage>();
        QVERIFY(m_storage->start());
        m_storage->answer("/storage/" + kCodeA + ".cvp", archive(101, "A"));
        m_storage->answer("/storage/" + kCodeB + ".cvp", archive(102, "B"));
    }

    void cleanupTestCase() { m_storage.reset(); }

    void cleanup()
    {
        reset();
        UiSessionTest::useStorage(m_storage->port());
    }

    void interruptedLoad_data()
    {
        // Where the load waits, and the source that makes it wait there:
        //   start     a server that has taken the connection and not answered yet (project 9)
        //   answer    the server's archive has arrived and waits in the queue of the start wait (9)
        //   download  a cloud storage that has taken the connection and not answered yet (101)
        //   parse, pad, build  a file project, with a project user for the pad (7)
        //   paused    no load waits: the shown cloud project is paused, and a load is asked for
        // What interrupts it:
        //   cancel, pause, stop (as the window closes), source (the user picks cloud project 102),
        //   archive (the protocol session reports a second archive, project 8), quit (the
        //   application quits while the load runs inside the application's event loop).
        // The expected load-controller calls (see shortCalls), the status and the project shown
        // afterwards, whether a restart waits for the resume and whether the session is paused;
        // then how the next load comes (resume, start, choice: the source chosen again, none) and
        // the project it shows; a log line the interruption leaves.
        QTest::addColumn<QString>("wait");
        QTest::addColumn<QString>("interruption");
        QTest::addColumn<QString>("calls");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("pending");
        QTest::addColumn<bool>("paused");
        QTest::addColumn<QString>("next");
        QTest::addColumn<int>("nextShown");
        QTest::addColumn<QString>("line");
        const auto empty = ProjectStatus::Empty;
        const auto active = ProjectStatus::Active;

        // A cancel ends every wait but the build with the message of a cancelled load.
        row("start", "cancel", "Show 0; Hide 2 loop; finished 0", empty, -1, false, false, "choice", 9);
        row("answer", "cancel", "Show 0; Hide 2 loop; finished 0", empty, -1, false, false, "choice", 9);
        row("download", "cancel", "Show 0; Hide 2 loop; finished 0", empty, -1, false, false, "choice", 101);
        row("parse", "cancel", "Show 0; Hide 2 loop; finished 0", empty, -1, false, false, "choice", 7);
        row("pad", "cancel", "Show 0; pad; pad closed; Hide 2 loop; finished 0", empty, -1, false, false, "choice", 7);
        row("build", "cancel", "Show 0; Hide 0; finished 1", active, 7, false, false, "none", 7);

        // A pause ends them quietly and the resume loads again; the build's pause pauses what it shows.
        row("start", "pause", "Show 0; dialog closed; QuickHide 0; finished 0", empty, -1, true, false, "resume", 9);
        row("answer", "pause", "Show 0; dialog closed; QuickHide 0; finished 0", empty, -1, true, false, "resume", 9);
        row("download", "pause", "Show 0; dialog closed; QuickHide 0; finished 0", empty, -1, true, false, "resume", 101);
        row("parse", "pause", "Show 0; dialog closed; QuickHide 0; finished 0", empty, -1, true, false, "resume", 7);
        row("pad", "pause", "Show 0; pad; dialog closed; pad closed; QuickHide 0; finished 0", empty, -1, true, false,
            "resume", 7);
        row("build", "pause", "Show 0; dialog closed; Hide 0; finished 1", active, 7, false, true, "resume", 7);
        // The shown project paused, and the source changed: the load waits for the resume,
        // with no failure and no fetch.
        row("paused", "source", "Show 0; QuickHide 0; finished 0", empty, -1, true, true, "resume", 102);

        // A stop ends them quietly, the build's after it finished, and nothing restarts.
        row("start", "stop", "Show 0; QuickHide 0; finished 0", empty, -1, false, false, "start", 9);
        row("answer", "stop", "Show 0; QuickHide 0; finished 0", empty, -1, false, false, "start", 9);
        row("download", "stop", "Show 0; QuickHide 0; finished 0", empty, -1, false, false, "start", 101);
        row("parse", "stop", "Show 0; QuickHide 0; finished 0", empty, -1, false, false, "start", 7);
        row("pad", "stop", "Show 0; pad; pad closed; QuickHide 0; finished 0", empty, -1, false, false, "start", 7);
        row("build", "stop", "Show 0; QuickHide 0; finished 0", empty, -1, false, false, "start", 7);
        // A stop of the paused shown project lifts the pause: the next start begins anew.
        row("paused", "stop", "", empty, -1, false, false, "start", 102);

        // A change of the source is refused while a load runs, which goes on and shows its project.
        const char* refused = "invalid project dicpatching";
        row("start", "source", "Show 0; Hide 0; finished 1", active, 9, false, false, "none", 9, refused);
        row("answer", "source", "Show 0; Hide 0; finished 1", active, 9, false, false, "none", 9, refused);
        row("download", "source", "Show 0; Hide 0; finished 1", active, 101, false, false, "none", 101, refused);
        row("parse", "source", "Show 0; Hide 0; finished 1", active, 7, false, false, "none", 7, refused);
        row("pad", "source", "Show 0; pad; pad closed; Hide 0; finished 1", active, 7, false, false, "none", 7, refused);
        row("build", "source", "Show 0; Hide 0; finished 1", active, 7, false, false, "none", 7, refused);

        // A second archive while the first is being processed is ignored. Before the answer
        // there is no first one: an archive that arrives during the start or the download is the
        // answer itself, which the answer rows cover.
        const char* ignored = "UISession: archive answer ignored during a load";
        row("answer", "archive", "Show 0; Hide 0; finished 1", active, 9, false, false, "none", 9, ignored);
        row("parse", "archive", "Show 0; Hide 0; finished 1", active, 7, false, false, "none", 7, ignored);
        row("pad", "archive", "Show 0; pad; pad closed; Hide 0; finished 1", active, 7, false, false, "none", 7, ignored);
        row("build", "archive", "Show 0; Hide 0; finished 1", active, 7, false, false, "none", 7, ignored);

        // The application quitting ends every running loop at once, and every loop begun after
        // it at once too. The start and the download end as a stop ends them; the parse, the pad
        // and the build end as failed (their job never ran, nobody gave the password, or the
        // file gateway's own loader waits, nested in the same thread, ended and it reported the
        // load failed), and the dialog of the failure returns at once. An answer already queued
        // is parsed by no job.
        row("start", "quit", "Show 0; QuickHide 0; finished 0", empty, -1, false, false, "none", -1);
        row("answer", "quit", "Show 0; Hide 4 loop; finished 0", empty, -1, false, false, "none", -1);
        row("download", "quit", "Show 0; QuickHide 0; finished 0", empty, -1, false, false, "none", -1);
        row("parse", "quit", "Show 0; Hide 7 loop; finished 0", empty, -1, false, false, "none", -1);
        row("pad", "quit", "Show 0; pad; Hide 5 loop; finished 0", empty, -1, false, false, "none", -1);
        row("build", "quit", "Show 0; Hide 7 loop; finished 0", empty, -1, false, false, "none", -1);

        // With no load waiting, a cancel is "cancel while idling", a second pause finds the
        // project paused, a second archive has no connection that could bring it, and a quit
        // interrupts nothing: the paused rows are the source change and the stop above.
    }

    void interruptedLoad()
    {
        using namespace BelvoTest::NavoScript;
        QFETCH(QString, wait);
        QFETCH(QString, interruption);
        QFETCH(QString, calls);
        QFETCH(int, status);
        QFETCH(int, shown);
        QFETCH(bool, pending);
        QFETCH(bool, paused);
        QFETCH(QString, next);
        QFETCH(int, nextShown);
        QFETCH(QString, line);
        BelvoTest::MessageCapture cap;
        const bool breaks = interruption == "cancel" || interruption == "pause" || interruption == "stop"
                            || interruption == "quit";
        const bool reloads = next == "resume" || next == "start" || next == "choice";

        BelvoTest::NavoStandIn server;
        LateStorage lateStorage;
        QJsonObject source;
        const QString serve = QStringLiteral("expect %1 01000000\nsend %2 00000000 44332211 %3\ndrain")
                                  .arg(anySeq(1), hdr(2, 1), blob(archive(9, "Nine")));
        // Each trigger fires once, when the load has reached its wait.
        ScopedConnection trigger;
        std::function<void()> afterwards;
        Urgent act([&] {
            if (interruption == "cancel")
                session().cancelLoading();
            else if (interruption == "pause")
                session().pause(true);
            else if (interruption == "stop")
                session().stop();
            else if (interruption == "source")
                global->setProjectCloud(kCodeB);
            else if (interruption == "archive")
                emit session().session().cvpLoaded(archive(8, "Eight"), true);
            else
                QCoreApplication::quit();
            if (afterwards)
                QTimer::singleShot(50, this, afterwards);
        });
        auto interrupt = [&act] { QTimer::singleShot(0, &act, [&act] { act.post(); }); };

        if (wait == "paused") {
            startOn(cloud(kCodeA));
            QVERIFY(waitForProject(101));
            session().pause(true);
            QVERIFY(session().session().isPaused());
            m_storage->clearRequests();
            ctl.clear();
            if (interruption == "source") {
                global->setProjectCloud(kCodeB);
                QTRY_VERIFY(session().isBreakPending());
            } else {
                session().stop();
                QVERIFY(!session().session().isPaused());
            }
            QVERIFY(m_storage->requests().isEmpty());
            source = cloud(kCodeB);
        } else {
            if (wait == "start") {
                if (breaks) {
                    // The break may drop the request before it leaves; the next load is served.
                    server.addScript(QStringLiteral("drain"));
                    if (reloads)
                        server.addScript(serve);
                } else {
                    server.addScript(QStringLiteral("expect %1 01000000\nstall 300\nsend %2 00000000 44332211 %3\ndrain")
                                         .arg(anySeq(1), hdr(2, 1), blob(archive(9, "Nine"))));
                }
                trigger.connection = connect(&session().session(), &Synchronizer::PendingSession::stateChanged, this,
                                             [&](Synchronizer::PendingSession::State state) {
                                                 if (state == Synchronizer::PendingSession::Init) {
                                                     QObject::disconnect(trigger.connection);
                                                     interrupt();
                                                 }
                                             });
            } else if (wait == "answer") {
                server.addScript(serve);
                if (reloads)
                    server.addScript(serve);
                trigger.connection = connect(&session().session(), &Synchronizer::LNavoSession::cvpLoaded, this, [&] {
                    QObject::disconnect(trigger.connection);
                    act.post();
                });
            }
            if (wait == "start" || wait == "answer") {
                QVERIFY(server.listen());
                source = QJsonObject{{"type", "server"}, {"ip", "127.0.0.1"}, {"port", int(server.port())}};
            } else if (wait == "download") {
                QVERIFY(lateStorage.listen(QHostAddress(QStringLiteral("127.0.0.1"))));
                UiSessionTest::useStorage(lateStorage.serverPort());
                source = cloud(kCodeA);
                trigger.connection = connect(&lateStorage, &QTcpServer::newConnection, this, [&] {
                    QObject::disconnect(trigger.connection);
                    interrupt();
                });
                // The change of the source keeps the load, whose storage answers after it.
                if (interruption == "source")
                    afterwards = [&] { lateStorage.release(m_storage->port()); };
            } else {
                source = fileSource(archive(7, "Seven", wait == "pad" ? kUsers : QJsonArray()));
                if (wait == "pad") {
                    ctl.onAuthorization = interrupt;
                    // A pad that the interruption keeps open gets its password afterwards.
                    if (!breaks)
                        afterwards = [&] { session().checkPassword(0, QStringLiteral("x")); };
                } else {
                    // The parse waits once the archive is in, the build once the pad (none here) is passed.
                    const ProjectStatus::Enum reached = wait == "build" ? ProjectStatus::Loaded : ProjectStatus::Loading;
                    trigger.connection = connect(&session(), &LNavoUISession::projectStatusChanged, this,
                                                 [&, reached](ProjectStatus::Enum now) {
                                                     if (now == reached) {
                                                         QObject::disconnect(trigger.connection);
                                                         interrupt();
                                                     }
                                                 });
                }
            }

            // A wait that never ends is ended by a stop, and the row fails.
            bool hung = false;
            QTimer watchdog;
            watchdog.setSingleShot(true);
            connect(&watchdog, &QTimer::timeout, this, [&] {
                hung = true;
                session().stop();
            });
            watchdog.start(30000);
            if (interruption == "quit") {
                // The load runs inside the application's event loop, which the quit ends.
                QTimer::singleShot(0, this, [&] { startOn(source); });
                QCoreApplication::exec();
            } else {
                startOn(source);
            }
            watchdog.stop();
            QVERIFY2(!hung, "the load waited until the watchdog stopped it");
            // Whatever the interrupted session still reports comes now.
            QTest::qWait(100);
        }

        QVERIFY(!session().isDispatching());
        QCOMPARE(shortCalls(ctl), calls);
        QCOMPARE(int(session().projectStatus()), status);
        QCOMPARE(session().project() ? session().getProjectId() : -1, shown);
        QCOMPARE(session().isBreakPending(), pending);
        QCOMPARE(session().session().isPaused(), paused);
        if (interruption == "stop")
            QCOMPARE(session().session().projectType(), Synchronizer::ProjectType::empty);
        if (!line.isEmpty())
            QCOMPARE(cap.texts().count(line), 1);
        QVERIFY(cap.texts().filter(QStringLiteral("wrong isPaused")).isEmpty());
        const ProjectPtr before = session().project();

        // A resume, or the user's next choice of the source, loads normally.
        QObject::disconnect(trigger.connection);
        UiSessionTest::useStorage(m_storage->port());
        m_storage->clearRequests();
        ctl.onAuthorization = [&] { session().checkPassword(0, QStringLiteral("x")); };
        afterwards = nullptr;
        ctl.clear();
        if (next == "resume")
            session().pause(false);
        else if (next == "start")
            startOn(source);
        else if (next == "choice")
            emit global->projectSettingsChanged();
        if (nextShown >= 0) {
            QVERIFY(waitForProject(nextShown));
            QVERIFY(!session().isBreakPending());
            QVERIFY(!session().session().isPaused());
        }
        if (next == "none") {
            QTest::qWait(100);
            QVERIFY(ctl.calls.isEmpty());
            QCOMPARE(session().project(), before);
        } else if (before) {
            // The shown project goes on over a new connection, loaded once.
            QCOMPARE(session().project(), before);
            QTRY_VERIFY(session().session().isReady());
            QVERIFY(ctl.calls.filter("loadingFinished").isEmpty());
        } else {
            QCOMPARE(ctl.calls.filter("loadingFinished"), QStringList{"loadingFinished 1"});
            if (source.value("type") == "cloud")
                QCOMPARE(m_storage->requests().size(), 1);
        }
        session().stop();
        if (wait == "start" || wait == "answer")
            QVERIFY2(server.waitFinished(reloads ? 2 : 1), qPrintable(server.failures().join('\n')));
    }
};

BELVO_TEST_MAIN(TestUiSessionInterrupt)
#include "tst_uisessioninterrupt.moc"

// The shown project of the UI session: its environment and release, home and user locations,
// rights from the signed-in user's permissions, pause and resume, hash reloads, deep links and
// the way back, over the real protocol session, the in-process gateway and an HTTPS storage.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

#include "SessionDoubles.h"
#include "app/settings/CoreOptions.h"
#include "entities/core/cloud/AuthData.h"
#include "entities/core/project/ILocation.h"
#include "entities/core/session/LNavoUISession.h"
#include "entities/core/project/Project.h"
#include "support/HttpStandIn.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"


using namespace Vesk::Orvel;
using Auth::AccessRights;
using Logic::LNavoUISession;
using Logic::ProjectStatus;
using ProjectPtr = QSharedPointer<Logic::Entities::Project>;

namespace {

QJsonObject down(int id)
{
    return QJsonObject{{"locationID", id}, {"sameLevel", false}};
}

// Locations 1 (the root) over 2 and 3, and 2 over 4; users as the archive writes them.
QByteArray archive(int projectId, const QString& title, const QJsonArray& users = {})
{
    auto location = [](int id, const QJsonArray& below) {
        return QJsonObject{{"id", id},
                           {"name", QStringLiteral("L%1").arg(id)},
                           {"models", QJsonArray{QJsonObject{{"id", id * 10}, {"transitions", below}}}}};
    };
    const QJsonArray locations{location(1, {down(2), down(3)}), location(2, {down(4)}), location(3, {}),
                               location(4, {})};
    return UiSessionTest::projectArchive(QJsonObject{{"id", projectId}, {"name", "p"}, {"title", title}}, locations,
                                         users);
}

QJsonObject permissions(int rootLocation, int homeLocation)
{
    return QJsonObject{
        {"status", "Calculated"},
        {"header", QJsonObject{{"rootLocationId", rootLocation}, {"homeLocationId", homeLocation}}},
        {"constraints", QJsonArray{QJsonObject{{"locationID", 2}, {"accessRights", "Reviewer"}, {"constraints", QJsonArray()}}}}};
}

const QJsonObject kCloudUser{{"id", 31}, {"username", "ann"}, {"displayName", "Cloud Ann"}};

// Codes whose digits add up to 20, 30 and 40: all production.
const QString kCodeA = QStringLiteral("992000000000");
const QString kCodeB = QStringLiteral("999300000000");
const QString kCodeC = QStringLiteral("999940000000");


QMap<int, AccessRights::Enum> rightsOf(const Logic::Entities::Project& project)
{
    QMap<int, AccessRights::Enum> rights;
    for (auto it = project.userLocations().cbegin(); it != project.userLocations().cend(); ++it)
        rights.insert(it.key(), it.value()->accessRights());
    return rights;
}

} // namespace

class TestUiSessionEnv : public QObject, private UiSessionTest::Fixture
{
    Q_OBJECT

private:
    std::unique_ptr<System::CoreOptions> m_options;
    std::unique_ptr<UiSessionTest::CloudStorage> m_storage;



    static QJsonObject cloud(const QString& code) { return QJsonObject{{"type", "cloud"}, {"path", code}}; }



private slots:
    void initTestCase()
    {
        m_options = std::make_unique<System::CoreOptions>();
        m_storage = std::make_unique<UiSessionTest::CloudStorage>();
        QVERIFY(m_storage->start());
        m_storage->answer("/storage/" + kCodeA + ".cvp", archive(101, "A"));
        m_storage->answer("/storage/" + kCodeB + ".cvp", archive(102, "B"));
        m_storage->answer("/storage/" + kCodeC + ".cvp", archive(103, "C"));
    }

    void cleanupTestCase() { m_storage.reset(); }

    void cleanup() { reset(); }

    // ---- environment ----

    void unsetEnvironmentReleasesEverything()
    {
        startOn(fileSource(archive(7, "Seven")));
        QVERIFY(waitForProject(7));
        session().zirCfg()->setLogged(true);
        QVERIFY(session().entities());
        QSignalSpy changed(&session(), &LNavoUISession::projectChanged);
        QSignalSpy status(&session(), &LNavoUISession::projectStatusChanged);
        session().stop();
        QCOMPARE(session().zirCfg()->logged(), false);
        QCOMPARE(events.cleared, 1);
        QCOMPARE(alarms.cleared, 1);
        QCOMPARE(status.count(), 1);
        QCOMPARE(session().projectStatus(), ProjectStatus::Empty);
        QCOMPARE(changed.count(), 1);
        QVERIFY(!changed.at(0).at(0).value<ProjectPtr>());
        QCOMPARE(changed.at(0).at(1).toInt(), -1);
        QVERIFY(!session().project());
        QVERIFY(!session().entities());
        QCOMPARE(session().getProjectId(), -1);
        QCOMPARE(session().getUserId(), -1);
        // A second stop finds nothing to release.
        session().stop();
        QCOMPARE(changed.count(), 1);
    }

    // ---- home and user locations ----

    void actualLocations_data()
    {
        QTest::addColumn<bool>("projectUser");   // user 5 (root 2, home 4) gives the password
        QTest::addColumn<bool>("cloudUser");
        QTest::addColumn<QJsonObject>("perms");
        QTest::addColumn<int>("remembered");     // for (project 7, user -1 or 5)
        QTest::addColumn<int>("home");
        QTest::addColumn<int>("userLoc");
        QTest::newRow("nobody") << false << false << QJsonObject() << -1 << 1 << 1;
        QTest::newRow("project user") << true << false << QJsonObject() << -1 << 2 << 2;
        QTest::newRow("project user, remembered") << true << false << QJsonObject() << 4 << 4 << 2;
        QTest::newRow("remembered location the project lacks") << false << false << QJsonObject() << 99 << 1 << 1;
        QTest::newRow("cloud user, header") << false << true << permissions(2, 4) << -1 << 4 << 2;
        QTest::newRow("cloud user, header without home") << false << true << permissions(2, -1) << -1 << 2 << 2;
        QTest::newRow("cloud user, header without root") << false << true << permissions(-1, 3) << -1 << 3 << 1;
        QTest::newRow("cloud user, no header") << false << true << QJsonObject() << -1 << 1 << 1;
    }

    void actualLocations()
    {
        QFETCH(bool, projectUser);
        QFETCH(bool, cloudUser);
        QFETCH(QJsonObject, perms);
        QFETCH(int, remembered);
        QFETCH(int, home);
        QFETCH(int, userLoc);
        const QJsonArray users{QJsonObject{{"id", 5}, {"login", "ada"}, {"passwordEncoding", "None"}, {"password", "x"},
                                           {"homeLocationID", 2}, {"rootLocationID", 2}}};
        const int userId = cloudUser ? 31 : projectUser ? 5 : -1;
        m_options->setProjectUserLocationId(7, userId, remembered);
        if (cloudUser)
            session().authData()->setUserInfo(kCloudUser);
        if (!perms.isEmpty())
            session().authData()->setPermissions(perms, false);
        ctl.onAuthorization = [&] { session().checkPassword(0, QStringLiteral("x")); };
        startOn(fileSource(archive(7, "Seven", projectUser ? users : QJsonArray())));
        QVERIFY(waitForProject(7));
        QCOMPARE(session().getUserId(), userId);
        const ProjectPtr project = session().project();
        QCOMPARE(project->userLocId(), userLoc);
        QCOMPARE(project->homeLocId(), home);
        m_options->setProjectUserLocationId(7, userId, -1);
        session().authData()->clear();
    }

    // ---- rights ----

    void rightsOfTheSource_data()
    {
        QTest::addColumn<bool>("cloudSource");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QJsonObject>("perms");
        QTest::addColumn<int>("rightsOf2");
        QTest::addColumn<bool>("denied");   // message 5 shown
        QTest::newRow("cloud, permissions") << true << true << permissions(1, 1) << int(AccessRights::Reviewer) << false;
        QTest::newRow("cloud, empty permissions") << true << true << QJsonObject() << int(AccessRights::None) << true;
        QTest::newRow("cloud, nobody signed in") << true << false << QJsonObject() << int(AccessRights::Editor) << false;
        QTest::newRow("file, permissions") << false << true << permissions(1, 1) << int(AccessRights::Editor) << false;
        QTest::newRow("file, empty permissions") << false << true << QJsonObject() << int(AccessRights::Editor) << false;
    }

    void rightsOfTheSource()
    {
        QFETCH(bool, cloudSource);
        QFETCH(bool, signedIn);
        QFETCH(QJsonObject, perms);
        QFETCH(int, rightsOf2);
        QFETCH(bool, denied);
        if (signedIn)
            session().authData()->setUserInfo(kCloudUser);
        if (!perms.isEmpty())
            session().authData()->setPermissions(perms, false);
        startOn(cloudSource ? cloud(kCodeA) : fileSource(archive(101, "A")));
        QVERIFY(waitForProject(101));
        const auto rights = rightsOf(*session().project());
        QCOMPARE(int(rights.value(2)), rightsOf2);
        QCOMPARE(ctl.calls.contains(QStringLiteral("showProgressbar Hide 5")), denied);
        if (rightsOf2 == int(AccessRights::Editor)) {
            for (AccessRights::Enum r : rights)
                QCOMPARE(r, AccessRights::Editor);
        }
        session().authData()->clear();
    }

    void permissionChangesWhileShown()
    {
        session().authData()->setUserInfo(kCloudUser);
        session().authData()->setPermissions(permissions(1, 1), false);
        startOn(cloud(kCodeA));
        QVERIFY(waitForProject(101));
        QSignalSpy constraints(&session(), &LNavoUISession::projectConstraintsChanged);
        QCOMPARE(rightsOf(*session().project()).value(2), AccessRights::Reviewer);

        // Emptied while still signed in: no rights, and the user is told at once.
        ctl.clear();
        session().authData()->setPermissions(QJsonObject(), false);
        QCOMPARE(rightsOf(*session().project()).value(2), AccessRights::None);
        QCOMPARE(rightsOf(*session().project()).value(1), AccessRights::None);
        QCOMPARE(ctl.calls, QStringList{"showProgressbar Hide 5"});
        // A first load (count 0) installs them as well.
        session().authData()->setPermissions(permissions(1, 1), false);
        QCOMPARE(session().authData()->permissionsUpdateCount(), 0);
        QCOMPARE(rightsOf(*session().project()).value(2), AccessRights::Reviewer);
        // Signed out: full rights again.
        session().authData()->clear();
        for (AccessRights::Enum r : rightsOf(*session().project()))
            QCOMPARE(r, AccessRights::Editor);
        QCOMPARE(constraints.count(), 3);
        QCOMPARE(constraints.at(0).at(0).toBool(), false);
        QCOMPARE(constraints.at(1).at(0).toBool(), true);
        QCOMPARE(constraints.at(2).at(0).toBool(), false);
    }

    // ---- pause and resume ----

    void pauseAndResumeWhenShown()
    {
        BelvoTest::MessageCapture cap;
        startOn(fileSource(archive(7, "Seven")));
        QVERIFY(waitForProject(7));
        const ProjectPtr shown = session().project();
        QSignalSpy status(&session(), &LNavoUISession::projectStatusChanged);
        ctl.clear();
        session().pause(true);
        QVERIFY(session().session().isPaused());
        session().pause(true);
        QCOMPARE(cap.count(QtDebugMsg, QStringLiteral("cvp turn to Pause")), 1);
        QCOMPARE(ctl.calls, QStringList({"closeMessageDlg", "closeMessageDlg"}));
        QCOMPARE(cap.texts(QtInfoMsg).filter(QRegularExpression("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}.* UISession pause$")).size(), 2);
        session().pause(false);
        QVERIFY(!session().session().isPaused());
        QCOMPARE(cap.texts(QtInfoMsg).filter(QRegularExpression(" UISession resume$")).size(), 1);
        // A second resume finds nothing paused.
        session().pause(false);
        QCOMPARE(cap.count(QtDebugMsg, QStringLiteral("cvp turn to Resume")), 1);
        QTRY_VERIFY(session().session().isReady());
        QCOMPARE(session().project(), shown);
        QCOMPARE(status.count(), 0);
    }

    void pauseWithoutProject()
    {
        BelvoTest::MessageCapture cap;
        session().pause(true);
        session().pause(false);
        QCOMPARE(ctl.calls, QStringList{"closeMessageDlg"});
        QVERIFY(!session().session().isPaused());
        QCOMPARE(session().projectStatus(), ProjectStatus::Empty);
    }

    // ---- hash reload ----

    void hashChangeReloads()
    {
        startOn(cloud(kCodeA));
        QVERIFY(waitForProject(101));
        const ProjectPtr first = session().project();
        global->source = cloud(kCodeB);
        emit session().session().cvpHashChanged("new");
        QVERIFY(waitForProject(102));
        QVERIFY(session().project() != first);
        // Only the user's choice writes captions back.
        QCOMPARE(global->writes, QStringList{"setCloudName A " + kCodeA});
    }

    // ---- deep links ----

    void deepLinksAndTheWayBack()
    {
        BelvoTest::MessageCapture cap;
        startOn(cloud(kCodeA));
        QVERIFY(waitForProject(101));
        QSignalSpy shown(&session(), &LNavoUISession::projectChanged);
        QSignalSpy canReturn(&session(), &LNavoUISession::canReturnChanged);

        // Each jump names where to open there and where to come back to here.
        emit session().gotoProject(QUrl("belvo://loadProject?cloudCode=" + kCodeB), 2, 3);
        QVERIFY(waitForProject(102));
        QVERIFY(session().canReturn());
        QCOMPARE(shown.last().at(1).toInt(), 2);
        emit session().gotoProject(QUrl("drin://LOADPROJECT?cloudCode=" + kCodeC), 4, 1);
        QVERIFY(waitForProject(103));
        QCOMPARE(shown.last().at(1).toInt(), 4);

        emit session().gotoPrevious();
        QVERIFY(waitForProject(102));
        QCOMPARE(shown.last().at(1).toInt(), 1);
        QVERIFY(session().canReturn());
        emit session().gotoPrevious();
        QVERIFY(waitForProject(101));
        QCOMPARE(shown.last().at(1).toInt(), 3);
        QVERIFY(!session().canReturn());
        QCOMPARE(canReturn.count(), 4);
        QCOMPARE(session().projectInfo(), cloud(kCodeA));
        // Jumps and returns write no captions back.
        QCOMPARE(global->writes, QStringList{"setCloudName A " + kCodeA});
        QCOMPARE(ctl.calls.count(QStringLiteral("loadingFinished 1")), 5);
    }

    void linkedProjectIsNotReloadedByHash()
    {
        startOn(cloud(kCodeA));
        QVERIFY(waitForProject(101));
        emit session().gotoProject(QUrl("fendo://loadproject?cloudCode=" + kCodeB), -1, -1);
        QVERIFY(waitForProject(102));
        const ProjectPtr linked = session().project();
        const int before = ctl.calls.size();
        emit session().session().cvpHashChanged("new");
        QTest::qWait(200);
        QCOMPARE(ctl.calls.size(), before);
        QCOMPARE(session().project(), linked);
        // Its handlers stay off: a second change and a jump do nothing either.
        emit session().session().cvpHashChanged("newer");
        emit session().gotoProject(QUrl("marwen://loadproject?cloudCode=" + kCodeC), -1, -1);
        QTest::qWait(200);
        QCOMPARE(ctl.calls.size(), before);
        // A change of the source by the user clears the way back.
        QSignalSpy canReturn(&session(), &LNavoUISession::canReturnChanged);
        global->setProjectCloud(kCodeC);
        QVERIFY(waitForProject(103));
        QVERIFY(!session().canReturn());
        QCOMPARE(canReturn.count(), 1);
    }

    void pausedJumpWaitsForTheResume()
    {
        // A pause that breaks a jump's load lets no other project load before the resume.
        startOn(cloud(kCodeA));
        QVERIFY(waitForProject(101));
        m_storage->clearRequests();
        ctl.clear();
        ctl.onShow = [&] { session().pause(true); };
        emit session().gotoProject(QUrl("belvo://loadProject?cloudCode=" + kCodeB), -1, -1);
        QTRY_VERIFY(ctl.calls.contains(QStringLiteral("showProgressbar QuickHide 0")));
        QTest::qWait(200);
        QCOMPARE(ctl.calls.count(QStringLiteral("clearEmptyContexts")), 1);
        QVERIFY(session().isBreakPending());
        QCOMPARE(session().projectStatus(), ProjectStatus::Empty);
        QVERIFY(!session().isDispatching());
        ctl.onShow = nullptr;
        // The resume loads the source the user chose, and the way back is gone with it.
        session().pause(false);
        QVERIFY(waitForProject(101));
        QVERIFY(!session().canReturn());
        QCOMPARE(ctl.calls.count(QStringLiteral("loadingFinished 1")), 1);
    }

    void ignoredLinks_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("no scheme") << "loadproject?cloudCode=" + kCodeB;
        QTest::newRow("other scheme") << "https://loadproject?cloudCode=" + kCodeB;
        QTest::newRow("other host") << "belvo://openproject?cloudCode=" + kCodeB;
        QTest::newRow("no cloud code") << "belvo://loadproject?code=" + kCodeB;
        QTest::newRow("broker host name") << "mqtts://op:pw@broker.local:8883";
        QTest::newRow("broker without password") << "mqtts://op@127.0.0.1:8883";
        QTest::newRow("broker without user") << "mqtt://:pw@127.0.0.1:1883";
        QTest::newRow("broker without port") << "mqtts://op:pw@127.0.0.1";
        QTest::newRow("broker web port not a number") << "mqtt://op:pw@127.0.0.1:1883?webPort=http";
    }

    void ignoredLinks()
    {
        QFETCH(QString, url);
        startOn(cloud(kCodeA));
        QVERIFY(waitForProject(101));
        const ProjectPtr shown = session().project();
        const int before = ctl.calls.size();
        emit session().gotoProject(QUrl(url), 2, 3);
        QTest::qWait(100);
        QCOMPARE(ctl.calls.size(), before);
        QCOMPARE(session().project(), shown);
        QVERIFY(!session().canReturn());
    }

    void failedJumpFallsBack()
    {
        // A broker link that passes every check but has no broker behind it: the load fails,
        // and the way back opens the project it came from, without telling the shell it failed.
        BelvoTest::MessageCapture cap;
        m_options->setIotConnectionAttemps(1);
        startOn(cloud(kCodeA));
        QVERIFY(waitForProject(101));
        ctl.clear();
        emit session().gotoProject(QUrl("mqtts://op:s3cret-link@127.0.0.1:1?webPort=8083"), -1, 2);
        QTRY_VERIFY_WITH_TIMEOUT(ctl.calls.contains(QStringLiteral("setProjectSource 1")), 10000);
        QVERIFY(waitForProject(101, 30000));
        QVERIFY(!session().canReturn());
        QVERIFY(!ctl.calls.contains(QStringLiteral("loadingFinished 0")));
        QVERIFY(ctl.calls.contains(QStringLiteral("loadingFinished 1")));
        QVERIFY(cap.contains(QStringLiteral("UISession gotoProject mqtts://op@127.0.0.1:1?webPort=8083")));
        QVERIFY(!cap.contains(QStringLiteral("s3cret-link")));
    }
};

BELVO_TEST_MAIN(TestUiSessionEnv)
#include "tst_uisessionenv.moc"

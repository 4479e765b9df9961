// Signing in as the program does it, in one run of the real application object under a real
// window: the stored sign-in source opens the preferences on the sign-in page at start, the typed
// credentials sign in against a scripted sign-in server, and its only project, an application
// server reached through the test broker, loads with the rights the server hands out, and the
// navigation bar's back button passes over the location those rights hide. Other sources loaded
// while signed in keep the full rights.
#include "entities/session/SessionDoubles.h"
#include "support/Broker.h"
#include "support/HttpStandIn.h"
#include "support/JsonText.h"
#include "support/LoopbackPort.h"
#include "support/MessageCapture.h"
#include "ui/shell/support/ItemTree.h"
#include "ui/shell/support/VeskRun.h"

#include "app/settings/CoreOptions.h"
#include "entities/core/cloud/AuthData.h"
#include "entities/core/project/ILocation.h"
#include "entities/core/project/Project.h"
#include "entities/core/registry/OVLEntities.h"
#include "entities/core/tiers/DuvovodazObject.h"
#include "entities/core/tiers/EngineryObject.h"
#include "entities/core/session/LNavoUISession.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/sources/QmlGlobal.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QtTest>

namespace E = Vesk::Orvel::Engine;
namespace L = Vesk::Orvel::Logic;
using Vesk::Orvel::Auth::AccessRights;
using Vesk::Orvel::System::CoreOptions;

namespace {

const QString kSignInPass = QStringLiteral("marker-signin-pw-5521");
const QString kAccess = QStringLiteral("marker-token-Hq83");
const QString kBrokerUser = QStringLiteral("site");
const QString kBrokerPass = QStringLiteral("marker-broker-pw-7730");
const QString kToolUser = QStringLiteral("tool");
const QString kToolPass = QStringLiteral("marker-tool-pw-1187");
constexpr int kProject = 7;
// The site's locations: the floor between site and room is hidden from the signed-in user.
enum { Site = 1, Floor = 2, Room = 3 };

quint16& cloudPort()
{
    static quint16 port = 0;
    return port;
}

QString cloudAddress()
{
    return QStringLiteral("http://127.0.0.1:%1").arg(cloudPort());
}

L::LNavoUISession* session()
{
    return BelvoShellTest::veskView()->logic();
}

QQuickWindow* mainWindow()
{
    return qobject_cast<QQuickWindow*>(BelvoShellTest::veskView()->mainWindow());
}

E::QmlGlobal* global()
{
    return E::QmlGlobal::instance();
}

QQuickItem* shown(const QString& name)
{
    for (QQuickItem* item : BelvoShellTest::allItems(mainWindow()->contentItem())) {
        if (item->objectName() == name && item->isVisible())
            return item;
    }
    return nullptr;
}

void typeText(const QString& text)
{
    for (QChar c : text)
        QTest::keyClick(mainWindow(), c.toLatin1());
}

bool isActive(int projectId)
{
    return session()->projectStatus() == L::ProjectStatus::Active && !session()->isDispatching()
        && session()->getProjectId() == projectId;
}

// The rights of every location of the shown project.
QList<int> locationRights()
{
    QList<int> rights;
    const auto& project = session()->project();
    if (!project)
        return rights;
    for (int id : project->locationIds())
        rights << int(project->getAccessRights(id));
    return rights;
}

// What is not Editor among the shown project's locations, engineries and duvovodaz, as
// "kind id: rights".
QStringList lessThanEditor()
{
    QStringList found;
    const auto& project = session()->project();
    if (!project)
        return {QStringLiteral("no project")};
    const int editor = int(AccessRights::Editor);
    for (int id : project->locationIds()) {
        if (int(project->getAccessRights(id)) != editor)
            found << QStringLiteral("project location %1: %2").arg(id).arg(int(project->getAccessRights(id)));
    }
    for (auto it = project->userLocations().cbegin(); it != project->userLocations().cend(); ++it) {
        if (int(it.value()->accessRights()) != editor)
            found << QStringLiteral("location %1: %2").arg(it.key()).arg(int(it.value()->accessRights()));
    }
    for (const auto& enginery : session()->entities()->engineries()) {
        if (int(enginery->absAccessRights()) != editor)
            found << QStringLiteral("enginery %1: %2").arg(enginery->objectName()).arg(int(enginery->absAccessRights()));
    }
    for (const auto& duvovodaz : session()->entities()->subgineries()) {
        if (int(duvovodaz->accessRights()) != editor)
            found << QStringLiteral("duvovodaz %1: %2").arg(duvovodaz->objectName()).arg(int(duvovodaz->accessRights()));
    }
    return found;
}

QJsonObject location(int id, const QString& name, const QJsonArray& below)
{
    return QJsonObject{{"id", id}, {"name", name}, {"models", QJsonArray{QJsonObject{{"id", id * 10}, {"transitions", below}}}}};
}

QJsonArray down(int id)
{
    return QJsonArray{QJsonObject{{"locationID", id}, {"sameLevel", false}}};
}

QByteArray archive(int id, const QString& title)
{
    const QJsonArray locations{location(Site, "Site", down(Floor)), location(Floor, "Floor", down(Room)),
                               location(Room, "Room", {})};
    return UiSessionTest::projectArchive(QJsonObject{{"id", id}, {"name", "site"}, {"title", title}}, locations, {});
}

QQuickItem* namedIn(QQuickItem* parent, const QString& name)
{
    return parent ? BelvoShellTest::findItem(parent, name) : nullptr;
}

} // namespace

class tst_SignInRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void startsOnTheSignInPage();
    void backPassesHiddenLocation();
    void otherSourcesKeepFullRights();

private:
    QJsonObject m_entry;
    std::unique_ptr<BelvoTest::HttpStandIn> m_cloud;
    std::unique_ptr<BelvoTest::Broker> m_broker;
    std::unique_ptr<BelvoTest::MessageCapture> m_run;
};

void tst_SignInRun::initTestCase()
{
    m_run = std::make_unique<BelvoTest::MessageCapture>();
    m_broker = std::make_unique<BelvoTest::Broker>();
    BelvoTest::BrokerOptions options;
    options.users = {{kBrokerUser, kBrokerPass}, {kToolUser, kToolPass}};
    QVERIFY2(m_broker->start(options), qPrintable(m_broker->errorString()));
    QVERIFY(m_broker->publish({"-u", kToolUser, "-P", kToolPass, "-r", "-t", QStringLiteral("Project/%1/Cvp").arg(kProject)},
                              archive(kProject, QStringLiteral("Signed-in site"))));

    m_entry = QJsonObject{{"projectId", kProject}, {"title", "Signed-in site"}, {"type", "ferro"},
                          {"connectionParams", QJsonObject{{"host", m_broker->host()}, {"port", m_broker->port()},
                                                           {"webport", 80}, {"login", kBrokerUser},
                                                           {"password", kBrokerPass}}}};
    m_cloud = std::make_unique<BelvoTest::HttpStandIn>(BelvoTest::HttpStandIn::NotFound, cloudPort());
    QCOMPARE(m_cloud->port(), cloudPort());
    const QDateTime now = QDateTime::currentDateTime();
    m_cloud->answer("/auth/api/login/",
                    BelvoTest::compact(QJsonObject{{"accessToken", kAccess}, {"tokenType", "access"},
                                                   {"createDate", now.toString(Qt::ISODateWithMs)},
                                                   {"expireDate", now.addSecs(3600).toString(Qt::ISODateWithMs)}}));
    m_cloud->answer("/auth/api/user/", BelvoTest::compact(QJsonObject{{"id", 41}, {"displayName", "Ann Lee"},
                                                                      {"projects", QJsonArray{m_entry}}}));
    m_cloud->answer("/auth/api/options/", R"({"name":"Tower cloud"})");
    // The user may only look at the site and the room; the floor between them is not named.
    m_cloud->answer("/auth/api/v1/perms/", R"({"hash":"h1","status":"Calculated",
        "header":{"rootLocationId":1,"homeLocationId":1},
        "constraints":[{"locationID":1,"accessRights":"Reviewer","constraints":[]},
                       {"locationID":3,"accessRights":"Reviewer","constraints":[]}]})");
    // The user selector compares the rights' hash with the server's every 30 s while the
    // project is shown, and a server that does not know the question signs the user out: a run
    // that takes longer than that must be answered as the server would.
    m_cloud->answer("/auth/api/v1/perms/hash/", R"({"hash":"h1","status":"Calculated"})");

    QVERIFY(mainWindow());
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));
    mainWindow()->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(mainWindow()));
}

void tst_SignInRun::cleanupTestCase()
{
    for (const QString& secret : {kSignInPass, kAccess, kBrokerPass, kToolPass})
        QVERIFY2(!m_run->contains(secret), qPrintable(secret));
    // Back to the demo before the broker goes.
    global()->setProjectEmbedded(QStringLiteral("://Project1"));
    QTRY_VERIFY_WITH_TIMEOUT(session()->projectStatus() == L::ProjectStatus::Active && !session()->isDispatching(),
                             30000);
    m_run.reset();
    m_broker.reset();
}

void tst_SignInRun::startsOnTheSignInPage()
{
    // The logo opened the preferences on the project page's sign-in page, which asks at once.
    QQuickItem* bar = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((bar = shown(QStringLiteral("authLoginBar"))) != nullptr, 15000);
    QQuickItem* projectTab = shown(QStringLiteral("projectSettings"));
    QVERIFY(projectTab);
    QCOMPARE(qvariant_cast<QObject*>(projectTab->property("currentPage"))->objectName(), QStringLiteral("authPage"));
    QCOMPARE(bar->property("url").toString(), cloudAddress());

    QQuickItem* login = BelvoShellTest::findItem(bar, QStringLiteral("loginInput"));
    QTRY_VERIFY(login->hasActiveFocus());
    typeText(QStringLiteral("op"));
    QTest::keyClick(mainWindow(), Qt::Key_Tab);
    typeText(kSignInPass);
    QTest::keyClick(mainWindow(), Qt::Key_Return);

    // Its only project loads without a click, once, as a broker project with the server's rights.
    QTRY_VERIFY_WITH_TIMEOUT(isActive(kProject), 30000);
    QTest::qWait(500);
    QStringList paths;
    for (const auto& request : m_cloud->requests())
        paths << request.path;
    // Only the rights' periodic check may follow the sign-in's own requests.
    QCOMPARE(paths.mid(0, 4), QStringList({"/auth/api/login/", "/auth/api/user/", "/auth/api/options/", "/auth/api/v1/perms/"}));
    QCOMPARE(paths.mid(4).count(QStringLiteral("/auth/api/v1/perms/hash/")), paths.size() - 4);
    QCOMPARE(global()->projectType(), QStringLiteral("auth"));
    const int reviewer = int(AccessRights::Reviewer);
    QCOMPARE(locationRights(), (QList<int>{reviewer, int(AccessRights::None), reviewer}));
    QSettings stored(CoreOptions::settingsPath(), QSettings::IniFormat);
    QCOMPARE(stored.value("ProjectType").toString(), QStringLiteral("auth"));
    const QJsonObject params = QJsonDocument::fromJson(stored.value("AuthParams").toString().toUtf8()).object();
    QCOMPARE(params.value("url").toString(), cloudAddress());
    QCOMPARE(params.value("data").toObject(), m_entry);
    QCOMPARE(stored.value("CurrentAuthUrl").toString(), cloudAddress());

    // The frame shows who is signed in.
    QQuickItem* selector = shown(QStringLiteral("userSelector"));
    QVERIFY(selector);
    QCOMPARE(BelvoShellTest::findItem(selector, QStringLiteral("userName"))->property("text").toString(),
             QStringLiteral("Ann Lee"));
}

void tst_SignInRun::backPassesHiddenLocation()
{
    QVERIFY(isActive(kProject));
    E::RootUIControl* root = BelvoShellTest::veskView()->rootUI();
    // The loading bar lies over the frame and takes the clicks until it has gone.
    QTRY_VERIFY_WITH_TIMEOUT(!shown(QStringLiteral("progressBar")), 30000);
    QQuickItem* back = shown(QStringLiteral("backButton"));
    QVERIFY(back);
    root->setCurrentLocId(Room);
    // Back skips the hidden floor for the site; the floor's own node takes no click.
    QTRY_COMPARE(back->property("target").toInt(), int(Site));
    int floorNodes = 0;
    for (QQuickItem* node : BelvoShellTest::allItems(namedIn(mainWindow()->contentItem(), QStringLiteral("breadcrumb")))) {
        if (node->objectName() != QLatin1String("locationNode") || node->property("value").toInt() != Floor)
            continue;
        ++floorNodes;
        QCOMPARE(node->property("clickable").toBool(), false);
    }
    QVERIFY(floorNodes > 0);
    QTRY_VERIFY(back->isEnabled());
    QTest::mouseClick(mainWindow(), Qt::LeftButton, {}, BelvoShellTest::sceneRect(back).center().toPoint());
    QTRY_COMPARE(root->currentLocId(), int(Site));
    // At the user's top location there is nothing above to go to.
    QTRY_COMPARE(back->property("target").toInt(), -1);
    QVERIFY(!back->isEnabled());
}

void tst_SignInRun::otherSourcesKeepFullRights()
{
    QVERIFY(!session()->authData()->token().isEmpty());
    const int editor = int(AccessRights::Editor);
    // The signed-in user's project stays shown until the next one is there.
    const L::Entities::Project* signedInProject = session()->project().data();
    global()->setProjectEmbedded(QStringLiteral("://Project2"));
    QTRY_VERIFY_WITH_TIMEOUT(session()->projectStatus() == L::ProjectStatus::Active && !session()->isDispatching()
                                 && session()->project() && session()->project().data() != signedInProject,
                             30000);
    QVERIFY(!locationRights().isEmpty());
    QVERIFY2(lessThanEditor().isEmpty(), qPrintable(lessThanEditor().join(", ")));

    global()->addIotProject(m_broker->host(), m_broker->port(), 80, kBrokerUser, kBrokerPass, false);
    global()->setProjectBroker(0);
    QTRY_VERIFY_WITH_TIMEOUT(isActive(kProject) && global()->projectType() == QLatin1String("broker"), 30000);
    QCOMPARE(locationRights(), (QList<int>{editor, editor, editor}));
    QVERIFY2(lessThanEditor().isEmpty(), qPrintable(lessThanEditor().join(", ")));
    QVERIFY(!session()->authData()->token().isEmpty());
    QVERIFY(!m_run->contains(QStringLiteral("Client access denied")));
    QVERIFY(!shown(QStringLiteral("message")));
}

int main(int argc, char** argv)
{
    BelvoShellTest::VeskRunSetup setup;
    setup.beforeApplication = [] {
        cloudPort() = BelvoTest::freeLoopbackPort();
        QSettings settings(CoreOptions::settingsPath(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("ProjectType"), QStringLiteral("auth"));
        settings.setValue(QStringLiteral("CurrentAuthUrl"), cloudAddress());
        settings.setValue(QStringLiteral("ShowIntro"), false);
        settings.beginWriteArray(QStringLiteral("AuthRecent"), 1);
        settings.setArrayIndex(0);
        settings.setValue(QStringLiteral("url"), cloudAddress());
        settings.endArray();
    };
    QTEST_SET_MAIN_SOURCE_PATH
    return BelvoShellTest::runVeskTest(argc, argv, [] { return std::make_unique<tst_SignInRun>(); }, setup);
}

#include "tst_signinrun.moc"

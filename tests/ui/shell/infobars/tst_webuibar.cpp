// The web bar in one run of the real application object with the program's engine host, under a
// real window (Xvfb with Mesa), on pages of the loopback HTTP stand-in: a page given by address,
// then the status bar's schedule page of a project from mosquitto, whose sign-in address carries
// the broker's web token. The pictures are saved in the test's build folder.
#include "entities/session/SessionDoubles.h"
#include "support/Broker.h"
#include "support/HttpStandIn.h"
#include "support/MessageCapture.h"
#include "support/Shots.h"
#include "ui/shell/support/ItemTree.h"
#include "ui/shell/support/Pixels.h"
#include "ui/shell/support/RunLookup.h"
#include "ui/shell/support/VeskRun.h"

#include "app/settings/CoreOptions.h"
#include "app/settings/SessionSettings.h"
#include "entities/core/session/LNavoUISession.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/sources/QmlGlobal.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QSignalSpy>
#include <QUrlQuery>
#include <QtTest>

#include <memory>

using Vesk::Orvel::Engine::ModalBar;
using Vesk::Orvel::System::CoreOptions;
namespace L = Vesk::Orvel::Logic;
using namespace BelvoShellTest::Run;

namespace {

const QColor kPage("#12C34A");
const QColor kLogin("#3A21C8");
const int kProject = 36;
// The scheduled location of the fixture.
const int kYard = 2;
// A token an unencoded query would break: "&", "+", "=" and "/".
const QString kToken = QStringLiteral("wt&q+r=s/36");

qreal c()
{
    QQmlExpression read(host()->rootContext(), nullptr, QStringLiteral("ui.c"));
    return read.evaluate().toReal();
}

// A page in one colour, whole, that closes its connection.
QByteArray colouredPage(const QColor& colour)
{
    const QByteArray body = "<html><body style=\"margin:0;background:" + colour.name().toLatin1() + "\"></body></html>";
    return "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " + QByteArray::number(body.size())
           + "\r\nConnection: close\r\n\r\n" + body;
}

// Shows the bar's view in the page's colour, saves the picture and says whether it did.
bool pageSeen(QQuickItem* view, const QColor& colour, const QString& picture)
{
    const QPoint middle = BelvoShellTest::sceneRect(view).center().toPoint();
    QImage shot;
    QElapsedTimer waited;
    waited.start();
    while (!BelvoShellTest::near((shot = mainWindow()->grabWindow()).pixelColor(middle), colour, 6)) {
        if (waited.elapsed() > 20000)
            return false;
        QTest::qWait(100);
    }
    return BelvoTest::saveShot(shot, picture);
}

// A site with a scheduled yard under it, served from a broker.
QByteArray fixture()
{
    const auto location = [](int id, const QString& name, const QJsonArray& below) {
        return QJsonObject{{"id", id},
                           {"name", name},
                           {"arrangements", QJsonArray{QJsonObject{{"title", "v"}}}},
                           {"models", QJsonArray{QJsonObject{{"id", id * 10}, {"transitions", below}}}}};
    };
    const QJsonArray locations{location(1, "Site", {QJsonObject{{"locationID", kYard}, {"sameLevel", false}}}),
                               location(kYard, "Yard*", {})};
    return UiSessionTest::projectArchive(QJsonObject{{"id", kProject}, {"name", "web"}, {"title", "Web site"}},
                                         locations, {});
}

bool isActive()
{
    const L::LNavoUISession* session = host()->logic();
    return session->projectStatus() == L::ProjectStatus::Active && !session->isDispatching();
}

} // namespace

class tst_WebUIBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void pageShows();
    void scheduleSignsIn();

private:
    std::unique_ptr<BelvoTest::MessageCapture> m_log;
    // The project's web server and broker live as long as its project.
    BelvoTest::HttpStandIn m_web;
    BelvoTest::Broker m_broker;
};

void tst_WebUIBar::initTestCase()
{
    m_log = std::make_unique<BelvoTest::MessageCapture>();
    QVERIFY(host());
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));
    QTRY_VERIFY_WITH_TIMEOUT(isActive() && host()->rootUI()->project(), 30000);
    cleanup();
}

void tst_WebUIBar::cleanup()
{
    QMetaObject::invokeMethod(container(), "closeAllBars");
    QTRY_VERIFY(!shownBar());
}

void tst_WebUIBar::cleanupTestCase()
{
    // The token reaches the web server and nothing else: not the log, as written or encoded.
    for (const QString& secret : {kToken, QString::fromLatin1(QUrl::toPercentEncoding(kToken)),
                                   QString::fromLatin1(QUrl::toPercentEncoding(kToken, "/"))})
        QVERIFY2(!m_log->contains(secret), "the web token was logged");
    m_log.reset();
}

void tst_WebUIBar::pageShows()
{
    BelvoTest::HttpStandIn server;
    server.answerRaw(QStringLiteral("/ferro/scheduler/"), colouredPage(kPage));
    const QUrl url = server.url(QStringLiteral("/ferro/scheduler/"));
    QCOMPARE(url.host(), QStringLiteral("127.0.0.1"));

    ModalBar* bar = host()->rootUI()->createBar(QStringLiteral("Classic/Common/Bars/ModalBars/Centered/WebUIModalBar"),
                                                {{QStringLiteral("url"), url.toString()},
                                                 {QStringLiteral("label"), QStringLiteral("Schedule <b>now</b>")}});
    QVERIFY(bar);
    QSignalSpy opened(bar, &ModalBar::opened);
    bar->open();
    QVERIFY(opened.wait(30000));
    QQuickItem* caption = child(bar, QStringLiteral("caption"));
    QCOMPARE(caption->property("text").toString(), QStringLiteral("Schedule <b>now</b>"));
    QCOMPARE(caption->property("textFormat").toInt(), int(Qt::PlainText));

    QQuickItem* view = child(bar, QStringLiteral("webView"));
    QVERIFY(view);
    // The view keeps c to the bar's content on either side.
    const QRectF content = BelvoShellTest::sceneRect(bar->property("content").value<QQuickItem*>());
    const QRectF rect = BelvoShellTest::sceneRect(view);
    QCOMPARE(rect.left() - content.left(), c());
    QCOMPARE(content.right() - rect.right(), c());
    QTRY_VERIFY_WITH_TIMEOUT(!server.requests().isEmpty(), 20000);
    QCOMPARE(server.requests().at(0).path, QStringLiteral("/ferro/scheduler/"));
    QVERIFY(pageSeen(view, kPage, QStringLiteral("infobars_webui.png")));
}

void tst_WebUIBar::scheduleSignsIn()
{
    // The sign-in page the status bar's address leads to.
    m_web.answerRaw(QStringLiteral("/ferro/auth2/login/"), colouredPage(kLogin));
    QVERIFY2(m_broker.start(), qPrintable(m_broker.errorString()));
    QVERIFY(m_broker.publish({"-r", "-t", QStringLiteral("Project/%1/Cvp").arg(kProject)}, fixture()));
    QVERIFY(m_broker.publish({"-r", "-t", "Application/Dashboard/WebToken", "-m", kToken}));

    Vesk::Orvel::Engine::QmlGlobal* global = Vesk::Orvel::Engine::QmlGlobal::instance();
    global->addIotProject(m_broker.host(), m_broker.port(), m_web.port(), QString(), QString(), false);
    global->setProjectBroker(0);
    QTRY_VERIFY_WITH_TIMEOUT(isActive() && host()->logic()->getProjectId() == kProject && host()->rootUI()->project(),
                             30000);
    QTRY_COMPARE(Vesk::Orvel::GetSessionSettings()->webToken(), kToken);
    // The loading bar lies over the frame and takes the clicks until it has gone.
    QTRY_VERIFY_WITH_TIMEOUT(!item(QStringLiteral("progressBar")), 30000);
    cleanup();

    Vesk::Orvel::GetCoreOptions()->setUseExternalBrowser(false);
    host()->rootUI()->setCurrentLocId(kYard);
    QQuickItem* schedule = item(QStringLiteral("scheduleButton"));
    QTRY_VERIFY(schedule && schedule->isVisible());
    click(schedule);
    QQuickItem* bar = nullptr;
    QTRY_VERIFY((bar = shownBar(QStringLiteral("webUIBar"))));
    const QObject* lang = host()->rootContext()->contextProperty("Langpack").value<QObject*>();
    QCOMPARE(child(bar, QStringLiteral("caption"))->property("text").toString(),
             lang->property("barStatusScheduleTitle").toString());

    // The page the bar asked for: the sign-in with the token, going on to the yard's schedule.
    const auto signIn = [this]() -> const BelvoTest::HttpStandIn::Request* {
        for (const BelvoTest::HttpStandIn::Request& request : m_web.requests())
            if (request.path == QLatin1String("/ferro/auth2/login/"))
                return &request;
        return nullptr;
    };
    QTRY_VERIFY_WITH_TIMEOUT(signIn(), 20000);
    const BelvoTest::HttpStandIn::Request* request = signIn();
    QCOMPARE(request->method, QByteArray("GET"));
    QCOMPARE(request->query.queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded), kToken);
    QCOMPARE(request->query.queryItemValue(QStringLiteral("next"), QUrl::FullyDecoded),
             QStringLiteral("/ferro/scheduler/?location_id=%1").arg(kYard));
    QCOMPARE(request->query.queryItemValue(QStringLiteral("lang"), QUrl::FullyDecoded),
             Vesk::Orvel::GetCoreOptions()->language());
    QCOMPARE(request->query.queryItemValue(QStringLiteral("skin"), QUrl::FullyDecoded),
             Vesk::Orvel::GetCoreOptions()->skin());
    // Every value went percent-encoded: the token's "&", "+" and "=" split nothing. (The web
    // engine sends "/" in a query as it is, encoded or not.)
    QVERIFY2(request->raw.contains("token=" + QUrl::toPercentEncoding(kToken, "/") + "&next="
                                   + QUrl::toPercentEncoding(QStringLiteral("/ferro/scheduler/?location_id=%1").arg(kYard), "/")
                                   + "&lang="),
             request->raw.left(request->raw.indexOf('\r')).constData());
    QVERIFY(pageSeen(child(bar, QStringLiteral("webView")), kLogin, QStringLiteral("infobars_webui_signin.png")));
}

namespace {

BelvoShellTest::VeskRunSetup setup()
{
    BelvoShellTest::VeskRunSetup s;
    s.beforeApplication = [] {
        QSettings settings(CoreOptions::settingsPath(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("ShowIntro"), false);
        // The window at its own 1280 x 800 rather than the whole screen: the software
        // rasteriser's time per frame follows the pixels.
        settings.setValue(QStringLiteral("fullScreen"), false);
    };
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    // Nothing of the web engine before the application object: the composition asks for shared
    // contexts as the program's does, and the engine loads with the first bar, as it does there.
    return BelvoShellTest::runVeskTest(argc, argv, [] { return std::make_unique<tst_WebUIBar>(); }, setup());
}

#include "tst_webuibar.moc"

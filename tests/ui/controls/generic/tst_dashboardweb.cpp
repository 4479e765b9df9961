// The dashboard bar's web view in the program's own window on the built-in project, on pages of
// the loopback HTTP stand-in: an http address shows in the view, a link the page would follow to
// a file is not followed, and a download is saved where the web engine proposes with its
// confirmation in plain text. The web engine loads with the first view.
#include "support/HttpStandIn.h"
#include "support/MessageCapture.h"
#include "ui/shell/support/RunLookup.h"
#include "ui/shell/support/VeskRun.h"

#include "app/settings/CoreOptions.h"
#include "entities/core/session/LNavoUISession.h"
#include "ui/controls/generic/OpenDashboard.h"
#include "ui/shell/engine/VeskView.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/RootUIControl.h"

#include <QFile>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QtTest>

#include <memory>

using namespace BelvoShellTest::Run;
namespace L = Vesk::Orvel::Logic;

namespace {

const QString kSaved = QStringLiteral(" сохранен");

// No content: the view takes the page and draws nothing.
QByteArray emptyPage()
{
    return BelvoTest::httpAnswer("204 No Content", QByteArray());
}

} // namespace

class tst_DashboardWeb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void webAddressShowsInTheView();
    void viewFollowsNoLinkToAFile();
    void downloadIsConfirmed();

private:
    QQuickItem* openView(const QUrl& url);
    BelvoTest::HttpStandIn m_web;
};

void tst_DashboardWeb::initTestCase()
{
    QVERIFY(host());
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));
    QTRY_VERIFY_WITH_TIMEOUT(host()->logic()->projectStatus() == L::ProjectStatus::Active && host()->rootUI()->project(), 60000);
    m_web.answerRaw(QStringLiteral("/board"), emptyPage());
    const QByteArray body = "saved bytes";
    m_web.answerRaw(QStringLiteral("/file"),
                    "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
                    "Content-Disposition: attachment; filename=\"report<1>.txt\"\r\nContent-Length: "
                        + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    Vesk::Orvel::GetCoreOptions()->setUseExternalBrowser(false);
}

void tst_DashboardWeb::cleanup()
{
    // The confirmation over the dashboard bar goes first, then the bar.
    for (int n = 0; n < 3 && shownBar(); ++n) {
        QPointer<QQuickItem> bar = shownBar();
        if (auto* modal = qobject_cast<Vesk::Orvel::Engine::ModalBar*>(bar.data()))
            modal->close();
        QTRY_VERIFY(!bar || !bar->isVisible());
    }
    QTRY_VERIFY(!shownBar());
    m_web.clearRequests();
}

QQuickItem* tst_DashboardWeb::openView(const QUrl& url)
{
    openDashboard(QStringLiteral("Energy"), url);
    QQuickItem* bar = shownBar(QStringLiteral("DashboardBar"));
    return bar ? bar->property("content").value<QQuickItem*>() : nullptr;
}

void tst_DashboardWeb::webAddressShowsInTheView()
{
    const QUrl url = m_web.url(QStringLiteral("/board"));
    QQuickItem* view = openView(url);
    QVERIFY(view);
    QCOMPARE(view->objectName(), QStringLiteral("dashboardWebView"));
    QCOMPARE(view->property("url").toUrl(), url);
    QTRY_COMPARE(m_web.requests().size(), 1);
    QCOMPARE(m_web.requests().first().path, QStringLiteral("/board"));
}

void tst_DashboardWeb::viewFollowsNoLinkToAFile()
{
    QQuickItem* view = openView(m_web.url(QStringLiteral("/board")));
    QVERIFY(view);
    QTRY_COMPARE(m_web.requests().size(), 1);
    BelvoTest::MessageCapture log;
    view->setProperty("url", QStringLiteral("file:///etc/hostname"));
    QTRY_VERIFY(log.contains(QStringLiteral("the dashboard did not follow file:///etc/hostname")));
}

// Taken where the engine proposes; the message names the file as it is, markup included.
void tst_DashboardWeb::downloadIsConfirmed()
{
    QVERIFY(openView(m_web.url(QStringLiteral("/file"))));
    QQuickItem* message = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((message = item(QStringLiteral("message"))) && message->isVisible(), 20000);
    const QString text = message->property("text").toString();
    QVERIFY2(text.endsWith(kSaved) && text.contains(QStringLiteral("/report")), qPrintable(text));
    QCOMPARE(message->property("textFormat").toInt(), int(Qt::PlainText));
    const QString path = text.chopped(kSaved.size());
    QTRY_VERIFY(QFile::exists(path));
    QFile::remove(path);
}

int main(int argc, char** argv)
{
    BelvoShellTest::VeskRunSetup setup;
    setup.beforeApplication = [] {
        QSettings settings(Vesk::Orvel::System::CoreOptions::settingsPath(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("ShowIntro"), false);
        settings.setValue(QStringLiteral("fullScreen"), false);
    };
    return BelvoShellTest::runVeskTest(argc, argv, [] { return std::make_unique<tst_DashboardWeb>(); }, setup);
}

#include "tst_dashboardweb.moc"

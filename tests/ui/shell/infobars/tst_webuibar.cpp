// The web bar in a shown window of the shell's host (Xvfb with Mesa), on a page of the loopback
// HTTP stand-in. The picture is saved in the test's build folder.
#include "support/HttpStandIn.h"
#include "ui/shell/grid/OrvelUI.h"
#include "ui/shell/modal/ModalBar.h"
#include "ui/shell/root/RootUIControl.h"
#include "ui/shell/support/ItemTree.h"
#include "ui/shell/support/Pixels.h"
#include "ui/shell/support/ShellHost.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>
#include <QtWebEngine/qtwebengineglobal.h>

using Vesk::Orvel::Engine::ModalBar;

namespace {

BelvoShellTest::ShellHost* host()
{
    return BelvoShellTest::ShellHost::instance();
}

QQuickItem* item(QObject* root, const QString& name)
{
    return BelvoShellTest::findItem(qobject_cast<QQuickItem*>(root), name);
}

const QColor kPage("#12C34A");

} // namespace

class tst_WebUIBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pageShows();
};

void tst_WebUIBar::initTestCase()
{
    QVERIFY(host());
    QCOMPARE(host()->loadErrors(), QString());
    host()->window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(host()->window()));
}

void tst_WebUIBar::pageShows()
{
    BelvoTest::HttpStandIn server;
    const QByteArray body = "<html><body style=\"margin:0;background:" + kPage.name().toLatin1() + "\"></body></html>";
    server.answerRaw(QStringLiteral("/ferro/scheduler/"),
                     "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " + QByteArray::number(body.size())
                         + "\r\nConnection: close\r\n\r\n" + body);
    const QUrl url = server.url(QStringLiteral("/ferro/scheduler/"));
    QCOMPARE(url.host(), QStringLiteral("127.0.0.1"));

    ModalBar* bar = host()->rootUI()->createBar(QStringLiteral("Classic/Common/Bars/ModalBars/Centered/WebUIModalBar"),
                                                {{QStringLiteral("url"), url.toString()},
                                                 {QStringLiteral("label"), QStringLiteral("Schedule <b>now</b>")}});
    QVERIFY(bar);
    QSignalSpy opened(bar, &ModalBar::opened);
    bar->open();
    QVERIFY(opened.wait(3000));
    QQuickItem* caption = item(bar, QStringLiteral("caption"));
    QCOMPARE(caption->property("text").toString(), QStringLiteral("Schedule <b>now</b>"));
    QCOMPARE(caption->property("textFormat").toInt(), 0);

    QQuickItem* view = item(bar, QStringLiteral("webView"));
    QVERIFY(view);
    const QRectF rect = BelvoShellTest::sceneRect(view);
    // The view keeps c to the bar's content on either side.
    QCOMPARE(rect.left() - BelvoShellTest::sceneRect(bar->property("content").value<QQuickItem*>()).left(),
             qreal(host()->grid()->c()));
    QTRY_VERIFY_WITH_TIMEOUT(!server.requests().isEmpty(), 20000);
    QCOMPARE(server.requests().at(0).path, QStringLiteral("/ferro/scheduler/"));
    QImage shot;
    QTRY_VERIFY_WITH_TIMEOUT(BelvoShellTest::near((shot = host()->window()->grabWindow()).pixelColor(rect.center().toPoint()), kPage, 6),
                             20000);
    QVERIFY(shot.save(QStringLiteral("infobars_webui.png")));
    bar->destroyBar();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int main(int argc, char** argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    // As the program does, before the application object.
    QtWebEngine::initialize();
    return BelvoShellTest::runShellTest(argc, argv, [] { return std::unique_ptr<QObject>(new tst_WebUIBar); },
                                        QUrl(QStringLiteral("qrc:/infobarstest/InfobarsMain.qml")));
}

#include "tst_webuibar.moc"

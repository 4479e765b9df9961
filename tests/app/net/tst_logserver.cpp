/*
 * Tests the web server that shows the log: its two pages over HTTP, the limit on the request head,
 * the address it binds to, and the "/logData" WebSocket that sends each log line as one text
 * frame. A test writes the port and address to the settings file, starts a server that reads them,
 * and connects to it over loopback. The server runs on the test's own thread, so waits have to
 * keep the event loop turning. The log handler is installed once for all tests, which therefore
 * share one session's log files.
 */
#include "app/settings/CoreOptions.h"
#include "app/net/OrvelHttpServer.h"
#include "app/log/OrvelLog.h"
#include "support/LoopbackPort.h"
#include "support/MessageCapture.h"
#include "support/TestHome.h"

#include <QApplication>
#include <QDirIterator>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QWebSocket>
#include <QtTest>

using namespace Vesk::Orvel;
using Vesk::Orvel::System::CoreOptions;

namespace {

// Clears what an earlier test stored before writing its own values. They reach the file at the
// latest when the QSettings object is destroyed on return, so call this before the server starts.
void setServerSettings(const QVariant& address, quint16 port)
{
    QSettings s(CoreOptions::settingsPath(), QSettings::IniFormat);
    s.clear();
    // An invalid QVariant leaves the key out altogether, which is how the default address is
    // tested.
    if (address.isValid())
        s.setValue(QStringLiteral("Logging/HttpServerAddress"), address);
    s.setValue(QStringLiteral("Logging/HttpServerPort"), port);
}

// Points the port setting at a free port and starts the server there.
quint16 startOnFreePort(OrvelHttpServer& server, const QVariant& address = QVariant())
{
    const quint16 port = BelvoTest::freeLoopbackPort();
    setServerSettings(address, port);
    // Port 0 tells the caller that the server did not start; callers check it first.
    return server.start() ? port : 0;
}

// Gives an empty array when the resource can't be opened, which fails the page check in pages().
QByteArray resource(const QString& name)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

// A WebSocket client of "/logData" that keeps every text frame it receives.
struct LogClient
{
    QWebSocket socket;
    QStringList frames;
    // Counts frames that were not the last of their message. Any value above 0 means that a log
    // line was split.
    int partialFrames = 0;
    int bulkFrames = 0;   // frames of the big numbered lines, which are not kept

    explicit LogClient(quint16 port, const QString& host = QStringLiteral("127.0.0.1"))
    {
        // A proxy set up on the machine must not stand between the test and the loopback address.
        socket.setProxy(QNetworkProxy::NoProxy);
        // The lambda keeps a pointer to this object, so a LogClient has to stay where it was made.
        // Lines such as "L0 zzz" from slowClientDropped are only counted, as keeping them would
        // hold many megabytes; handler lines begin with "(" and are kept.
        QObject::connect(&socket, &QWebSocket::textFrameReceived, [this](const QString& frame, bool last) {
            if (!last)
                ++partialFrames;
            else if (frame.startsWith(QLatin1Char('L')) && frame.endsWith(QLatin1Char('z')))
                ++bulkFrames;
            else
                frames << frame;
        });
        socket.open(QUrl(QStringLiteral("ws://%1:%2/logData").arg(host).arg(port)));
    }

    // The state is checked too, because the connection may already be open and the signal would
    // then not come again.
    bool waitOpen()
    {
        QSignalSpy connected(&socket, &QWebSocket::connected);
        return socket.state() == QAbstractSocket::ConnectedState || connected.wait(5000);
    }

    int count(const QRegularExpression& re) const { return frames.filter(re).size(); }
};

// Sends a raw request and reads until the server closes; "closed" tells whether it did.
QByteArray rawExchange(quint16 port, const QByteArray& request, bool* closed)
{
    // The calls below block their thread, so this must not run on the thread that serves the
    // request; headCap gives it one of its own.
    QTcpSocket s;
    s.setProxy(QNetworkProxy::NoProxy);
    s.connectToHost(QHostAddress::LocalHost, port);
    if (!s.waitForConnected(5000))
        return "no connection";
    s.write(request);
    QByteArray got;
    QElapsedTimer t;
    t.start();
    // Reads in steps of 200 ms until the server disconnects or 10 seconds have passed. In the
    // second case "closed" becomes false and the answer so far is returned.
    while (s.state() == QAbstractSocket::ConnectedState && t.elapsed() < 10000) {
        s.waitForReadyRead(200);
        got += s.readAll();
    }
    got += s.readAll();
    *closed = s.state() != QAbstractSocket::ConnectedState;
    return got;
}

// Joins the lines of all files of the session, headers and empty last parts included, in no
// promised order of files. Callers filter for the lines they want.
QStringList logFileLines()
{
    QStringList lines;
    QDirIterator it(getSessionLocation().path(), {QStringLiteral("message_*.log")}, QDir::Files);
    while (it.hasNext()) {
        QFile f(it.next());
        f.open(QIODevice::ReadOnly);
        lines << QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    }
    return lines;
}

} // namespace

class tst_LogServer : public QObject
{
    Q_OBJECT

private slots:
    // QTest installs its own handler when it starts; the real one goes on top of it.
    void initTestCase()
    {
        // Installing a null handler is the way to learn the current one, since the call returns
        // the handler it replaces. The next line puts it back at once, so that the log handler
        // finds it in place.
        m_testHandler = qInstallMessageHandler(nullptr);
        qInstallMessageHandler(m_testHandler);
        installLogHandler();
    }
    // Gives QTest its own handler back before it reports the end of the run.
    void cleanupTestCase() { qInstallMessageHandler(m_testHandler); }

    void pages_data();
    void pages();
    void headCap_data();
    void headCap();
    void lineAsOneFrame();
    void bindAddress_data();
    void bindAddress();
    void busyPort();
    void slowClientDropped();
    void threadsInFileAndSocket();

private:
    QtMessageHandler m_testHandler = nullptr;
};

void tst_LogServer::pages_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("page");

    QTest::newRow("raw") << QByteArray("GET") << QStringLiteral("/rawLog") << 200 << QStringLiteral(":/HTMLs/rawLog.html");
    QTest::newRow("fmt") << QByteArray("GET") << QStringLiteral("/fmtLog") << 200 << QStringLiteral(":/HTMLs/fmtLog.html");
    // The query takes no part in choosing the page, while the next rows show that the path must
    // match exactly, letter case included.
    QTest::newRow("raw with query") << QByteArray("GET") << QStringLiteral("/rawLog?a=1") << 200 << QStringLiteral(":/HTMLs/rawLog.html");
    QTest::newRow("unknown path") << QByteArray("GET") << QStringLiteral("/x") << 404 << QString();
    QTest::newRow("case differs") << QByteArray("GET") << QStringLiteral("/rawlog") << 404 << QString();
    QTest::newRow("post raw") << QByteArray("POST") << QStringLiteral("/rawLog") << 405 << QString();
    QTest::newRow("put fmt") << QByteArray("PUT") << QStringLiteral("/fmtLog") << 405 << QString();
}

void tst_LogServer::pages()
{
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QString, page);

    OrvelHttpServer server;
    const quint16 port = startOnFreePort(server);
    QVERIFY(port);
    QCOMPARE(server.port(), port);

    QNetworkAccessManager nam;
    nam.setProxy(QNetworkProxy::NoProxy);
    QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path)));
    QBuffer body;
    body.setData("payload");
    QNetworkReply* reply = nam.sendCustomRequest(request, method, method == "GET" ? nullptr : &body);
    QSignalSpy done(reply, &QNetworkReply::finished);
    QVERIFY(done.wait(10000));
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), status);
    if (status == 200) {
        const QByteArray expected = resource(page);
        QVERIFY(expected.startsWith("<!DOCTYPE html>"));
        // Lines reach the page as text nodes; nothing parses them as markup.
        QVERIFY(expected.contains("/logData"));
        QVERIFY(!expected.contains("innerHTML") && !expected.contains("insertAdjacentHTML")
                && !expected.contains("document.write"));
        QCOMPARE(reply->header(QNetworkRequest::ContentTypeHeader).toString(), QStringLiteral("text/html; charset=utf-8"));
        QCOMPARE(reply->readAll(), expected);
    }
    // A refused method must be answered with the one that is allowed.
    if (status == 405)
        QCOMPARE(reply->rawHeader("Allow"), QByteArray("GET"));
    delete reply;
}

void tst_LogServer::headCap_data()
{
    QTest::addColumn<int>("headBytes");
    QTest::addColumn<QByteArray>("statusLine");

    // The limit itself is still accepted: 8192 bytes pass and 8193 are refused.
    QTest::newRow("exactly 8 KiB") << 8192 << QByteArray("HTTP/1.1 200 OK\r\n");
    QTest::newRow("one byte over") << 8193 << QByteArray("HTTP/1.1 431 Request Header Fields Too Large\r\n");
    QTest::newRow("9 KiB") << 9 * 1024 << QByteArray("HTTP/1.1 431 Request Header Fields Too Large\r\n");
    QTest::newRow("9 KiB on the WebSocket path") << 9 * 1024 << QByteArray("HTTP/1.1 431 Request Header Fields Too Large\r\n");
}

void tst_LogServer::headCap()
{
    QFETCH(int, headBytes);
    QFETCH(QByteArray, statusLine);

    OrvelHttpServer server;
    const quint16 port = startOnFreePort(server);
    QVERIFY(port);

    // The name of the data row picks the request, so renaming that row would quietly turn it into
    // a plain page request.
    const bool socketPath = QByteArray(QTest::currentDataTag()).contains("WebSocket");
    QByteArray head = socketPath ? "GET /logData HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\n"
                                 : "GET /rawLog HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    const QByteArray padName = "X-Pad: ";
    // The two pairs of bytes are the line end of the padding header and the empty line that closes
    // the head. For 8192 bytes on /rawLog, the start is 39 and the header name 7, which leaves
    // 8142 bytes of padding.
    const int pad = headBytes - head.size() - padName.size() - 2 - 2;
    head += padName + QByteArray(pad, 'p') + "\r\n\r\n";
    QCOMPARE(head.size(), headBytes);

    bool closed = false;
    // The peer blocks on its socket in a second thread while the wait below turns the event loop
    // that the server needs. "head" is sent from there and then overwritten with the answer, so
    // this thread must not touch it until the peer has finished.
    QThread* peer = QThread::create([&] { head = rawExchange(port, head, &closed); });
    peer->start();
    QTRY_VERIFY_WITH_TIMEOUT(peer->isFinished(), 15000);
    delete peer;
    QVERIFY2(head.startsWith(statusLine), head.left(80).constData());
    QVERIFY(closed);
    // Neither a served page nor a refused WebSocket request may remain counted as a client.
    QCOMPARE(server.clientCount(), 0);
}

void tst_LogServer::lineAsOneFrame()
{
    OrvelHttpServer server;
    const quint16 port = startOnFreePort(server);
    QVERIFY(port);

    qInfo("before any client");
    LogClient client(port);
    QVERIFY(client.waitOpen());
    // The client can see the connection open before the server has counted it. Without this wait
    // the first line could be logged too early and be missed.
    QTRY_COMPARE(server.clientCount(), 1);
    qInfo("hello");
    qWarning("<b>markup & stays text</b>");
    // Two frames, not three: the line logged before the client connected is not sent to it later.
    QTRY_COMPARE(client.frames.size(), 2);
    QCOMPARE(client.frames, QStringList({"(II) hello", "(WW) <b>markup & stays text</b>"}));
    QCOMPARE(client.partialFrames, 0);

    client.socket.close();
    QTRY_COMPARE(server.clientCount(), 0);
    qInfo("after the client left");
}

void tst_LogServer::bindAddress_data()
{
    QTest::addColumn<QVariant>("setting");
    QTest::addColumn<QString>("bound");
    QTest::addColumn<bool>("otherLoopbackReaches");
    QTest::addColumn<int>("warnings");

    QTest::newRow("unset") << QVariant() << QStringLiteral("127.0.0.1") << false << 0;
    QTest::newRow("loopback") << QVariant(QStringLiteral("127.0.0.1")) << QStringLiteral("127.0.0.1") << false << 0;
    QTest::newRow("all interfaces") << QVariant(QStringLiteral("0.0.0.0")) << QStringLiteral("0.0.0.0") << true << 0;
    // Text that is no address falls back to loopback with one warning, and does not open the
    // server to other machines.
    QTest::newRow("not an address") << QVariant(QStringLiteral("everywhere")) << QStringLiteral("127.0.0.1") << false << 1;
}

void tst_LogServer::bindAddress()
{
    QFETCH(QVariant, setting);
    QFETCH(QString, bound);
    QFETCH(bool, otherLoopbackReaches);
    QFETCH(int, warnings);

    const quint16 port = BelvoTest::freeLoopbackPort();
    setServerSettings(setting, port);
    // The capture has to exist before start(), which is where the warning about a bad address is
    // expected.
    BelvoTest::MessageCapture cap;
    OrvelHttpServer server;
    QVERIFY(server.start());
    QCOMPARE(cap.texts(QtWarningMsg).size(), warnings);
    QCOMPARE(server.address().toString(), bound);

    // 127.0.0.2 is loopback too, but only a server bound to every interface answers there.
    QTcpSocket probe;
    probe.setProxy(QNetworkProxy::NoProxy);
    probe.connectToHost(QHostAddress(QStringLiteral("127.0.0.2")), port);
    QSignalSpy connected(&probe, &QTcpSocket::connected);
    QSignalSpy failed(&probe, &QTcpSocket::errorOccurred);
    // Either outcome ends the wait; which one is right depends on the row. A refused connection is
    // the expected result for a server bound to 127.0.0.1.
    QTRY_VERIFY_WITH_TIMEOUT(connected.count() + failed.count() > 0, 5000);
    QCOMPARE(connected.count() == 1, otherLoopbackReaches);

    LogClient client(port);
    QVERIFY(client.waitOpen());
}

void tst_LogServer::busyPort()
{
    QTcpServer holder;
    // Port 0 lets the system choose a free port. The holder keeps it for the whole test, so the
    // server's attempt to listen there must fail.
    QVERIFY(holder.listen(QHostAddress::LocalHost, 0));
    setServerSettings(QVariant(), holder.serverPort());
    BelvoTest::MessageCapture cap;
    OrvelHttpServer server;
    QVERIFY(!server.start());
    QCOMPARE(cap.texts(QtWarningMsg).size(), 1);
    QVERIFY(cap.texts(QtWarningMsg).first().contains(QString::number(holder.serverPort())));
    QVERIFY(!server.isListening());
    QCOMPARE(server.port(), quint16(0));
    // Lines keep flowing to the other sinks.
    qInfo("still logging");
    QVERIFY(cap.contains(QStringLiteral("still logging")));
}

void tst_LogServer::slowClientDropped()
{
    OrvelHttpServer server;
    const quint16 port = startOnFreePort(server);
    QVERIFY(port);

    LogClient good(port);
    QVERIFY(good.waitOpen());

    // The slow client completes the handshake by hand and then stops reading.
    QTcpSocket slow;
    slow.setProxy(QNetworkProxy::NoProxy);
    slow.connectToHost(QHostAddress::LocalHost, port);
    QVERIFY(slow.waitForConnected(5000));
    // A small receive buffer leaves little room in the system for unread data, so the backlog soon
    // builds up on the server's side.
    slow.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4096);
    slow.write("GET /logData HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
               "Sec-WebSocket-Key: AAAAAAAAAAAAAAAAAAAAAA==\r\nSec-WebSocket-Version: 13\r\n\r\n");
    QTRY_VERIFY_WITH_TIMEOUT(slow.bytesAvailable() > 0, 5000);
    QVERIFY(slow.readAll().startsWith("HTTP/1.1 101"));
    // Qt would otherwise go on emptying the socket whenever the event loop runs, even with nobody
    // calling read. With room for one byte it stops, and the connection fills up. This has to
    // follow the reading of the handshake answer.
    slow.setReadBufferSize(1);
    QTRY_COMPARE(server.clientCount(), 2);

    const QString chunk(64 * 1024, QLatin1Char('z'));
    int sent = 0;
    // Stops once the server has dropped a client. The bound of 1000 lines, about 62 MiB, ends the
    // loop if that does not happen.
    while (server.clientCount() == 2 && sent < 1000) {
        server.logLine(QtInfoMsg, QStringLiteral("L%1 ").arg(sent) + chunk);
        ++sent;
        // Waiting for the good client after each line keeps its own backlog small, so that it
        // can't be the one dropped, and gives the server's event loop time to run.
        QTRY_COMPARE_WITH_TIMEOUT(good.bulkFrames, sent, 10000);
    }
    QCOMPARE(server.clientCount(), 1);
    // The slow client got nowhere near everything before it was dropped.
    QVERIFY2(sent * chunk.size() > OrvelHttpServer::kMaxClientBacklog, qPrintable(QString::number(sent)));
    // The server's warning goes through the log like any other line, so the remaining client
    // receives it, exactly once.
    QTRY_COMPARE(good.count(QRegularExpression(QStringLiteral("^\\(WW\\) log web server: dropped the client"))), 1);

    for (int i = 0; i < 5; ++i)
        server.logLine(QtInfoMsg, QStringLiteral("L%1 ").arg(sent + i) + chunk);
    QTRY_COMPARE(good.bulkFrames, sent + 5);
    QCOMPARE(good.socket.state(), QAbstractSocket::ConnectedState);
}

void tst_LogServer::threadsInFileAndSocket()
{
    OrvelHttpServer server;
    const quint16 port = startOnFreePort(server);
    QVERIFY(port);
    LogClient client(port);
    QVERIFY(client.waitOpen());
    QTRY_COMPARE(server.clientCount(), 1);

    constexpr int kThreads = 4;
    constexpr int kLines = 10000;
    QList<QThread*> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads << QThread::create([t] {
            for (int i = 0; i < kLines; ++i)
                qInfo("thread %d line %05d end", t, i);
        });
        threads.last()->start();
    }
    const QRegularExpression whole(QStringLiteral("^\\(II\\) thread [0-3] line \\d{5} end$"));
    // The frames are awaited before the threads are joined, because they arrive through this
    // thread's event loop and a blocking wait would hold them up.
    QTRY_VERIFY_WITH_TIMEOUT(client.frames.size() >= kThreads * kLines, 120000);
    for (QThread* t : threads) {
        QVERIFY(t->wait(60000));
        delete t;
    }
    // Lets frames still waiting come in, so that a surplus one would show in the counts below.
    QCoreApplication::processEvents();

    const QStringList received = client.frames.filter(QStringLiteral(" line "));
    QCOMPARE(received.size(), kThreads * kLines);
    QCOMPARE(client.count(whole), kThreads * kLines);
    // The total above would still be right if one line were lost and another sent twice; the
    // number of different lines would not.
    QCOMPARE(QSet<QString>(received.begin(), received.end()).size(), kThreads * kLines);
    // Each thread's lines arrive in the order that thread logged them.
    QVector<int> next(kThreads, 0);
    for (const QString& line : received) {
        const int t = line.mid(12, 1).toInt();
        QCOMPARE(line.mid(19, 5).toInt(), next[t]);
        ++next[t];
    }

    // The files also hold what earlier tests in this process logged. A new test that logs text
    // containing " line " through the handler would upset this count.
    const QStringList inFile = logFileLines().filter(QStringLiteral(" line "));
    QCOMPARE(inFile.size(), kThreads * kLines);
    QCOMPARE(inFile.filter(whole).size(), kThreads * kLines);
    // Compared as sets, because only the content has to agree here; the order of lines in the
    // files is not checked.
    QCOMPARE(QSet<QString>(inFile.begin(), inFile.end()), QSet<QString>(received.begin(), received.end()));
}

int main(int argc, char** argv)
{
    BelvoTest::testHome();
    QApplication app(argc, argv);
    tst_LogServer tc;
    QTEST_SET_MAIN_SOURCE_PATH
    const int rc = QTest::qExec(&tc, argc, argv);
    // Runs after qExec, when cleanupTestCase has already taken the log handler out of use.
    closeLog();
    return rc;
}

#include "tst_logserver.moc"

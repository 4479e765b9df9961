/*
 * Runs the blocking call Requests::fileMqttRequest against a started broker, a refused port and a
 * TCP server that stays silent, then checks its result and the state it leaves in the caller's
 * socket. The call returns a null pointer on success and otherwise an allocated string with the
 * error text, which the failing cases hand to a unique_ptr. Each test sets up its own socket and
 * peer, so no test depends on another.
 */
#include <QEventLoop>
#include <QFile>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>

#include "support/Broker.h"
#include "support/LoopbackPort.h"
#include "support/MessageCapture.h"
#include "support/TestMain.h"
#include "sync/mqtt/FileMqttRequest.h"
#include "sync/mqtt/QMqttSocket.h"

using BelvoTest::Broker;
using BelvoTest::BrokerOptions;

class tst_FileMqttRequest : public QObject
{
    Q_OBJECT

private slots:
    void toBufferAndAdopt();
    void toFile();
    void retriesThenError();
    void loopAbortedByExit();
    void verifiesCertificates();
};

void tst_FileMqttRequest::toBufferAndAdopt()
{
    Broker broker;
    QVERIFY2(broker.start(), qPrintable(broker.errorString()));
    // The message is retained (-r), so the broker still delivers it to a client that subscribes
    // after it was published.
    QVERIFY(broker.publish({"-t", "project/file", "-r", "-m", "archive-bytes", "-q", "1"}));
    broker.markLog();
    QMqttSocket socket;
    QEventLoop* loop = nullptr;
    QByteArray out;
    QString* error =
        Requests::fileMqttRequest(QUrl(broker.url()), socket, {"project/file"}, QString(), &loop, 3, &out);
    QVERIFY2(!error, error ? qPrintable(*error) : "");
    QVERIFY(loop != nullptr);
    QCOMPARE(out, QByteArray("archive-bytes"));
    QCOMPARE(socket.url(), QUrl(broker.url()));
    QCOMPARE(socket.socket()->state(), QAbstractSocket::ConnectedState);
    // The spy is attached after the request has connected, so the one signal it counts comes from
    // open() on a live connection. The log must still show a single connection for this session
    // id.
    QSignalSpy connectedSpy(&socket, &QMqttSocket::connected);
    socket.open();
    QCOMPARE(connectedSpy.count(), 1);
    QCOMPARE(broker.logCount(QStringLiteral("as %1 (p2, c1, k60)").arg(socket.sessionId())), 1);
    QCOMPARE(broker.logCount(QStringLiteral("Received DISCONNECT from %1").arg(socket.sessionId())), 0);
    socket.close(true);
    QVERIFY(broker.waitForLog(QStringLiteral("Received DISCONNECT from %1").arg(socket.sessionId())));
}

void tst_FileMqttRequest::toFile()
{
    Broker broker;
    QVERIFY2(broker.start(), qPrintable(broker.errorString()));
    QVERIFY(broker.publish({"-t", "f", "-r", "-m", "file-content"}));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.bin"));
    QMqttSocket socket;
    // The loop and buffer pointers are optional. The file is read right after the call, so its
    // content must have reached the disk by then.
    QString* error = Requests::fileMqttRequest(QUrl(broker.url()), socket, {"f"}, path, nullptr, 1, nullptr);
    QVERIFY2(!error, error ? qPrintable(*error) : "");
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("file-content"));
}

void tst_FileMqttRequest::retriesThenError()
{
    BelvoTest::MessageCapture cap;
    QMqttSocket socket;
    QUrl url(QStringLiteral("mqtt://127.0.0.1:%1").arg(BelvoTest::freeLoopbackPort()));
    url.setUserName(QStringLiteral("u"));
    url.setPassword(QStringLiteral("secret-pw-42"));
    QElapsedTimer clock;
    clock.start();
    QByteArray out;
    std::unique_ptr<QString> error(Requests::fileMqttRequest(url, socket, {}, QString(), nullptr, 3, &out));
    QVERIFY(error);
    QCOMPARE(*error, QStringLiteral("Connection refused"));
    // 3 * 71 = 213 ms is the least total time accepted, so three refusals in a row without a pause
    // would not pass.
    QVERIFY(clock.elapsed() >= 3 * 71);
    int failures = 0;
    for (const QString& text : cap.texts(QtWarningMsg))
        failures += text.contains(QLatin1String("Connection refused"));
    QCOMPARE(failures, 3);
    QVERIFY(!cap.contains(QStringLiteral("secret-pw-42")));
    QVERIFY(out.isEmpty());
}

void tst_FileMqttRequest::loopAbortedByExit()
{
    QTcpServer silent;   // accepts and never answers
    QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
    QMqttSocket socket;
    QEventLoop* loop = nullptr;
    // The request blocks, so this timer can only fire inside the event loop that the call runs.
    // The lambda captures loop by reference and sees the pointer the call has stored there
    // meanwhile.
    QTimer::singleShot(300, this, [&] {
        if (loop)
            loop->exit(-1);
    });
    QByteArray out;
    std::unique_ptr<QString> error(Requests::fileMqttRequest(
        QUrl(QStringLiteral("mqtt://127.0.0.1:%1").arg(silent.serverPort())), socket, {}, QString(), &loop, 5, &out));
    QVERIFY(error);
    QCOMPARE(*error, QStringLiteral("loop aborted by exit"));
}

void tst_FileMqttRequest::verifiesCertificates()
{
    // The test CA is not among the system's: a verifying client must refuse the broker.
    Broker broker;
    BrokerOptions options;
    options.tls = true;
    QVERIFY2(broker.start(options), qPrintable(broker.errorString()));
    QMqttSocket socket;
    QByteArray out;
    std::unique_ptr<QString> error(
        Requests::fileMqttRequest(QUrl(broker.tlsUrl()), socket, {"x"}, QString(), nullptr, 1, &out));
    QVERIFY(error);
    QCOMPARE(*error, QStringLiteral("Ssl handshake failed"));
    // Reading the settings back shows that peer verification was really on when the handshake
    // failed.
    const QSslConfiguration used = static_cast<QSslSocket*>(socket.socket())->sslConfiguration();
    QCOMPARE(used.peerVerifyMode(), QSslSocket::VerifyPeer);
    QCOMPARE(used.protocol(), QSsl::SecureProtocols);
    QCOMPARE(broker.logCount(QStringLiteral("New client connected")), 0);
}

BELVO_TEST_MAIN(tst_FileMqttRequest)
#include "tst_filemqttrequest.moc"

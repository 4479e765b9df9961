/*
 * Exercises QMqttSocket as a long-lived client: connecting, publishing, subscribing,
 * acknowledging, pinging, retrying after a loss and closing for good. Tests of normal behaviour
 * run against a real broker and read its log, while those needing malformed input or exact bytes
 * use a scripted loopback peer. That peer waits for the client's first bytes, answers with a
 * prepared greeting and keeps what it receives. Connections are opened asynchronously, so signals
 * are spied on before open() and then waited for. A socket that loses its connection retries after
 * a pause until close() is called, which is why some checks have to come before the next attempt.
 */
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>

#include "support/Broker.h"
#include "support/MessageCapture.h"
#include "support/TestCa.h"
#include "support/TestMain.h"
#include "sync/mqtt/QMqttReaderPrivate.h"
#include "sync/mqtt/QMqttSocket.h"

using BelvoTest::Broker;
using BelvoTest::BrokerOptions;

namespace {

// Turns spaced hex text into raw bytes, so packets can be written in readable groups: "20 02 00
// 00" becomes four bytes. Zero bytes are safe because they are written as digits and do not end
// the C string.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// A loopback peer that speaks only the bytes a test scripts and records what it receives.
struct StandIn
{
    QTcpServer server;
    QList<QTcpSocket*> peers;
    QByteArray received;
    QByteArray greeting;   // written to every new connection once its first bytes arrived

    // The handlers capture this, so a StandIn must stay where it was created. Port 0 lets the
    // system pick a free port, which makes url() meaningful only after listen() has succeeded.
    bool listen()
    {
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* peer = server.nextPendingConnection()) {
                // Peers are not taken out again when they disconnect, so the size of the list
                // counts the connections accepted so far. oversizedLength() uses this to notice a
                // reconnect.
                peers << peer;
                QObject::connect(peer, &QIODevice::readyRead, [this, peer] {
                    // The mark sits on the peer itself, so a reconnecting client is greeted again.
                    // The greeting goes out once per connection, however many pieces the client's
                    // data arrives in, while received gathers the bytes of all connections in one
                    // buffer.
                    const bool first = peer->property("seen").isNull();
                    peer->setProperty("seen", true);
                    received += peer->readAll();
                    if (first && !greeting.isEmpty())
                        peer->write(greeting);
                });
            }
        });
        return server.listen(QHostAddress::LocalHost, 0);
    }
    QUrl url() const { return QUrl(QStringLiteral("mqtt://127.0.0.1:%1").arg(server.serverPort())); }
};

// Opens the socket on the URL and waits for the accepted CONNACK.
bool openAndWait(QMqttSocket& socket, const QUrl& url, int timeoutMs = 5000)
{
    QSignalSpy connectedSpy(&socket, &QMqttSocket::connected);
    socket.open(url);
    // wait() only notices signals emitted after it starts. If open() has already emitted
    // connected(), the count catches it and the wait is skipped.
    return connectedSpy.count() > 0 || connectedSpy.wait(timeoutMs);
}

QString configFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::ConfigLocation) + QStringLiteral("/belvo.conf");
}

} // namespace

class tst_MqttSocket : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void clientIdAndReconnection();
    void connectAndPublish();
    void subscribeAndAcknowledge();
    void notConnected();
    void tooBigNotSent();
    void urlWhileOpened();
    void closeSendsDisconnect();
    void wrongPassword();
    void keepAlive();
    void noPingWhileConnecting();
    void packetIds();
    void tls();
    void tlsUnknownCa();
    void oversizedLength();
    void truncatedPacket();
    void publishBodies_data();
    void publishBodies();

private:
    // The line is left open after k60 because the broker adds the user name there when one is
    // given, as wrongPassword() expects.
    static QString connectedLine(const QMqttSocket& socket)
    {
        return QStringLiteral(" as %1 (p2, c1, k60").arg(socket.sessionId());
    }
};

void tst_MqttSocket::initTestCase()
{
    // Asking for the shared CA's file here brings a failure to create it to light at once: when
    // initTestCase() fails, Qt Test runs none of the test functions.
    QVERIFY(!BelvoTest::TestCa::shared().caFile().isEmpty());
}

// Runs after every test function and data row. oversizedLength() writes a limit of 1000 bytes into
// this file, and if it stayed, the payloads of publishBodies() would be refused.
void tst_MqttSocket::cleanup()
{
    QFile::remove(configFile());
}

void tst_MqttSocket::clientIdAndReconnection()
{
    Broker broker;
    QVERIFY2(broker.start(), qPrintable(broker.errorString()));
    QMqttSocket socket;
    // The id is a fixed prefix and eight lower-case hex digits. It has to differ between sockets,
    // since an MQTT broker drops an existing client when another connects under the same id.
    QVERIFY(QRegularExpression(QStringLiteral("^QOrvel[0-9a-f]{8}$")).match(socket.sessionId()).hasMatch());
    QMqttSocket other;
    QVERIFY(other.sessionId() != socket.sessionId());

    QSignalSpy connectedSpy(&socket, &QMqttSocket::connected);
    QSignalSpy disconnectedSpy(&socket, &QMqttSocket::disconnected);
    QSignalSpy stateSpy(&socket, &QMqttSocket::stateChanged);
    socket.open(QUrl(broker.url()));
    QVERIFY(connectedSpy.wait(5000));
    QVERIFY(socket.isValid());
    QVERIFY(broker.waitForLog(connectedLine(socket)));

    broker.stop();
    QTRY_COMPARE_WITH_TIMEOUT(disconnectedSpy.count(), 1, 5000);
    QCOMPARE(socket.state(), QAbstractSocket::UnconnectedState);
    // Down for 6 s: retries come every 2 s, not in a busy loop.
    stateSpy.clear();
    QTest::qWait(6000);
    int attempts = 0;
    // Each comparison adds 0 or 1, so this counts the changes to ConnectingState. Six seconds with
    // a 2 s pause make about three attempts, and one either way allows for where the pauses fall.
    for (const QList<QVariant>& args : qAsConst(stateSpy))
        attempts += args.at(0).value<QAbstractSocket::SocketState>() == QAbstractSocket::ConnectingState;
    QVERIFY2(attempts >= 2 && attempts <= 4, qPrintable(QString::number(attempts)));

    QVERIFY2(broker.restart(), qPrintable(broker.errorString()));
    // The count goes from 1 to 2 without another open(): the socket finds the restarted broker by
    // itself, at the URL it was first given.
    QTRY_COMPARE_WITH_TIMEOUT(connectedSpy.count(), 2, 6000);
    QVERIFY(broker.waitForLog(connectedLine(socket)));   // same client id on the new connection
    socket.close(true);
}

void tst_MqttSocket::connectAndPublish()
{
    Broker broker;
    QVERIFY2(broker.start(), qPrintable(broker.errorString()));
    QMqttSocket socket;
    QVERIFY(openAndWait(socket, QUrl(broker.url())));
    QVERIFY(socket.publish(QStringLiteral("a/b"), "hi"));
    // Pins what the two-argument publish() sends: QoS 0, not retained, and without a packet id,
    // which QoS 0 does not carry.
    QVERIFY(broker.waitForLog(QStringLiteral("Received PUBLISH from %1 (d0, q0, r0, m0, 'a/b', ... (2 bytes))")
                                  .arg(socket.sessionId())));
    socket.close(true);
}

void tst_MqttSocket::subscribeAndAcknowledge()
{
    Broker broker;
    QVERIFY2(broker.start(), qPrintable(broker.errorString()));
    QMqttSocket socket;
    QSignalSpy messages(&socket, &QMqttSocket::recvMessage);
    QVERIFY(openAndWait(socket, QUrl(broker.url())));
    const QString id = socket.sessionId();

    // All three filters travel in one SUBSCRIBE and each asks for QoS 2. A broker delivers at the
    // lower of the published and the subscribed QoS, so the messages below arrive at 0, 1 and 2
    // and take each acknowledgement path once.
    QVERIFY(socket.subscribe({"q/0", "q/1", "q/2"}));
    QVERIFY(broker.waitForLog(QStringLiteral("Sending SUBACK to %1").arg(id)));
    QCOMPARE(broker.logCount(QStringLiteral("Received SUBSCRIBE from %1").arg(id)), 1);
    for (const char* topic : {"q/0", "q/1", "q/2"})
        QCOMPARE(broker.logCount(QStringLiteral("\t%1 (QoS 2)").arg(topic)), 1);

    QVERIFY(broker.publish({"-t", "q/0", "-m", "zero", "-q", "0"}));
    QVERIFY(broker.publish({"-t", "q/1", "-m", "one", "-q", "1"}));
    QVERIFY(broker.publish({"-t", "q/2", "-m", "two", "-q", "2"}));
    QTRY_COMPARE_WITH_TIMEOUT(messages.count(), 3, 5000);
    QCOMPARE(messages.at(0), (QList<QVariant>{QStringLiteral("q/0"), QByteArray("zero")}));
    QCOMPARE(messages.at(1), (QList<QVariant>{QStringLiteral("q/1"), QByteArray("one")}));
    QCOMPARE(messages.at(2), (QList<QVariant>{QStringLiteral("q/2"), QByteArray("two")}));
    // PUBACK answers the QoS 1 message, PUBREC and PUBCOMP the QoS 2 one.
    QVERIFY(broker.waitForLog(QStringLiteral("Received PUBACK from %1 (Mid: ").arg(id)));
    QVERIFY(broker.waitForLog(QStringLiteral("Received PUBREC from %1 (Mid: ").arg(id)));
    QVERIFY(broker.waitForLog(QStringLiteral("Received PUBCOMP from %1 (Mid: ").arg(id)));
    QCOMPARE(broker.logCount(QStringLiteral("Received PUBACK from %1").arg(id)), 1);   // none for QoS 0

    QVERIFY(socket.unsubscribe({"q/0"}));
    QVERIFY(broker.waitForLog(QStringLiteral("Received UNSUBSCRIBE from %1").arg(id)));
    socket.close(true);
}

void tst_MqttSocket::notConnected()
{
    Broker broker;
    QVERIFY2(broker.start(), qPrintable(broker.errorString()));
    QMqttSocket socket;
    QVERIFY(!socket.publish("t", "x"));
    QVERIFY(!socket.subscribe({"t"}));
    QVERIFY(!socket.unsubscribe({"t"}));
    QSignalSpy connectedSpy(&socket, &QMqttSocket::connected);
    socket.open(QUrl(broker.url()));
    QVERIFY(!socket.publish("t", "x"));   // connecting is not connected
    QVERIFY(connectedSpy.wait(5000));
    // MQTT has no empty subscription lists; the broker would drop us for one.
    QVERIFY(!socket.subscribe({}));
    QVERIFY(!socket.unsubscribe({}));
    QVERIFY(socket.publish("t", "x"));
    // The PUBLISH is sent after the refused calls, so once it is logged, anything they had sent
    // would be logged too. The pattern "SUBSCRIBE from" also matches UNSUBSCRIBE lines, so one
    // count covers both.
    QVERIFY(broker.waitForLog(QStringLiteral("Received PUBLISH from %1").arg(socket.sessionId())));
    QCOMPARE(broker.logCount(QStringLiteral("SUBSCRIBE from")), 0);
    QCOMPARE(socket.state(), QAbstractSocket::ConnectedState);
    socket.close(true);
}

void tst_MqttSocket::tooBigNotSent()
{
    Broker broker;
    QVERIFY2(broker.start(), qPrintable(broker.errorString()));
    QMqttSocket socket;
    QVERIFY(openAndWait(socket, QUrl(broker.url())));
    BelvoTest::MessageCapture cap;
    // MQTT puts a 16-bit length before a topic, so 65535 bytes is the most it can hold and this is
    // one byte too long. Sent with a wrapped length of 0, it would garble the stream.
    const QString huge(65536, QLatin1Char('t'));
    QVERIFY(!socket.publish(huge, "x"));
    // One bad topic refuses the whole call: "ok" is not sent on its own.
    QVERIFY(!socket.subscribe({"ok", huge}));
    QVERIFY(!socket.unsubscribe({huge}));
    // One warning for each refused call.
    QCOMPARE(cap.texts(QtWarningMsg).size(), 3);
    QVERIFY(socket.publish("after", "x"));
    QVERIFY(broker.waitForLog(QStringLiteral("'after'")));
    // The connection has to survive the refusals, and 'after' is the only PUBLISH the broker has
    // seen. The next pattern covers both SUBSCRIBE and UNSUBSCRIBE.
    QCOMPARE(broker.logCount(QStringLiteral("Received PUBLISH")), 1);
    QCOMPARE(broker.logCount(QStringLiteral("SUBSCRIBE")), 0);
    QVERIFY(socket.isValid());
    socket.close(true);
}

void tst_MqttSocket::urlWhileOpened()
{
    Broker broker;
    QVERIFY2(broker.start(), qPrintable(broker.errorString()));
    QMqttSocket socket;
    socket.setUrl(QUrl(QStringLiteral("mqtt://127.0.0.1:1")));
    QCOMPARE(socket.url(), QUrl(QStringLiteral("mqtt://127.0.0.1:1")));
    QSignalSpy connectedSpy(&socket, &QMqttSocket::connected);
    socket.open(QUrl(broker.url()));
    QCOMPARE(socket.url(), QUrl(broker.url()));
    // Once opened, the socket keeps its URL: both setUrl() and a second open() with another
    // address are ignored. The connected() below shows that the attempt under way was not
    // disturbed.
    socket.setUrl(QUrl(QStringLiteral("mqtt://127.0.0.1:2")));
    socket.open(QUrl(QStringLiteral("mqtt://127.0.0.1:3")));
    QCOMPARE(socket.url(), QUrl(broker.url()));
    QVERIFY(connectedSpy.wait(5000));
    socket.close(true);
}

void tst_MqttSocket::closeSendsDisconnect()
{
    Broker broker;
    QVERIFY2(broker.start(), qPrintable(broker.errorString()));
    QMqttSocket never;
    QSignalSpy neverSpy(&never, &QMqttSocket::aboutToClose);
    // Closing a socket that was never opened emits nothing.
    never.close(true);
    QCOMPARE(neverSpy.count(), 0);

    QMqttSocket socket;
    QSignalSpy connectedSpy(&socket, &QMqttSocket::connected);
    QSignalSpy aboutSpy(&socket, &QMqttSocket::aboutToClose);
    QSignalSpy disconnectedSpy(&socket, &QMqttSocket::disconnected);
    QList<QString> order;
    connect(&socket, &QMqttSocket::aboutToClose, this, [&] { order << "aboutToClose"; });
    connect(&socket, &QMqttSocket::disconnected, this, [&] { order << "disconnected"; });
    socket.open(QUrl(broker.url()));
    QVERIFY(connectedSpy.wait(5000));
    socket.close(true);
    // There is no wait after close(true), so both signals and the change to UnconnectedState have
    // to happen before it returns. aboutToClose comes first, while the connection is still there
    // to take the DISCONNECT.
    QCOMPARE(order, (QList<QString>{"aboutToClose", "disconnected"}));
    QCOMPARE(socket.state(), QAbstractSocket::UnconnectedState);
    QVERIFY(broker.waitForLog(QStringLiteral("Received DISCONNECT from %1").arg(socket.sessionId())));
    // A second close does nothing, so aboutToClose stays at one.
    socket.close(true);
    QCOMPARE(aboutSpy.count(), 1);
    // Never reconnected after close.
    QTest::qWait(2600);
    QCOMPARE(broker.logCount(QStringLiteral("New client connected")), 1);
    QCOMPARE(connectedSpy.count(), 1);
}

void tst_MqttSocket::wrongPassword()
{
    Broker broker;
    BrokerOptions options;
    options.users.insert(QStringLiteral("operator"), QStringLiteral("right-pw"));
    QVERIFY2(broker.start(options), qPrintable(broker.errorString()));
    // Started before either socket exists, so the checks at the end cover the messages of the
    // accepted login as well as of the refused one.
    BelvoTest::MessageCapture cap;

    QMqttSocket good;
    QUrl goodUrl(broker.url());
    goodUrl.setUserName(QStringLiteral("operator"));
    goodUrl.setPassword(QStringLiteral("right-pw"));
    // Shows first that the broker accepts this user, so the refusal further down can only be due
    // to the password.
    QVERIFY(openAndWait(good, goodUrl));
    QVERIFY(broker.waitForLog(QStringLiteral("as %1 (p2, c1, k60, u'operator')").arg(good.sessionId())));
    good.close(true);

    QMqttSocket socket;
    QSignalSpy connectedSpy(&socket, &QMqttSocket::connected);
    QUrl url(broker.url());
    url.setUserName(QStringLiteral("operator"));
    url.setPassword(QStringLiteral("wrong-pw-xyz"));
    socket.open(url);
    // Refused with "not authorised" (5), and tried again after the broker dropped the connection.
    QVERIFY(broker.waitForLog(QStringLiteral("Sending CONNACK to 127.0.0.1 (0, 5)"), 2, 8000));
    // The TCP connection was made twice, yet connected() was not emitted: it stands for an
    // accepted CONNACK, not for an open TCP link.
    QCOMPARE(connectedSpy.count(), 0);
    QVERIFY(!socket.isValid());
    socket.close(true);
    QVERIFY(!cap.contains(QStringLiteral("wrong-pw-xyz")));
    QVERIFY(!cap.contains(QStringLiteral("right-pw")));
}

void tst_MqttSocket::keepAlive()
{
    Broker broker;
    QVERIFY2(broker.start(), qPrintable(broker.errorString()));
    // The second argument is the ping interval in milliseconds, shortened so that three pings fit
    // into the 6 s wait.
    QMqttSocket socket(nullptr, 1000);
    QVERIFY(openAndWait(socket, QUrl(broker.url())));
    const QString line = QStringLiteral("Received PINGREQ from %1").arg(socket.sessionId());
    QVERIFY(broker.waitForLog(line, 3, 6000));
    // Two answers are enough, because the third ping may be logged before its answer is.
    QVERIFY(broker.logCount(QStringLiteral("Sending PINGRESP to %1").arg(socket.sessionId())) >= 2);
    socket.close(true);
    // Counted after the close, so a last ping sent just before it is included. The 1500 ms that
    // follow are longer than the interval and would reveal a timer left running.
    const int pings = broker.logCount(line);
    QTest::qWait(1500);
    QCOMPARE(broker.logCount(line), pings);
}

void tst_MqttSocket::noPingWhileConnecting()
{
    StandIn standIn;   // accepts, reads CONNECT, never answers it
    QVERIFY(standIn.listen());
    QMqttSocket socket(nullptr, 200);
    socket.open(standIn.url());
    // Six ping intervals of 200 ms pass while the CONNECT is unanswered. The socket stays in
    // ConnectingState though TCP is up, and C0 00, the PINGREQ packet, must not appear: a client
    // may send it only once its session is accepted.
    QTest::qWait(1200);
    QCOMPARE(socket.state(), QAbstractSocket::ConnectingState);
    QVERIFY(standIn.received.startsWith(hex("10")));
    QVERIFY(!standIn.received.contains(hex("C0 00")));
    socket.close(true);
}

void tst_MqttSocket::packetIds()
{
    // The broker does not log subscription ids, so a scripted peer records the bytes.
    StandIn standIn;
    standIn.greeting = hex("20 02 00 00");
    QVERIFY(standIn.listen());
    QMqttSocket socket;
    QVERIFY(openAndWait(socket, standIn.url()));
    // The CONNECT is already in the buffer, as the peer answers only after receiving it. Starting
    // from this offset leaves it out of the comparison.
    const int start = standIn.received.size();
    QVERIFY(socket.subscribe({"a"}));
    QVERIFY(socket.unsubscribe({"a"}));
    QVERIFY(socket.subscribe({"b", "c"}));
    // In the first packet 82 is SUBSCRIBE, 06 the remaining length, 00 01 the packet id, 00 01 61
    // the topic "a" and 02 its QoS. The ids run 1, 2, 3 across subscribe and unsubscribe, so both
    // draw on one counter. The third length is 0A: 2 bytes of id and two filters of 4 bytes.
    // Comparing as hex text keeps a failure readable.
    QTRY_COMPARE(standIn.received.mid(start).toHex(' '),
                 hex("82 06 00 01 00 01 61 02  A2 05 00 02 00 01 61  82 0A 00 03 00 01 62 02 00 01 63 02").toHex(' '));
    socket.close(true);
}

void tst_MqttSocket::tls()
{
    Broker broker;
    BrokerOptions options;
    options.tls = true;
    QVERIFY2(broker.start(options), qPrintable(broker.errorString()));
    QMqttSocket socket;
    // The TLS settings go onto the underlying socket and have to be there before open() starts the
    // connection.
    QMqttReaderPrivate::enableSsl(static_cast<QSslSocket*>(socket.socket()),
                                  broker.ca().clientConfiguration());
    QSignalSpy connectedSpy(&socket, &QMqttSocket::connected);
    socket.open(QUrl(broker.tlsUrl()));
    QVERIFY(connectedSpy.wait(8000));
    auto* ssl = static_cast<QSslSocket*>(socket.socket());
    QVERIFY(ssl->isEncrypted());
    const QString onTlsPort = QStringLiteral("on port %1.").arg(broker.tlsPort());
    QVERIFY(broker.waitForLog(onTlsPort));

    broker.stop();
    QVERIFY2(broker.restart(), qPrintable(broker.errorString()));
    // Nothing sets up TLS again here, so the reconnect has to encrypt on its own with the
    // configuration given at the start. The limit covers the 2 s pause and a new handshake.
    QTRY_COMPARE_WITH_TIMEOUT(connectedSpy.count(), 2, 8000);
    QVERIFY(ssl->isEncrypted());
    QVERIFY(broker.waitForLog(onTlsPort));
    socket.close(true);
}

void tst_MqttSocket::tlsUnknownCa()
{
    Broker broker;
    BrokerOptions options;
    options.tls = true;
    QVERIFY2(broker.start(options), qPrintable(broker.errorString()));
    BelvoTest::TestCa stranger;
    QVERIFY2(stranger.create(QStringLiteral("Stranger CA")), qPrintable(stranger.errorString()));
    QMqttSocket socket;
    QMqttReaderPrivate::enableSsl(static_cast<QSslSocket*>(socket.socket()), stranger.clientConfiguration());
    QSignalSpy connectedSpy(&socket, &QMqttSocket::connected);
    // Watches the underlying socket, where the handshake error can be told from other failures; on
    // the QMqttSocket the test only checks that connected() stays silent.
    QSignalSpy errors(static_cast<QSslSocket*>(socket.socket()), &QAbstractSocket::errorOccurred);
    socket.open(QUrl(broker.tlsUrl()));
    QVERIFY(errors.wait(8000));
    QCOMPARE(errors.at(0).at(0).value<QAbstractSocket::SocketError>(), QAbstractSocket::SslHandshakeFailedError);
    QCOMPARE(connectedSpy.count(), 0);
    QCOMPARE(broker.logCount(QStringLiteral("New client connected")), 0);
    socket.close(true);
}

void tst_MqttSocket::oversizedLength()
{
    {
        // The QSettings object writes its file when the block ends, so the limit is on disk before
        // the socket is created.
        QSettings settings(configFile(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("Limits/MaxArchiveSize"), 1000);
    }
    StandIn standIn;
    // CONNACK, then a PUBLISH announcing 2,000,000 bytes of body.
    standIn.greeting = hex("20 02 00 00 30 80 89 7A 00 01 74");
    QVERIFY(standIn.listen());
    BelvoTest::MessageCapture cap;
    QMqttSocket socket;
    QSignalSpy connectedSpy(&socket, &QMqttSocket::connected);
    QSignalSpy disconnectedSpy(&socket, &QMqttSocket::disconnected);
    socket.open(standIn.url());
    QVERIFY(connectedSpy.wait(5000));
    QTRY_COMPARE(disconnectedSpy.count(), 1);
    // Checked before the retry, because the second connection gets the same greeting and would add
    // another critical message.
    QCOMPARE(cap.texts(QtCriticalMsg), QStringList{"MQTT: remaining length 2000000 over the limit 1000"});
    // Closed, then reconnected after the pause.
    QTRY_COMPARE_WITH_TIMEOUT(standIn.peers.size(), 2, 5000);
    socket.close(true);
}

void tst_MqttSocket::truncatedPacket()
{
    StandIn standIn;
    // After the CONNACK comes a PUBLISH that announces 5 bytes and delivers 2. The peer keeps the
    // connection open, so it is the socket that has to give up waiting and disconnect.
    standIn.greeting = hex("20 02 00 00 30 05 00 01");
    QVERIFY(standIn.listen());
    BelvoTest::MessageCapture cap;
    QMqttSocket socket;
    QSignalSpy messages(&socket, &QMqttSocket::recvMessage);
    QSignalSpy disconnectedSpy(&socket, &QMqttSocket::disconnected);
    socket.open(standIn.url());
    QTRY_COMPARE_WITH_TIMEOUT(disconnectedSpy.count(), 1, 5000);
    QCOMPARE(cap.texts(QtCriticalMsg), QStringList{"MQTT: close or at end on wait, readed 2 of 5"});
    QCOMPARE(messages.count(), 0);
    socket.close(true);
}

namespace {

// A PUBLISH of QoS 0 with the topic and payload given, its body cut to `sent` bytes when given.
QByteArray publishPacket(const QByteArray& topic, const QByteArray& payload, int sent = -1)
{
    QByteArray body;
    // The topic's length goes first as two bytes, high byte first.
    body += char(topic.size() >> 8);
    body += char(topic.size() & 0xff);
    body += topic + payload;
    QByteArray packet(1, char(0x30));
    // Writes the remaining length 7 bits at a time, lowest group first, with the high bit set
    // while more follow. For the topic "big" and 1,572,864 bytes of payload the body has 1,572,869
    // bytes, which gives the digits 5, 0 and 96, written as 85 80 60.
    for (int length = body.size(); ; ) {
        const char digit = char(length % 128);
        length /= 128;
        packet += length > 0 ? char(digit | 0x80) : digit;
        if (length == 0)
            break;
    }
    // The length above counts the full body even when fewer bytes are sent; that mismatch is what
    // makes the packet a cut one.
    return packet + (sent < 0 ? body : body.left(sent));
}

} // namespace

// A PUBLISH is read as its topic and its payload apart: what arrives, and what a cut body
// reports, are what a read of the whole body gave.
void tst_MqttSocket::publishBodies_data()
{
    QTest::addColumn<QByteArray>("packet");
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QByteArray>("payload");
    // Chooses the outcome expected of a row: empty means that one message arrives, anything else
    // is the critical text logged before the socket disconnects without delivering a message.
    QTest::addColumn<QString>("critical");
    const QByteArray large(1536 * 1024, 'x');
    // The topic claims 9 bytes and the body has 3 left, so the topic is clipped to "abc" and
    // nothing remains as payload.
    QTest::newRow("topic longer than the body") << hex("30 05 00 09 61 62 63") << "abc" << QByteArray() << QString();
    // A QoS 1 packet carries a two-byte id after its topic, but one byte is left here. The message
    // is still delivered, with an empty payload.
    QTest::newRow("QoS 1 without room for its id") << hex("32 04 00 01 74 00") << "t" << QByteArray() << QString();
    QTest::newRow("empty topic") << hex("30 04 00 00 68 69") << "" << QByteArray("hi") << QString();
    QTest::newRow("payload over one read piece") << publishPacket("big", large) << "big" << large << QString();
    // 5 bytes of topic and 1,258,291 of payload sent: 209,720 into the second piece of 524,293.
    QTest::newRow("cut in the second piece") << publishPacket("big", large, 5 + 1258291) << QString() << QByteArray()
                                             << "MQTT: close or at end on wait, readed 209720 of 524293";
    // The body is 2 + 5 + 1 = 8 bytes and is cut after 4, in the middle of the topic. The report
    // still counts against the whole body, not against the topic.
    QTest::newRow("cut in the topic") << publishPacket("topic", "x", 4) << QString() << QByteArray()
                                      << "MQTT: close or at end on wait, readed 4 of 8";
}

void tst_MqttSocket::publishBodies()
{
    QFETCH(QByteArray, packet);
    QFETCH(QString, topic);
    QFETCH(QByteArray, payload);
    QFETCH(QString, critical);
    StandIn standIn;
    // The packet follows the CONNACK in the same write, so it may already be waiting when the
    // socket handles the acceptance.
    standIn.greeting = hex("20 02 00 00") + packet;
    QVERIFY(standIn.listen());
    BelvoTest::MessageCapture cap;
    QMqttSocket socket;
    QSignalSpy messages(&socket, &QMqttSocket::recvMessage);
    QSignalSpy disconnectedSpy(&socket, &QMqttSocket::disconnected);
    socket.open(standIn.url());
    if (critical.isEmpty()) {
        QTRY_COMPARE_WITH_TIMEOUT(messages.count(), 1, 5000);
        QCOMPARE(messages.at(0).at(0).toString(), topic);
        QCOMPARE(messages.at(0).at(1).toByteArray(), payload);
        QCOMPARE(cap.texts(QtCriticalMsg), QStringList());
        // A large payload is read with the socket's read-ahead held short; afterwards it is as it was.
        QCOMPARE(socket.socket()->readBufferSize(), qint64(0));
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(disconnectedSpy.count(), 1, 5000);
        // Requires exactly one critical message, so it has to run before the retry, which would
        // receive the same cut packet again.
        QCOMPARE(cap.texts(QtCriticalMsg), QStringList{critical});
        QCOMPARE(messages.count(), 0);
    }
    socket.close(true);
}

BELVO_TEST_MAIN(tst_MqttSocket)
#include "tst_mqttsocket.moc"

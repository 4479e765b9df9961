/*
 * Runs QMqttRequest exchanges through QMqttAccessManager and checks the resulting QMqttReply
 * against a real broker, a mute TCP listener or injected socket signals. The request carries URL,
 * topics, idle limit and TLS settings; exec() turns it into a reply, whose end reaches the test
 * through the manager's finished(). Many tests come in two kinds: a request bound to a QMqttSocket
 * with assign(), whose connection outlives the reply, and an unbound one, where the reply ends its
 * own session. Broker log lines serve as evidence of what really went over the wire, usually
 * filtered by the client's session id.
 */
#include <QFile>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>

#include "support/Broker.h"
#include "support/LoopbackPort.h"
#include "support/MessageCapture.h"
#include "support/TestCa.h"
#include "support/TestMain.h"
#include "sync/mqtt/QMqttAccessManager.h"
#include "sync/mqtt/QMqttReply.h"
#include "sync/mqtt/QMqttRequest.h"
#include "sync/mqtt/QMqttSocket.h"

using BelvoTest::Broker;
using BelvoTest::BrokerOptions;

Q_DECLARE_METATYPE(QMqttReply::MqttError)

namespace {

// Runs one exchange and waits for the manager's (single) finished().
struct Exchange
{
    // Being a member, the manager lives as long as the Exchange. Tests declare the Exchange after
    // the broker and socket it talks to, so it is destroyed before them, and they delete the reply
    // themselves while the manager still exists.
    QMqttAccessManager manager;
    QMqttReply* reply = nullptr;
    int managerFinished = 0;

    // The counter is connected before exec() and so sees every finished(), while the spy starts
    // after it and only serves the wait. An exchange that ended inside exec() itself would
    // therefore be counted but not seen by the spy, and run() would time out and return false.
    // Call it once per Exchange, since a second call would connect the counter twice.
    bool run(const QMqttRequest& request, int timeoutMs = 15000)
    {
        QObject::connect(&manager, &QMqttAccessManager::finished, [this](QMqttReply*) { ++managerFinished; });
        reply = manager.exec(request);
        QSignalSpy spy(&manager, &QMqttAccessManager::finished);
        return spy.wait(timeoutMs);
    }
};

} // namespace

class tst_MqttRequest : public QObject
{
    Q_OBJECT

private slots:
    // QSignalSpy stores signal arguments as QVariants, so the pointer type has to be registered
    // before a spy records the manager's finished(). errorTable() reads the reply back out of such
    // a record.
    void initTestCase() { qRegisterMetaType<QMqttReply*>(); }
    void requestValue();
    void retainedBound();
    void retainedUnbound();
    void twoRetainedTopics();
    void idleBound();
    void idleUnbound();
    void qos2Retained();
    void refused();
    void silentListener();
    void errorTable_data();
    void errorTable();
    void sslConfigurationBySchema_data();
    void sslConfigurationBySchema();
    void tlsVerified();
    void tlsUnknownCa();
    void tlsDefaultPort();
    void passwordNotLogged();
};

void tst_MqttRequest::requestValue()
{
    // An empty topic list is not kept: a new request and one given {} both report the catch-all
    // filter "#". The idle duration starts at -1, which stands apart from any real number of
    // milliseconds.
    QMqttRequest request(QUrl(QStringLiteral("mqtt://127.0.0.1:1")));
    QCOMPARE(request.topics(), QStringList{"#"});
    request.setTopics({});
    QCOMPARE(request.topics(), QStringList{"#"});
    QCOMPARE(request.idleDuration(), -1);
    QVERIFY(request.socket() == nullptr);
    QCOMPARE(request.sessionId(), QString());

    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    // The depth is just a recognisable mark: 3 differs from Qt's default of 0, so finding it in
    // the copy shows that the configuration travelled with the request.
    config.setPeerVerifyDepth(3);
    request.setSslConfiguration(config);
    request.setTopics({"a", "b"});
    request.setIdleDuration(2000);
    const QMqttRequest copy = request;
    QCOMPARE(copy.sslConfiguration().peerVerifyDepth(), 3);
    QCOMPARE(copy.topics(), (QStringList{"a", "b"}));
    QCOMPARE(copy.idleDuration(), 2000);
    QVERIFY(copy == request);
    // Equality looks at the URL alone here. The left side has default topics, idle time and TLS
    // settings, the right side has {"a", "b"}, 2000 and depth 3, and they still compare equal;
    // changing port 1 to 2 is enough to make them differ.
    QVERIFY(QMqttRequest(QUrl(QStringLiteral("mqtt://127.0.0.1:1"))) == request);
    QVERIFY(QMqttRequest(QUrl(QStringLiteral("mqtt://127.0.0.1:2"))) != request);

    // A bound request hands its URL to a socket that is not opened yet.
    QMqttSocket socket;
    request.assign(&socket);
    QCOMPARE(socket.url(), request.url());
    // Once bound, the request answers sessionId() and socket() from the QMqttSocket, where before
    // it gave an empty string and a null pointer.
    QCOMPARE(request.sessionId(), socket.sessionId());
    QCOMPARE(request.socket(), socket.socket());
}

void tst_MqttRequest::retainedBound()
{
    Broker broker;
    QVERIFY2(broker.start(), qPrintable(broker.errorString()));
    QTemporaryDir dir;
    const QString file = dir.filePath("archive.bin");
    QByteArray content;
    // Because 7 is odd, i * 7 cut to a byte runs through all 256 values before repeating, for
    // example i = 37 gives 259 and so 3. The payload thus holds zero bytes and high bytes, and at
    // 300,000 bytes it is far too long for a short length field.
    for (int i = 0; i < 300000; ++i)
        content.append(char(i * 7));
    {
        // The inner block closes the file, which flushes it, before the publisher is given its
        // name.
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QVERIFY(broker.publish({"-t", "project/archive", "-r", "-f", file}));
    broker.markLog();

    QMqttSocket socket;
    QMqttRequest request(QUrl(broker.url()));
    request.assign(&socket);
    request.setIdleDuration(2000);
    request.setTopics({"project/archive"});
    Exchange ex;
    QVERIFY(ex.run(request));
    QCOMPARE(ex.reply->error(), QMqttReply::NoError);
    QCOMPARE(ex.reply->readAll(), content);
    QCOMPARE(ex.reply->manager(), &ex.manager);
    const QString id = socket.sessionId();
    // The log is filled by another process, so the test first waits for the UNSUBSCRIBE, which
    // comes after the connection and subscription lines. The two counts that follow can then be
    // read without waiting.
    QVERIFY(broker.waitForLog(QStringLiteral("Received UNSUBSCRIBE from %1").arg(id)));
    QCOMPARE(broker.logCount(QStringLiteral("as %1 (p2, c1, k60)").arg(id)), 1);
    QCOMPARE(broker.logCount(QStringLiteral("\tproject/archive (QoS 2)")), 1);
    // The end of the reply must leave a bound connection up, because the same socket is opened on
    // it further down.
    QCOMPARE(socket.socket()->state(), QAbstractSocket::ConnectedState);
    delete ex.reply;

    // The persistent socket adopts the connection as it is: no second CONNECT.
    QSignalSpy states(&socket, &QMqttSocket::stateChanged);
    QSignalSpy connectedSpy(&socket, &QMqttSocket::connected);
    socket.open();
    // There is no wait between open() and this check, so connected() has to be emitted from within
    // open(). The single state change goes straight to ConnectedState, with no ConnectingState
    // before it.
    QCOMPARE(connectedSpy.count(), 1);
    QCOMPARE(states.count(), 1);
    QCOMPARE(states.at(0).at(0).value<QAbstractSocket::SocketState>(), QAbstractSocket::ConnectedState);
    QVERIFY(socket.publish("after/adoption", "x"));
    // Waiting for this PUBLISH gives the counts below their meaning: it is sent last, so a second
    // CONNECT or a DISCONNECT from this client would already stand in the log.
    QVERIFY(broker.waitForLog(QStringLiteral("Received PUBLISH from %1").arg(id)));
    // The publisher's own goodbye may be logged late, so only our client's lines count.
    QCOMPARE(broker.logCount(QStringLiteral("as %1 (p2, c1, k60)").arg(id)), 1);
    QCOMPARE(broker.logCount(QStringLiteral("Received DISCONNECT from %1").arg(id)), 0);
    socket.close(true);
}

void tst_MqttRequest::retainedUnbound()
{
    Broker broker;
    QVERIFY2(broker.start(), qPrintable(broker.errorString()));
    QVERIFY(broker.publish({"-t", "r/1", "-r", "-m", "payload-1", "-q", "1"}));
    QMqttRequest request(QUrl(broker.url()));
    request.setIdleDuration(2000);
    request.setTopics({"r/1"});
    Exchange ex;
    QVERIFY(ex.run(request));
    QCOMPARE(ex.reply->error(), QMqttReply::NoError);
    QCOMPARE(ex.reply->readAll(), QByteArray("payload-1"));
    // Over its own socket the reply says goodbye, and the broker closes.
    QVERIFY(broker.waitForLog(QStringLiteral("Received DISCONNECT from")));
    // The session may still be closing when finished() arrives, so this polls. The manager's count
    // is read only afterwards, which shows that the closing of the connection did not produce a
    // second finished().
    QTRY_VERIFY(ex.reply->isSessionDone());
    QCOMPARE(ex.managerFinished, 1);
    delete ex.reply;
}

void tst_MqttRequest::twoRetainedTopics()
{
    Broker broker;
    QVERIFY2(broker.start(), qPrintable(broker.errorString()));
    QVERIFY(broker.publish({"-t", "t/a", "-r", "-m", "first"}));
    QVERIFY(broker.publish({"-t", "t/b", "-r", "-m", "second"}));
    QMqttSocket socket;
    QMqttRequest request(QUrl(broker.url()));
    request.assign(&socket);
    request.setIdleDuration(2000);
    request.setTopics({"t/a", "t/b"});
    Exchange ex;
    QVERIFY(ex.run(request));
    QCOMPARE(ex.reply->error(), QMqttReply::NoError);
    // The first message completes the reply: "second" is retained on the broker too, but must not
    // be appended. The check relies on t/a being delivered before t/b, in the order of the
    // subscription.
    QCOMPARE(ex.reply->readAll(), QByteArray("first"));
    // The last argument asks for two matching lines, so both topics have to be given up and not
    // just the one that answered.
    QVERIFY(broker.waitForLog(QStringLiteral("Received UNSUBSCRIBE from %1").arg(socket.sessionId()), 2));
    delete ex.reply;
}

void tst_MqttRequest::idleBound()
{
    Broker broker;
    QVERIFY2(broker.start(), qPrintable(broker.errorString()));
    QMqttSocket socket;
    QMqttRequest request(QUrl(broker.url()));
    request.assign(&socket);
    request.setIdleDuration(2000);
    request.setTopics({"nothing/here"});
    QElapsedTimer clock;
    clock.start();
    Exchange ex;
    QVERIFY(ex.run(request));
    // The clock starts before the connection is made, so a lower bound is all that can be checked.
    // The 100 ms of slack is 5% of 2000, the amount by which Qt's coarse timers may fire early.
    QVERIFY2(clock.elapsed() >= 1900, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(ex.reply->error(), QMqttReply::NoError);
    QCOMPARE(ex.reply->readAll(), QByteArray());
    // Runs the event loop a little longer, so that a connection closed shortly after finished()
    // would show in the two checks below.
    QTest::qWait(200);
    QCOMPARE(socket.socket()->state(), QAbstractSocket::ConnectedState);
    QCOMPARE(broker.logCount(QStringLiteral("Received DISCONNECT from %1").arg(socket.sessionId())), 0);
    delete ex.reply;
}

void tst_MqttRequest::idleUnbound()
{
    Broker broker;
    QVERIFY2(broker.start(), qPrintable(broker.errorString()));
    QMqttRequest request(QUrl(broker.url()));
    request.setIdleDuration(500);
    request.setTopics({"nothing/here"});
    Exchange ex;
    QVERIFY(ex.run(request));
    QCOMPARE(ex.reply->error(), QMqttReply::NoError);
    QCOMPARE(ex.reply->readAll(), QByteArray());
    // Neither this count nor isSessionDone() is waited for: when an idle unbound reply reports its
    // end, the goodbye has already reached the broker. No publisher is used in this test, so the
    // pattern can do without a client id.
    QCOMPARE(broker.logCount(QStringLiteral("Received DISCONNECT from")), 1);
    QVERIFY(ex.reply->isSessionDone());
    delete ex.reply;
}

void tst_MqttRequest::qos2Retained()
{
    Broker broker;
    QVERIFY2(broker.start(), qPrintable(broker.errorString()));
    QVERIFY(broker.publish({"-t", "q2", "-r", "-m", "exactly-once", "-q", "2"}));
    QMqttSocket socket;
    QMqttRequest request(QUrl(broker.url()));
    request.assign(&socket);
    request.setIdleDuration(2000);
    request.setTopics({"q2"});
    Exchange ex;
    QVERIFY(ex.run(request));
    QCOMPARE(ex.reply->readAll(), QByteArray("exactly-once"));
    const QString id = socket.sessionId();
    const QString rec = QStringLiteral("Received PUBREC from %1 (Mid: ").arg(id);
    const QString rel = QStringLiteral("Sending PUBREL to %1").arg(id);
    const QString comp = QStringLiteral("Received PUBCOMP from %1 (Mid: ").arg(id);
    const QString unsub = QStringLiteral("Received UNSUBSCRIBE from %1").arg(id);
    // UNSUBSCRIBE is expected last, so once it is logged a single copy of the log holds the whole
    // QoS 2 handshake. Leaving the topic any earlier would cut into the exchange of PUBREC, PUBREL
    // and PUBCOMP.
    QVERIFY(broker.waitForLog(unsub));
    const QString log = broker.log();
    // indexOf() gives -1 for a missing line. With the first position known to be 0 or more, a
    // missing PUBREL, PUBCOMP or UNSUBSCRIBE also fails the comparisons, as -1 cannot be greater
    // than the line before it.
    QVERIFY(log.indexOf(rec) >= 0);
    QVERIFY(log.indexOf(rec) < log.indexOf(rel));
    QVERIFY(log.indexOf(rel) < log.indexOf(comp));
    QVERIFY(log.indexOf(comp) < log.indexOf(unsub));
    delete ex.reply;
}

void tst_MqttRequest::refused()
{
    QMqttRequest request(QUrl(QStringLiteral("mqtt://127.0.0.1:%1").arg(BelvoTest::freeLoopbackPort())));
    Exchange ex;
    QVERIFY(ex.run(request));
    QCOMPARE(ex.reply->error(), QMqttReply::ConnectionRefusedError);
    QCOMPARE(ex.reply->errorString(), QStringLiteral("Connection refused"));
    delete ex.reply;
}

void tst_MqttRequest::silentListener()
{
    // Accepts and never speaks: the attempt ends with an error instead of hanging.
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    QMqttRequest request(QUrl(QStringLiteral("mqtt://127.0.0.1:%1").arg(server.serverPort())));
    Exchange ex;
    QElapsedTimer clock;
    clock.start();
    // The wait must be longer than QMqttReply::AnswerTimeout, otherwise run() would give up before
    // the reply reports its own timeout.
    QVERIFY(ex.run(request, 20000));
    QVERIFY(clock.elapsed() >= QMqttReply::AnswerTimeout - 100);
    QCOMPARE(ex.reply->error(), QMqttReply::TimeoutError);
    QCOMPARE(ex.reply->errorString(), QStringLiteral("Socket operation time out"));
    delete ex.reply;
}

void tst_MqttRequest::errorTable_data()
{
    QTest::addColumn<QAbstractSocket::SocketError>("socketError");
    // The code is kept as a plain int, so the rows pin the numeric values of MqttError and
    // renumbering the enum fails here.
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("text");
    QTest::newRow("refused") << QAbstractSocket::ConnectionRefusedError << 1 << "Connection refused";
    QTest::newRow("closed") << QAbstractSocket::RemoteHostClosedError << 2 << "Connection closed";
    // Texts are compared exactly, including the two spaces in this one.
    QTest::newRow("not found") << QAbstractSocket::HostNotFoundError << 3 << "Host  not found";
    // A timeout reported by the socket leaves the reply at 0, no error. The TimeoutError seen in
    // silentListener() comes from the reply's own limit instead.
    QTest::newRow("timeout ignored") << QAbstractSocket::SocketTimeoutError << 0 << "Unknown error";
    // An empty error text reads back as the device's generic one.
    QTest::newRow("network") << QAbstractSocket::NetworkError << 99 << "Unknown error";
    QTest::newRow("ssl") << QAbstractSocket::SslHandshakeFailedError << 5 << "Ssl handshake failed";
    // An error without a row of its own ends up at 99, the same code as NetworkError, but with a
    // text; only the text tells the two apart.
    QTest::newRow("other") << QAbstractSocket::ProxyAuthenticationRequiredError << 99 << "unknown network error";
}

void tst_MqttRequest::errorTable()
{
    QFETCH(QAbstractSocket::SocketError, socketError);
    QFETCH(int, error);
    QFETCH(QString, text);
    QMqttAccessManager manager;
    QSignalSpy managerSpy(&manager, &QMqttAccessManager::finished);
    QMqttReply* reply = manager.exec(QMqttRequest(QUrl(QStringLiteral("mqtt://127.0.0.1:1"))));
    QSignalSpy replySpy(reply, &QMqttReply::finished);
    // Calling the slot by name feeds the reply a chosen socket error without having to provoke it.
    // In the same thread the call is direct, so its effect can be checked on the next line, and it
    // returns false if the slot's name or signature changes. The test never enters the event loop,
    // so later notifications of the real connection attempt do not interfere.
    QVERIFY(QMetaObject::invokeMethod(reply, "_q_socketError", Q_ARG(QAbstractSocket::SocketError, socketError)));
    QCOMPARE(int(reply->error()), error);
    QCOMPARE(reply->errorString(), text);
    QCOMPARE(replySpy.count(), 0);   // the error alone finishes nothing
    // Two ends reported; the manager passes on one.
    QVERIFY(QMetaObject::invokeMethod(reply, "_q_stateChanged",
                                      Q_ARG(QAbstractSocket::SocketState, QAbstractSocket::UnconnectedState)));
    QVERIFY(QMetaObject::invokeMethod(reply, "_q_stateChanged",
                                      Q_ARG(QAbstractSocket::SocketState, QAbstractSocket::UnconnectedState)));
    QCOMPARE(replySpy.count(), 2);
    QCOMPARE(managerSpy.count(), 1);
    QCOMPARE(managerSpy.at(0).at(0).value<QMqttReply*>(), reply);
    delete reply;
}

void tst_MqttRequest::sslConfigurationBySchema_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<bool>("configured");
    QTest::newRow("mqtts") << "mqtts" << true;
    QTest::newRow("mqtt") << "mqtt" << false;
    // QUrl keeps schemes in lower case, so an upper-case spelling arrives as "mqtts".
    QTest::newRow("MQTTS") << "MQTTS" << true;
    QTest::newRow("mqtt+ssl") << "mqtt+ssl" << false;
}

void tst_MqttRequest::sslConfigurationBySchema()
{
    QFETCH(QString, scheme);
    QFETCH(bool, configured);
    QMqttSocket socket;
    // static_cast checks nothing at run time, so this relies on the socket being a QSslSocket for
    // plain mqtt as well.
    auto* ssl = static_cast<QSslSocket*>(socket.socket());
    QSslConfiguration mine = ssl->sslConfiguration();
    mine.setPeerVerifyDepth(7);
    QMqttRequest request(QUrl(scheme + QStringLiteral("://127.0.0.1:1")));
    request.setSslConfiguration(mine);
    request.assign(&socket);
    QMqttAccessManager manager;
    QMqttReply* reply = manager.exec(request);
    // Depth 7 marks the request's configuration. It is looked for right after exec(), so it has to
    // be applied there, before the connection gets anywhere, and only for the exact scheme
    // "mqtts".
    QCOMPARE(ssl->sslConfiguration().peerVerifyDepth() == 7, configured);
    QSignalSpy spy(&manager, &QMqttAccessManager::finished);
    // Lets the attempt reach its end before the reply is deleted.
    QVERIFY(spy.wait(5000));
    delete reply;
}

void tst_MqttRequest::tlsVerified()
{
    Broker broker;
    BrokerOptions options;
    options.tls = true;
    QVERIFY2(broker.start(options), qPrintable(broker.errorString()));
    QVERIFY(broker.publish({"-t", "secure", "-r", "-m", "over-tls"}));
    QMqttSocket socket;
    QMqttRequest request(QUrl(broker.tlsUrl()));
    request.setSslConfiguration(broker.ca().clientConfiguration());
    request.assign(&socket);
    request.setIdleDuration(2000);
    request.setTopics({"secure"});
    Exchange ex;
    QVERIFY(ex.run(request));
    QCOMPARE(ex.reply->error(), QMqttReply::NoError);
    QCOMPARE(ex.reply->readAll(), QByteArray("over-tls"));
    QVERIFY(static_cast<QSslSocket*>(socket.socket())->isEncrypted());
    QVERIFY(broker.waitForLog(QStringLiteral("on port %1.").arg(broker.tlsPort())));
    delete ex.reply;
}

void tst_MqttRequest::tlsUnknownCa()
{
    Broker broker;
    BrokerOptions options;
    options.tls = true;
    QVERIFY2(broker.start(options), qPrintable(broker.errorString()));
    // The client trusts a CA made on the spot, which did not sign the broker's certificate. The
    // broker must not log a client either, since the handshake fails before any MQTT packet is
    // sent.
    BelvoTest::TestCa stranger;
    QVERIFY2(stranger.create(QStringLiteral("Stranger CA")), qPrintable(stranger.errorString()));
    QMqttRequest request(QUrl(broker.tlsUrl()));
    request.setSslConfiguration(stranger.clientConfiguration());
    Exchange ex;
    QVERIFY(ex.run(request));
    QCOMPARE(ex.reply->error(), QMqttReply::SslHandshakeFailedError);
    QCOMPARE(ex.reply->errorString(), QStringLiteral("Ssl handshake failed"));
    QCOMPARE(broker.logCount(QStringLiteral("New client connected")), 0);
    delete ex.reply;
}

void tst_MqttRequest::tlsDefaultPort()
{
    {
        // The probe is closed at the end of the block, which frees the port for the broker. QSKIP
        // leaves the whole test, not just the block.
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost, 8883))
            QSKIP("port 8883 is taken on loopback");
    }
    Broker broker;
    BrokerOptions options;
    options.tls = true;
    options.tlsPort = 8883;
    QVERIFY2(broker.start(options), qPrintable(broker.errorString()));
    QVERIFY(broker.publish({"-t", "d", "-r", "-m", "default-port"}));
    // The URL names no port, so 8883 has to come from the scheme.
    QMqttRequest request(QUrl(QStringLiteral("mqtts://127.0.0.1")));
    request.setSslConfiguration(broker.ca().clientConfiguration());
    request.setIdleDuration(2000);
    request.setTopics({"d"});
    Exchange ex;
    QVERIFY(ex.run(request));
    QCOMPARE(ex.reply->error(), QMqttReply::NoError);
    QCOMPARE(ex.reply->readAll(), QByteArray("default-port"));
    delete ex.reply;
}

void tst_MqttRequest::passwordNotLogged()
{
    Broker broker;
    BrokerOptions options;
    options.users.insert(QStringLiteral("fetcher"), QStringLiteral("pw-9f3k"));
    QVERIFY2(broker.start(options), qPrintable(broker.errorString()));
    BelvoTest::MessageCapture cap;
    // One accepted and one refused login, as each takes its own path to the end. With no topics
    // set the accepted one listens to "#" and ends after 300 ms of silence. Neither the reply's
    // error text nor the captured messages may contain the password.
    for (const char* password : {"pw-9f3k", "bad-pw-7q"}) {
        QUrl url(broker.url());
        url.setUserName(QStringLiteral("fetcher"));
        url.setPassword(QString::fromLatin1(password));
        QMqttRequest request(url);
        request.setIdleDuration(300);
        Exchange ex;
        QVERIFY(ex.run(request));
        QVERIFY(!ex.reply->errorString().contains(QLatin1String(password)));
        delete ex.reply;
    }
    // Shows that the credentials were really sent; without this, the absence of passwords in the
    // messages would prove nothing.
    QVERIFY(broker.waitForLog(QStringLiteral("u'fetcher'")));
    QVERIFY(!cap.contains(QStringLiteral("pw-9f3k")));
    QVERIFY(!cap.contains(QStringLiteral("bad-pw-7q")));
}

BELVO_TEST_MAIN(tst_MqttRequest)
#include "tst_mqttrequest.moc"

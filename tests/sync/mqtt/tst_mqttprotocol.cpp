/*
 * Checks the MQTT packet builders, parsers and blocking reader without a broker. Builders and
 * parsers are compared with hex bytes written out by hand, with each _data slot filling the table
 * for the slot of the same name. The reader tests run over a loopback TCP pair whose far end sends
 * scripted bytes. Builders report errors by throwing a character pointer and the reader by
 * throwing std::ios_base::failure, so two helpers turn these into strings that can be compared.
 */
#include <ios>

#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>

#include "support/MessageCapture.h"
#include "support/TestMain.h"
#include "sync/mqtt/QMqttProtocol.h"
#include "sync/mqtt/QMqttReaderPrivate.h"

using P = QMqttProtocol;

namespace {

// Spaces only group the digits for reading: "80 01" becomes the two bytes 0x80 and 0x01.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Runs f and returns the text it threw as a bare character pointer, or a null string.
template <typename F>
QString thrownText(F f)
{
    // An exception of another type is not caught here and escapes to the caller, so a change of
    // the thrown type shows up as a failure.
    try {
        f();
    } catch (const char* text) {
        return QString::fromLatin1(text);
    }
    return QString();
}

// Runs f and returns the text of the stream failure it threw, or a null string if it returned
// normally. The text goes through failureText because what() of this exception may carry additions
// that differ between standard libraries.
template <typename F>
QString readFailure(F f)
{
    try {
        f();
    } catch (const std::ios_base::failure& e) {
        return QMqttReaderPrivate::failureText(e);
    }
    return QString();
}

// A connected loopback pair: `client` is what the reader reads, `peer` is the scripted side.
struct Pair
{
    QTcpServer server;
    QSslSocket client;
    // Owned by server as its child object, so it is deleted together with it and must not be
    // deleted by a test.
    QTcpSocket* peer = nullptr;

    // Port 0 lets the system pick a free port. The client is an SSL socket but connects with plain
    // connectToHost, so scripted bytes arrive unencrypted. Both waits block without an event loop,
    // and peer is only usable after this has returned true.
    bool open()
    {
        if (!server.listen(QHostAddress::LocalHost, 0))
            return false;
        client.connectToHost(QHostAddress::LocalHost, server.serverPort());
        if (!client.waitForConnected(3000) || !server.waitForNewConnection(3000))
            return false;
        peer = server.nextPendingConnection();
        return peer != nullptr;
    }

    void send(const QByteArray& bytes)
    {
        peer->write(bytes);
        // Pushes the data out without an event loop. It does not mean that the client has seen the
        // bytes, so tests that need them there wait on bytesAvailable() afterwards.
        peer->waitForBytesWritten(1000);
    }
};

} // namespace

class tst_MqttProtocol : public QObject
{
    Q_OBJECT

private slots:
    void remainingLength_data();
    void remainingLength();
    void remainingLengthTooBig();
    void messageVarHeader();
    void stringLimit();
    void packets_data();
    void packets();
    void passwordWithoutUser();
    void parsePublish_data();
    void parsePublish();
    void parseSubAck_data();
    void parseSubAck();
    void parseAcks();
    void readHeader_data();
    void readHeader();
    void readRawDataSizes();
    void readRawDataNotOpen();
    void readRawDataStall();
    void readRawDataFragments();
    void readBodyOverCap();
};

void tst_MqttProtocol::remainingLength_data()
{
    QTest::addColumn<quint64>("length");
    QTest::addColumn<QByteArray>("bytes");
    // The rows sit on both sides of the points where the encoding grows by a byte. Each byte
    // carries seven bits, lowest group first, and its top bit says that another follows: 128 is 80
    // 01, that is 0 + 1 * 128. Four full bytes give 128^4 - 1 = 268435455.
    QTest::newRow("0") << quint64(0) << hex("00");
    QTest::newRow("127") << quint64(127) << hex("7F");
    QTest::newRow("128") << quint64(128) << hex("80 01");
    QTest::newRow("16383") << quint64(16383) << hex("FF 7F");
    QTest::newRow("16384") << quint64(16384) << hex("80 80 01");
    QTest::newRow("268435455") << quint64(268435455) << hex("FF FF FF 7F");
}

void tst_MqttProtocol::remainingLength()
{
    QFETCH(quint64, length);
    QFETCH(QByteArray, bytes);
    const QByteArray header = P::prepareHeader(P::PUBLISH, length, P::AtMostOnce, false, false);
    // 0x30 is packet type 3 in the high four bits with the flag bits clear.
    QCOMPARE(header, QByteArray(1, char(0x30)) + bytes);
}

void tst_MqttProtocol::remainingLengthTooBig()
{
    // One more than four length bytes can express, so the builder has to throw instead of writing
    // a fifth.
    QCOMPARE(thrownText([] { P::prepareHeader(P::PUBLISH, 268435456, P::AtMostOnce, false, false); }),
             QStringLiteral("to big"));
    // The flag bits land where the fixed header keeps them.
    QCOMPARE(P::prepareHeader(P::PUBLISH, 0, P::ExactlyOnce, true, true), hex("3D 00"));
}

void tst_MqttProtocol::messageVarHeader()
{
    const quint16 id = 5;
    // Null and empty strings differ here: a null topic leaves the field out, while an empty one
    // writes a zero length, 00 00, before the id.
    QCOMPARE(P::prepareMessageVarHeader(QString(), &id), hex("00 05"));
    QCOMPARE(P::prepareMessageVarHeader(QStringLiteral(""), &id), hex("00 00 00 05"));
    QCOMPARE(P::prepareMessageVarHeader(QStringLiteral("a"), nullptr), hex("00 01 61"));
    QCOMPARE(P::prepareProtocolString(QString()), QByteArray());
}

void tst_MqttProtocol::stringLimit()
{
    // Two-byte characters: the limit is on the encoded bytes, not the characters.
    const QString fits = QString(32767, QChar(0x00E9)) + QLatin1Char('x');
    // 32767 characters of two bytes plus one of a single byte make 65535, the largest value a
    // 16-bit length prefix can hold. The field is two bytes longer because of that prefix, and one
    // further byte makes the builder throw.
    QCOMPARE(fits.toUtf8().size(), 65535);
    const QByteArray field = P::prepareProtocolString(fits);
    QCOMPARE(field.size(), 65537);
    QCOMPARE(field.left(2), hex("FF FF"));
    QCOMPARE(thrownText([&] { P::prepareProtocolString(fits + QLatin1Char('y')); }), QStringLiteral("to big"));
}

void tst_MqttProtocol::packets_data()
{
    QTest::addColumn<QByteArray>("packet");
    QTest::addColumn<QByteArray>("bytes");
    // The length 0E is 14: six bytes for the protocol name field, one for the level, one for the
    // flags, two for the keep-alive (3C is 60), and four for the id field.
    QTest::newRow("connect ab") << P::prepareConnectPacket("ab", "", "", 4, 60)
                                << hex("10 0E 00 04 4D 51 54 54 04 02 00 3C 00 02 61 62");
    // The flags byte C2 is 80 for the user name, 40 for the password and 02 for a clean session.
    // With the user alone it becomes 82.
    QTest::newRow("connect user password")
        << P::prepareConnectPacket("c", "u", "p", 4, 60)
        << hex("10 13 00 04 4D 51 54 54 04 C2 00 3C 00 01 63 00 01 75 00 01 70");
    QTest::newRow("connect user only") << P::prepareConnectPacket("c", "u", "", 4, 60)
                                       << hex("10 10 00 04 4D 51 54 54 04 82 00 3C 00 01 63 00 01 75");
    QTest::newRow("connect empty id") << P::prepareConnectPacket("", "", "", 4, 60)
                                      << hex("10 0C 00 04 4D 51 54 54 04 02 00 3C 00 00");
    // Each filter is followed by its own QoS byte, so the length is 2 + (2 + 3 + 1) + (2 + 1 + 1)
    // = 12. The unsubscribe packet has no such bytes and comes to 10.
    QTest::newRow("subscribe") << P::prepareSubscribePacket({"a/b", "#"}, {P::ExactlyOnce, P::ExactlyOnce}, 1)
                               << hex("82 0C 00 01 00 03 61 2F 62 02 00 01 23 02");
    QTest::newRow("unsubscribe") << P::prepareUnsubscribePacket({"a/b", "#"}, 2)
                                 << hex("A2 0A 00 02 00 03 61 2F 62 00 01 23");
    QTest::newRow("publish qos0") << P::preparePublishPacket("t", nullptr, P::AtMostOnce, false, false, "xy")
                                  << hex("30 05 00 01 74 78 79");
    const quint16 id = 0x1234;
    // 33 is type 3 with QoS 1 (bit value 2) and retain (1). The id stands between topic and
    // payload, high byte first; the QoS 0 row passes a null id and has no such field.
    QTest::newRow("publish qos1") << P::preparePublishPacket("t", &id, P::AtLeastOnce, false, true, "x")
                                  << hex("33 06 00 01 74 12 34 78");
    QTest::newRow("puback") << P::preparePubAckPacket(7) << hex("40 02 00 07");
    QTest::newRow("pubrec") << P::preparePubRecPacket(7) << hex("50 02 00 07");
    QTest::newRow("pubrel") << P::preparePubRelPacket(7) << hex("62 02 00 07");
    QTest::newRow("pubcomp") << P::preparePubCompPacket(0xFFFF) << hex("70 02 FF FF");
    QTest::newRow("pingreq") << P::preparePingReqPacket() << hex("C0 00");
    QTest::newRow("disconnect") << P::prepareDisconnectPacket() << hex("E0 00");
}

void tst_MqttProtocol::packets()
{
    QFETCH(QByteArray, packet);
    QFETCH(QByteArray, bytes);
    // Comparing spaced hex text makes a mismatch readable in the test output.
    QCOMPARE(packet.toHex(' '), bytes.toHex(' '));
}

void tst_MqttProtocol::passwordWithoutUser()
{
    BelvoTest::MessageCapture cap;
    // MQTT 3.1.1 does not allow a password without a user name. The builder therefore drops it,
    // giving the same bytes as the "connect ab" row, and logs one warning that must not contain
    // the password.
    const QByteArray packet = P::prepareConnectPacket("ab", "", "s3cret-pw", 4, 60);
    QCOMPARE(packet, hex("10 0E 00 04 4D 51 54 54 04 02 00 3C 00 02 61 62"));
    QCOMPARE(cap.texts(QtWarningMsg).size(), 1);
    QVERIFY(!cap.contains("s3cret-pw"));
}

void tst_MqttProtocol::parsePublish_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("withId");
    QTest::addColumn<QString>("topic");
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("payload");
    // An id of -1 marks rows that pass no id pointer; the value is not compared.
    QTest::newRow("qos0") << hex("00 03 61 2F 62 68 69") << false << "a/b" << -1 << QByteArray("hi");
    QTest::newRow("qos1") << hex("00 01 74 00 2A 68 69") << true << "t" << 42 << QByteArray("hi");
    QTest::newRow("empty payload") << hex("00 01 74") << false << "t" << -1 << QByteArray();
    // The declared length of 4 covers 61 00 62 63. The topic text ends at the zero byte, but the
    // payload still starts after all four bytes.
    QTest::newRow("nul in topic") << hex("00 04 61 00 62 63 78 79") << false << "a" << -1 << QByteArray("xy");
    QTest::newRow("utf-8 topic") << hex("00 02 C3 A9 7A") << false << QString(QChar(0xE9)) << -1
                                 << QByteArray("z");
    // The topic claims 9 bytes and only one follows. The parser takes what is there and reports id
    // 0 and an empty payload.
    QTest::newRow("short body") << hex("00 09 61") << true << "a" << 0 << QByteArray();
}

void tst_MqttProtocol::parsePublish()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, withId);
    QFETCH(QString, topic);
    QFETCH(int, id);
    QFETCH(QByteArray, payload);
    QString gotTopic;
    // Starts at a value no row expects, so an id the parser left untouched would be noticed, also
    // where 0 is expected.
    quint16 gotId = 0xFFFF;
    const QByteArray got = P::parsePublishPayload(body, gotTopic, withId ? &gotId : nullptr);
    QCOMPARE(gotTopic, topic);
    QCOMPARE(got, payload);
    if (withId)
        QCOMPARE(int(gotId), id);
}

void tst_MqttProtocol::parseSubAck_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("codes");
    QTest::newRow("no codes") << hex("00 01") << 1 << QByteArray();
    QTest::newRow("three") << hex("01 02 02 80 00") << 0x0102 << hex("02 80 00");
    // One byte is too short for an id, which then reads as 0 with no return codes.
    QTest::newRow("short") << hex("05") << 0 << QByteArray();
}

void tst_MqttProtocol::parseSubAck()
{
    QFETCH(QByteArray, body);
    QFETCH(int, id);
    QFETCH(QByteArray, codes);
    quint16 gotId = 0xFFFF;
    const QVector<P::SubAckRetCode> got = P::parseSubAckPayload(body, &gotId);
    QCOMPARE(int(gotId), id);
    QByteArray gotCodes;
    // Turned back into raw bytes so that codes such as 0x80 are compared exactly as they were on
    // the wire.
    for (P::SubAckRetCode c : got)
        gotCodes.append(char(c));
    QCOMPARE(gotCodes, codes);
}

void tst_MqttProtocol::parseAcks()
{
    P::ConnAckFlags flags = P::NoConnAckFlags;
    // The first byte holds the flags and the second the return code. An empty body does not throw
    // and gives code 0.
    QCOMPARE(int(P::parseConnAckPayload(hex("01 05"), &flags)), 5);
    QCOMPARE(int(flags), 1);
    QCOMPARE(int(P::parseConnAckPayload(QByteArray(), &flags)), 0);
    quint16 id = 0;
    P::parsePubAckRecRelCommUnsubAckPayload(hex("AB CD"), &id);
    QCOMPARE(int(id), 0xABCD);
}

void tst_MqttProtocol::readHeader_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("type");
    QTest::addColumn<quint64>("remaining");
    QTest::addColumn<int>("qos");
    QTest::addColumn<bool>("dup");
    QTest::addColumn<bool>("retain");
    QTest::addColumn<QByteArray>("rest");
    QTest::newRow("connack") << hex("20 02 00 00") << int(P::CONNACK) << quint64(2) << 0 << false << false
                             << hex("00 00");
    // 3B is type 3 with dup (8), QoS 1 (2) and retain (1); 80 01 decodes to 128. The AA behind the
    // header must stay in the socket.
    QTest::newRow("publish flags") << hex("3B 80 01 AA") << int(P::PUBLISH) << quint64(128) << 1 << true << true
                                   << hex("AA");
    // The reader stops after four length bytes even though the last one announces another, so 01
    // is left unread.
    QTest::newRow("fourth byte bit 7") << hex("30 FF FF FF FF 01") << int(P::PUBLISH) << quint64(268435455) << 0
                                       << false << false << hex("01");
    QTest::newRow("pingresp") << hex("D0 00 E0") << int(P::PINGRESP) << quint64(0) << 0 << false << false
                              << hex("E0");
}

void tst_MqttProtocol::readHeader()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, type);
    QFETCH(quint64, remaining);
    QFETCH(int, qos);
    QFETCH(bool, dup);
    QFETCH(bool, retain);
    QFETCH(QByteArray, rest);
    Pair pair;
    QVERIFY(pair.open());
    pair.send(bytes);
    // Waits until everything has arrived, so that the final readAll() shows exactly which bytes
    // the header read left behind.
    QTRY_COMPARE(pair.client.bytesAvailable(), qint64(bytes.size()));
    QMqttReaderPrivate reader(&pair.client);
    quint64 gotRemaining = 0;
    P::QoS gotQos = P::AtMostOnce;
    bool gotDup = false;
    bool gotRetain = false;
    QCOMPARE(int(reader.readHeader(&gotRemaining, &gotQos, &gotDup, &gotRetain)), type);
    QCOMPARE(gotRemaining, remaining);
    QCOMPARE(int(gotQos), qos);
    QCOMPARE(gotDup, dup);
    QCOMPARE(gotRetain, retain);
    QCOMPARE(pair.client.readAll(), rest);
}

void tst_MqttProtocol::readRawDataSizes()
{
    QMqttReaderPrivate none(nullptr);
    char byte = 0;
    none.readRawData(&byte, 0, 0);   // returns before it looks at the (missing) socket
    // The length is rejected before the socket is used, since this reader has none.
    QCOMPARE(readFailure([&] { none.readRawData(&byte, -1, 0); }), QStringLiteral("invalid length"));
}

void tst_MqttProtocol::readRawDataNotOpen()
{
    QSslSocket socket;
    QMqttReaderPrivate reader(&socket);
    char buffer[4];
    // A socket that was never connected fails with nothing read, and with a different text from a
    // wait that runs out.
    QCOMPARE(readFailure([&] { reader.readRawData(buffer, 4, 0); }),
             QStringLiteral("unexpected close on while, readed 0 of 4"));
}

void tst_MqttProtocol::readRawDataStall()
{
    Pair pair;
    QVERIFY(pair.open());
    pair.send(hex("01 02"));
    QTRY_COMPARE(pair.client.bytesAvailable(), qint64(2));
    QMqttReaderPrivate reader(&pair.client);
    char buffer[4];
    QElapsedTimer clock;
    clock.start();
    // The two bytes that did arrive are counted in the message.
    QCOMPARE(readFailure([&] { reader.readRawData(buffer, 4, 0); }),
             QStringLiteral("close or at end on wait, readed 2 of 4"));
    // 8 + 16 + ... + 256 ms of fruitless waits.
    QVERIFY2(clock.elapsed() >= 480, qPrintable(QString::number(clock.elapsed())));
    // The waits add up to 504 ms, so the lower bound of 480 leaves a little room for timer
    // inaccuracy, and this one makes sure the reader gives up.
    QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
}

void tst_MqttProtocol::readRawDataFragments()
{
    Pair pair;
    QVERIFY(pair.open());
    pair.send(hex("01 02"));
    QTRY_COMPARE(pair.client.bytesAvailable(), qint64(2));
    // The rest is written by a timer, which only runs because the read lets events through.
    QTimer::singleShot(60, pair.peer, [&] { pair.peer->write(hex("03 04")); });
    QMqttReaderPrivate reader(&pair.client);
    char buffer[4] = {};
    // The bytes already received have to be kept and the late ones placed behind them, at offset
    // 2.
    reader.readRawData(buffer, 4, 5);
    QCOMPARE(QByteArray(buffer, 4), hex("01 02 03 04"));
}

void tst_MqttProtocol::readBodyOverCap()
{
    Pair pair;
    QVERIFY(pair.open());
    QMqttReaderPrivate reader(&pair.client);
    QVERIFY(QMqttReaderPrivate::maxBodySize() >= 1000);
    // Nothing has been sent, so the error must come from the announced length alone. Only the
    // first 17 characters are compared because the text goes on after them.
    QCOMPARE(readFailure([&] { reader.readBody(QMqttReaderPrivate::maxBodySize() + 1, 0); }).left(17),
             QStringLiteral("remaining length "));
    // send() waits at most a second and may return with part of the data still queued in the peer,
    // so the body may have to be put together from several reads.
    pair.send(QByteArray(3000000, 'z'));
    const QByteArray body = reader.readBody(3000000, 0);
    QCOMPARE(body.size(), 3000000);
    // Together with the size check this shows that every byte was filled from the stream.
    QCOMPARE(body.count('z'), 3000000);
}

BELVO_TEST_MAIN(tst_MqttProtocol)
#include "tst_mqttprotocol.moc"

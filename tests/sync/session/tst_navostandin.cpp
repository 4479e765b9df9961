/*
 * Runs NavoStandIn against plain TCP sockets on the loopback address and checks how it judges what
 * a client sends. One table takes each script through a single connection: the bytes go out, the
 * verdict is awaited, then the answer and the recorded input are compared. A longer test queues
 * five scripts for five connections made one after another, so its counts depend on that order.
 * The last table feeds malformed scripts to the parser alone, without a server.
 */
#include "support/NavoStandIn.h"
#include "support/TestMain.h"

#include <QCryptographicHash>
#include <QTcpSocket>

#include <stdexcept>

using BelvoTest::NavoStandIn;

// The scripted server is the judge of every byte the session tests send, so its own
// matching must be right: masks, the digest rule, silence and the close expectations.
class TestNavoStandIn : public QObject
{
    Q_OBJECT

    static QByteArray header(quint32 seq, quint32 type, quint32 attr)
    {
        // Four fixed bytes, then each number with its lowest byte first, whatever the host's byte
        // order: header(7, 1, 2) gives 4E564F33 07000000 01000000 02000000, grouped as in the
        // scripts below.
        QByteArray bytes = QByteArray::fromHex("4E564F33");
        for (quint32 v : {seq, type, attr})
            for (int i = 0; i < 4; ++i)
                bytes.append(char((v >> (8 * i)) & 0xff));
        return bytes;
    }

private Q_SLOTS:
    void matching_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<bool>("passes");
        QTest::addColumn<QByteArray>("answer");

        const QByteArray init = header(7, 1, 2) + QByteArray::fromHex("01000000");
        // The digest covers the password as Latin-1 (the umlaut is the single byte E4) and then
        // the 16 header bytes, but not the 01000000 sent after the header. The 10000000 in front
        // is the length 16, lowest byte first.
        QCryptographicHash md5(QCryptographicHash::Md5);
        md5.addData(QByteArray("p\xe4ss"));
        md5.addData(header(7, 1, 2));
        const QByteArray digest = QByteArray::fromHex("10000000") + md5.result();

        QTest::newRow("exact") << "expect 4E564F33 07000000 01000000 02000000 01000000\nsend 0A0B"
                               << init << true << QByteArray::fromHex("0A0B");
        QTest::newRow("masked seq") << "expect 4E564F33 ???????? 01000000 02000000 01000000\nsend 0C"
                                    << init << true << QByteArray::fromHex("0C");
        QTest::newRow("wrong attr") << "expect 4E564F33 ???????? 01000000 01000000 01000000\nsend 0C"
                                    << init << false << QByteArray();
        QTest::newRow("digest") << QStringLiteral("expect 4E564F33 ???????? 01000000 02000000\n"
                                                  "expect 01000000\ndigest p\u00e4ss\nsend 0D")
                                << init + digest << true << QByteArray::fromHex("0D");
        QTest::newRow("digest of another password")
            << "expect 4E564F33 ???????? 01000000 02000000\nexpect 01000000\ndigest pass\nsend 0D"
            << init + digest << false << QByteArray();
        QTest::newRow("blob of any content") << "expect 0A\nblob\nexpect 0B\nsend 0C"
                                             << QByteArray::fromHex("0A 03000000 616263 0B") << true
                                             << QByteArray::fromHex("0C");
        // 01001000 is the length 1048577, one more than 1 MiB. No content follows it, so the
        // script has to fail on the number alone.
        QTest::newRow("blob over the cap") << "blob\nsend 0C" << QByteArray::fromHex("01001000") << false
                                           << QByteArray();
        QTest::newRow("silence broken") << "silence 300\nsend 0E" << QByteArray("x") << false << QByteArray();
        QTest::newRow("stall then send") << "stall 50\nsend 0F" << QByteArray() << true << QByteArray::fromHex("0F");
    }

    void matching()
    {
        QFETCH(QString, script);
        QFETCH(QByteArray, sent);
        QFETCH(bool, passes);
        QFETCH(QByteArray, answer);

        NavoStandIn standIn;
        standIn.addScript(script);
        QVERIFY(standIn.listen());
        QTcpSocket socket;
        socket.connectToHost(QHostAddress(QStringLiteral("127.0.0.1")), standIn.port());
        QVERIFY(socket.waitForConnected(5000));
        if (!sent.isEmpty())
            socket.write(sent);
        // Waiting for the verdict first means the script is done with the input before the answer
        // and the recording are compared. A failing row must give false here and also leave an
        // entry in failures().
        QCOMPARE(standIn.waitFinished(1), passes);
        QCOMPARE(standIn.failures().isEmpty(), passes);
        if (passes) {
            QTRY_COMPARE(socket.bytesAvailable(), qint64(answer.size()));
            QCOMPARE(socket.readAll(), answer);
        }
        // Holds for the failing rows too: the bytes stay on record even when the script rejects
        // them.
        QCOMPARE(standIn.received(0), sent);
    }

    void closeSteps()
    {
        NavoStandIn standIn;
        // Each connection takes the next script in the order of these calls. Moving one would pair
        // the sockets below with the wrong steps.
        standIn.addScript("send 01\nclose");
        standIn.addScript("expect-close");
        standIn.addScript("expect 02");
        standIn.addScript("drain");
        standIn.addScript("expect-close");
        QVERIFY(standIn.listen());
        QTcpSocket first;
        first.connectToHost(QHostAddress(QStringLiteral("127.0.0.1")), standIn.port());
        QVERIFY(first.waitForConnected(5000));
        QTRY_COMPARE(first.state(), QAbstractSocket::UnconnectedState);
        QTcpSocket second;
        second.connectToHost(QHostAddress(QStringLiteral("127.0.0.1")), standIn.port());
        QVERIFY(second.waitForConnected(5000));
        second.disconnectFromHost();
        QVERIFY(standIn.waitFinished(2));
        // A close while the script still expects bytes is a failure.
        QTcpSocket third;
        third.connectToHost(QHostAddress(QStringLiteral("127.0.0.1")), standIn.port());
        QVERIFY(third.waitForConnected(5000));
        third.disconnectFromHost();
        QTRY_COMPARE(standIn.failures().size(), 1);
        QVERIFY(standIn.failures().constFirst().contains(QStringLiteral("closed by the client")));
        // Left-over bytes fail an expected close, not a drain.
        for (int i = 0; i < 2; ++i) {
            QTcpSocket socket;
            socket.connectToHost(QHostAddress(QStringLiteral("127.0.0.1")), standIn.port());
            QVERIFY(socket.waitForConnected(5000));
            socket.write("zz");
            QVERIFY(socket.waitForBytesWritten(5000));
            QTest::qWait(100);
            socket.disconnectFromHost();
            // Before the loop two scripts have finished and one has failed. The drain makes the
            // sum 3 + 1 = 4, the last expect-close 3 + 2 = 5. Waiting for the sum settles one
            // connection before the next opens.
            QTRY_COMPARE(standIn.finishedScripts() + standIn.failures().size(), 4 + i);
        }
        QCOMPARE(standIn.finishedScripts(), 3);
        QCOMPARE(standIn.failures().size(), 2);
        QVERIFY(standIn.failures().at(1).contains(QStringLiteral("bytes before close")));
        QCOMPARE(standIn.connectionCount(), 5);
    }

    void badScripts_data()
    {
        QTest::addColumn<QString>("script");
        QTest::newRow("odd digits") << "expect 4E5";
        QTest::newRow("not hex") << "send ZZ";
        QTest::newRow("unknown word") << "wait 10";
        QTest::newRow("bad duration") << "stall soon";
    }

    void badScripts()
    {
        QFETCH(QString, script);
        // Calling the static parse() directly tests the refusal by itself; an exception of another
        // type fails the row as well.
        QVERIFY_EXCEPTION_THROWN(NavoStandIn::parse(script), std::invalid_argument);
    }
};

BELVO_TEST_MAIN(TestNavoStandIn)
#include "tst_navostandin.moc"

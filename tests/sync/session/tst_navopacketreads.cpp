/*
 * Builds packets with the stream writer and feeds them to BelvoFuzz::readNavoPackets, which
 * returns how many it read or fails with a read error. packet() puts a header and a payload
 * written by a callback into a byte array; readError() runs the reader over such bytes and yields
 * the error text, empty on success. One test takes whole, doubled and truncated packets of many
 * types. The other takes streams that stop early at a bad signature or an unhandled type, which
 * ends the reading without an error.
 */
#include "fuzz/NavoPacketReads.h"
#include "sync/session/LNavoStreamWrapper.h"
#include "sync/variables/Variable.h"
#include "support/MessageCapture.h"
#include "support/ReadError.h"
#include "support/TestMain.h"

#include <QBuffer>
#include <QUuid>

#include <functional>

using namespace Vesk::Orvel::Synchronizer;

using Payload = std::function<void(LNavoStreamWrapper&)>;
Q_DECLARE_METATYPE(Payload)

namespace {

// A new writer is used for each packet, so the numbering starts afresh and packets joined later do
// not count on from one another. The payload callback runs after the header on the same writer and
// must write the fields in the order the reader takes them.
QByteArray packet(LNavoPacketType::Enum type, quint32 attr, const Payload& payload)
{
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    LNavoStreamWrapper writer;
    writer.setDevice(&out);
    writer.writeHeader(writer.nextHeader(type, attr));
    payload(writer);
    return bytes;
}

Variable mixed(uint id, int kind)
{
    Value value;
    switch (kind % 4) {
    case 0: value.SetInt(-7); break;
    case 1: value.SetString(QStringLiteral("ÿ text")); break;
    // The struct is built before value is changed, so it holds two default values.
    case 2: value.SetStruct({Value(), value}); break;
    default: value.SetDateTime(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 250))); break;
    }
    return Variable(id, value);
}

// bytes is taken by value because QBuffer wants an array it may modify. The count is assigned only
// when the reader returns, so after a read error it keeps its earlier value.
QString readError(QByteArray bytes, int* packets)
{
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    return BelvoTest::readErrorOf([&] { *packets = BelvoFuzz::readNavoPackets(in); });
}

} // namespace

// Every packet the two sides exchange, read back field by field: a whole packet is consumed to
// its last byte, and a stream that stops anywhere inside it ends in the read error.
class TestNavoPacketReads : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void packets_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray items = R"({"items":[{"address":{"id":5,"cls":3,"tag":"a"},"action":4},null]})";

        // With attr 3 a hash follows the version, and a 16-byte digest comes last.
        QTest::newRow("INIT_REQ with hash and digest") << packet(LNavoPacketType::INIT_REQ, 3, [](LNavoStreamWrapper& w) {
            w.writeData<unsigned int>(1);
            w.writeData<unsigned int>(0xCAFEu);
            w.writeBlobData(QByteArray(16, '\x5A'));
        });
        QTest::newRow("INIT_RSP with archive") << packet(LNavoPacketType::INIT_RSP, 1, [](LNavoStreamWrapper& w) {
            w.writeData<unsigned int>(0);
            w.writeData<unsigned int>(42);
            w.writeBlobData(QByteArray(300, 'z'));
        });
        QTest::newRow("INIT_RSP refused") << packet(LNavoPacketType::INIT_RSP, 1, [](LNavoStreamWrapper& w) {
            w.writeData<unsigned int>(3);   // no hash and no archive follow a refusal
        });
        QTest::newRow("COMMAND_REQ") << packet(LNavoPacketType::COMMAND_REQ, 0, [](LNavoStreamWrapper& w) {
            w.writeData<unsigned int>(2);
            w.writeVariable(mixed(0x0501, 0), true, false);
            w.writeVariable(mixed(0x0502, 1), true, true);
        });
        QTest::newRow("STATE_IND") << packet(LNavoPacketType::STATE_IND, 0, [](LNavoStreamWrapper& w) {
            w.writeData<unsigned int>(4);
            // Kinds 0 to 3 give an int, a string, a struct and a date-time, so this one packet
            // covers the four branches of mixed().
            for (int i = 0; i < 4; ++i)
                w.writeVariable(mixed(uint(0x100 + i), i), false, false);
        });
        QTest::newRow("COMMAND_RSP") << packet(LNavoPacketType::COMMAND_RSP, 0, [](LNavoStreamWrapper& w) {
            w.writeData<unsigned int>(0x0501);
            w.writeData<int>(-1);
        });
        QTest::newRow("UPLOAD_REQ named") << packet(LNavoPacketType::UPLOAD_REQ, 3, [](LNavoStreamWrapper& w) {
            w.writeCString("fw.bin");
            // The second field matches the size of the data that follows: 3 for abc here, 1 for x
            // in the unnamed row.
            for (unsigned int field : {0u, 3u, 1u, 0u})
                w.writeData<unsigned int>(field);
            w.writeBlobData("abc");
        });
        QTest::newRow("UPLOAD_REQ unnamed") << packet(LNavoPacketType::UPLOAD_REQ, 2, [](LNavoStreamWrapper& w) {
            for (unsigned int field : {0u, 1u, 1u, 0u})
                w.writeData<unsigned int>(field);
            w.writeBlobData("x");
        });
        QTest::newRow("UPLOAD_RSP") << packet(LNavoPacketType::UPLOAD_RSP, 0, [](LNavoStreamWrapper& w) {
            w.writeData<unsigned int>(1);
            w.writeData<unsigned int>(2);
        });
        QTest::newRow("ENTITY_REQ") << packet(LNavoPacketType::ENTITY_REQ, 0, [](LNavoStreamWrapper& w) {
            w.writeData<unsigned int>(LNavoEntityType::Enginery);
            w.writeData<unsigned int>(1);
            w.writeData<int>(17);
            w.writeUuid(QUuid(QStringLiteral("{00112233-4455-6677-8899-aabbccddeeff}")));
        });
        QTest::newRow("ENTITY_RSP") << packet(LNavoPacketType::ENTITY_RSP, 0, [](LNavoStreamWrapper& w) {
            w.writeData<unsigned int>(0);
            w.writeData<unsigned int>(2);
            // The second entry has an empty name, so the packet ends with a string of length zero.
            for (const char* name : {"one", ""}) {
                w.writeData<unsigned int>(7);
                w.writeData<unsigned int>(8);
                w.writeString(QString::fromLatin1(name));
            }
        });
        QTest::newRow("ROZODU_SYN") << packet(LNavoPacketType::ROZODU_SYN, 0, [&](LNavoStreamWrapper& w) {
            w.writeBlobData(items);
        });
        QTest::newRow("ROZODU_ACK") << packet(LNavoPacketType::ROZODU_ACK, 0, [](LNavoStreamWrapper& w) {
            w.writeData<int>(0);
            w.writeBlobData(R"({"items":[{"address":{"id":5,"cls":3},"error":{"code":2,"message":"no"}}]})");
        });
        QTest::newRow("ROZODU_ACK failed") << packet(LNavoPacketType::ROZODU_ACK, 0, [](LNavoStreamWrapper& w) {
            w.writeData<int>(-1);   // a negative result ends the packet
        });
        QTest::newRow("ROZODU_ITEM not JSON") << packet(LNavoPacketType::ROZODU_ITEM, 0, [](LNavoStreamWrapper& w) {
            // The blob carries its own length, so text that does not parse is still consumed whole
            // and the packet counts as read.
            w.writeBlobData("{not json");
        });
        QTest::newRow("SUBSCRIBE_REQ") << packet(LNavoPacketType::SUBSCRIBE_REQ, 0, [](LNavoStreamWrapper& w) {
            w.writeStringList({QStringLiteral("Project/5/#"), QString()});
        });
        QTest::newRow("SUBSCRIBE_RSP") << packet(LNavoPacketType::SUBSCRIBE_RSP, 0, [](LNavoStreamWrapper&) {});
        QTest::newRow("UNSUBSCRIBE_REQ") << packet(LNavoPacketType::UNSUBSCRIBE_REQ, 0, [](LNavoStreamWrapper& w) {
            w.writeStringList({QStringLiteral("a/+/b")});
        });
        QTest::newRow("DIR_BROKER_MSG") << packet(LNavoPacketType::DIR_BROKER_MSG, 0, [](LNavoStreamWrapper& w) {
            w.writeString(QStringLiteral("Project/5/Local"));
            // The size is given because the data starts with a zero byte, at which a plain C
            // string would end.
            w.writeBlobData(QByteArray("\x00\x01\x02", 3));
        });
        QTest::newRow("CVP_HASH_IND") << packet(LNavoPacketType::CVP_HASH_IND, 0, [](LNavoStreamWrapper& w) {
            w.writeBlobData("4294967295");
        });
    }

    void packets()
    {
        QFETCH(QByteArray, bytes);
        BelvoTest::MessageCapture cap(false);

        int packets = -1;
        QCOMPARE(readError(bytes, &packets), QString());
        QCOMPARE(packets, 1);
        QCOMPARE(readError(bytes + bytes, &packets), QString());   // ends exactly where the next one starts
        QCOMPARE(packets, 2);

        // Cuts the packet at each length short of the whole. A bare 16-byte header such as
        // SUBSCRIBE_RSP is tried at 1 to 15 bytes. Length 0 is left out, since a stream that ends
        // between packets is no error.
        for (int length = 1; length < bytes.size(); ++length) {
            const QString error = readError(bytes.left(length), &packets);
            QVERIFY2(error.startsWith(QLatin1String("close or at end on wait, readed ")),
                     qPrintable(QStringLiteral("%1 bytes: \"%2\"").arg(length).arg(error)));
        }
    }

    void signatureAndTypeStopTheStream_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("packets");
        QTest::addColumn<bool>("badSignature");

        const QByteArray good = packet(LNavoPacketType::SUBSCRIBE_RSP, 0, [](LNavoStreamWrapper&) {});
        QByteArray wrongSig = good;
        // Changes the last signature byte from 0x33 to 0x34. Read as little-endian, the number
        // grows by 16777216, from 860837454 to 877614670, the value in the expected message.
        wrongSig[3] = '4';
        QTest::newRow("bad signature first") << wrongSig + good << 0 << true;
        QTest::newRow("bad signature second") << good + wrongSig + good << 1 << true;
        // The good packet counts and the next one stops the reader at its type, so the result is 1
        // with no signature message.
        QTest::newRow("SYSCOMMAND has no payload") << good + packet(LNavoPacketType::SYSCOMMAND, 0, [](LNavoStreamWrapper& w) {
            w.writeData<unsigned int>(0);
        }) << 1 << false;
        QTest::newRow("unknown type") << packet(LNavoPacketType::Enum(9999), 0, [](LNavoStreamWrapper&) {}) + good << 0 << false;
    }

    void signatureAndTypeStopTheStream()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, packets);
        QFETCH(bool, badSignature);
        BelvoTest::MessageCapture cap(false);

        int read = -1;
        QCOMPARE(readError(bytes, &read), QString());
        QCOMPARE(read, packets);
        // The comparison works both ways: the message must appear for a bad signature and be
        // absent when the type stopped the stream.
        QCOMPARE(cap.contains(QStringLiteral("NAVO3: bad signature 877614670 required 860837454")), badSignature);
    }
};

BELVO_TEST_MAIN(TestNavoPacketReads)
#include "tst_navopacketreads.moc"

/*
 * Pins down the byte format that LNavoStreamWrapper writes and reads, using in-memory devices
 * instead of sockets. The main table pairs a write step, the exact bytes and a read step, so both
 * directions are checked against the same hex text and not merely against each other. Further
 * tests cover how fields are cut into device writes, the sequence counter, the refusal of
 * oversized lengths and the errors on missing bytes. The trace functions are checked at the end
 * through the log messages they produce, which a MessageCapture must be collecting before they are
 * called.
 */
#include "app/settings/CoreOptions.h"
#include "sync/session/LNavoStreamWrapper.h"
#include "sync/variables/NavoTimeFrame.h"
#include "sync/session/NavoTrace.h"
#include "sync/variables/Variable.h"
#include "support/MessageCapture.h"
#include "support/ReadError.h"
#include "support/TestMain.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QUuid>

#include <functional>

using namespace Vesk::Orvel::Synchronizer;
using BelvoTest::readErrorOf;

// One step on a wrapper: writing a field, or reading one back and checking it.
using Step = std::function<void(LNavoStreamWrapper&)>;
using Writer = Step;
using Reader = Step;
// Lets the step functions travel through QTest::addColumn and QFETCH, which store values as meta
// types. Writer and Reader are aliases of the same std::function type, so one declaration serves
// both, and a second would not compile.
Q_DECLARE_METATYPE(Step)

namespace {

// Counts the device writes, so a test can see how a packet is cut into writes.
class RecordingDevice : public QIODevice
{
public:
    // Opened at construction, because QIODevice refuses writes on a device that is not open.
    RecordingDevice() { open(QIODevice::WriteOnly); }
    QList<QByteArray> writes;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override
    {
        // Takes a deep copy, since the caller's buffer need not outlive the call. Reporting the
        // full length leaves no remainder to send again, so each list entry stands for one write
        // made by the wrapper.
        writes.append(QByteArray(data, int(length)));
        return length;
    }
};

QDateTime sample()
{
    // Every part differs from zero, so a dropped field would show. As a frame it is 7F E807 03 05
    // 0E 07 09 FA00: a mask of seven bits, the year 2024 as 07E8 with its low byte first, month,
    // day, 14:07:09 and 250 ms in two bytes.
    return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 250), Qt::LocalTime);
}

Value intValue(int number)
{
    Value value;
    value.SetInt(number);
    return value;
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills the table for the slot of
// the same name, which then runs once for each row.
class TestNavoStream : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void encodings_data()
    {
        QTest::addColumn<Writer>("write");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Reader>("read");
        QTest::addColumn<int>("consumed");   // -1: all of the bytes

        // An empty function marks rows that are only read, for input the wrapper has to accept
        // although no write step here produces it.
        const Writer noWrite;
        // The length 4 counts the closing NUL, which writeCString sends and writeString does not.
        // readString gives the same text for both forms.
        QTest::newRow("C string")
            << Writer([](LNavoStreamWrapper& w) { w.writeCString("abc"); })
            << QByteArray::fromHex("0400000061626300")
            << Reader([](LNavoStreamWrapper& w) { QCOMPARE(w.readString(), QStringLiteral("abc")); }) << -1;
        QTest::newRow("string")
            << Writer([](LNavoStreamWrapper& w) { w.writeString(QStringLiteral("abc")); })
            << QByteArray::fromHex("03000000616263")
            << Reader([](LNavoStreamWrapper& w) { QCOMPARE(w.readString(), QStringLiteral("abc")); }) << -1;
        QTest::newRow("string utf-8")
            << Writer([](LNavoStreamWrapper& w) { w.writeString(QString::fromUtf8("\xC3\xA4")); })
            << QByteArray::fromHex("02000000C3A4")
            << Reader([](LNavoStreamWrapper& w) { QCOMPARE(w.readString(), QString::fromUtf8("\xC3\xA4")); })
            << -1;
        QTest::newRow("empty string")
            << Writer([](LNavoStreamWrapper& w) { w.writeString(QString()); }) << QByteArray::fromHex("00000000")
            << Reader([](LNavoStreamWrapper& w) { QCOMPARE(w.readString(), QString()); }) << -1;
        QTest::newRow("string list")
            << Writer([](LNavoStreamWrapper& w) { w.writeStringList({QStringLiteral("a")}); })
            << QByteArray::fromHex("010000000100000061")
            << Reader([](LNavoStreamWrapper& w) { QCOMPARE(w.readStringList(), QStringList{"a"}); }) << -1;
        // The text ends at the NUL, yet all 7 bytes must be consumed. Stopping at the NUL would
        // leave the 62 to be taken for the start of the next field.
        QTest::newRow("NUL inside a string")
            << noWrite << QByteArray::fromHex("03000000610062")
            << Reader([](LNavoStreamWrapper& w) { QCOMPARE(w.readString(), QStringLiteral("a")); }) << -1;
        QTest::newRow("blob")
            << Writer([](LNavoStreamWrapper& w) { w.writeBlobData(QByteArray::fromHex("ABCD")); })
            << QByteArray::fromHex("02000000ABCD")
            << Reader([](LNavoStreamWrapper& w) { QCOMPARE(w.readBlobData(0), QByteArray::fromHex("ABCD")); })
            << -1;
        QTest::newRow("raw data")
            << Writer([](LNavoStreamWrapper& w) { w.writeRawData("xy"); }) << QByteArray("xy")
            << Reader([](LNavoStreamWrapper& w) {
                   char bytes[2];
                   w.readRawData(bytes, 2, 0);
                   QCOMPARE(QByteArray(bytes, 2), QByteArray("xy"));
               })
            << -1;
        QTest::newRow("int -2")
            << Writer([](LNavoStreamWrapper& w) { w.writeData<int>(-2); }) << QByteArray::fromHex("FEFFFFFF")
            << Reader([](LNavoStreamWrapper& w) { QCOMPARE(w.readData<int>(), -2); }) << -1;
        QTest::newRow("u32")
            << Writer([](LNavoStreamWrapper& w) { w.writeData<unsigned int>(0x01020304u); })
            << QByteArray::fromHex("04030201")
            << Reader([](LNavoStreamWrapper& w) { QCOMPARE(w.readData<unsigned int>(), 0x01020304u); }) << -1;

        // Builds a row from a value and its bytes. The steps capture the value by copy because
        // they run after this data function has returned and its locals are gone. The stream's
        // byte order is set by hand, as QDataStream starts out big-endian.
        auto valueRow = [](const char* name, const Value& value, const char* hex) {
            QTest::newRow(name) << Writer([value](LNavoStreamWrapper& w) {
                QBuffer buffer;
                buffer.open(QIODevice::WriteOnly);
                QDataStream stream(&buffer);
                stream.setByteOrder(QDataStream::LittleEndian);
                value.write(stream);
                w.writeRawData(buffer.data());
            }) << QByteArray::fromHex(hex)
                                << Reader([value](LNavoStreamWrapper& w) {
                                       const Value read = w.readValue();
                                       QCOMPARE(read.GetType(), value.GetType() > 7 ? Value::Untyped : value.GetType());
                                       // Two untyped values are compared by type alone; the others
                                       // must also be equal in content.
                                       if (value.GetType() != Value::Untyped && value.GetType() <= 7)
                                           QVERIFY(read == value);
                                   })
                                << -1;
        };
        Value boolTrue;
        boolTrue.SetBool(true);
        valueRow("bool true", boolTrue, "0201");
        valueRow("untyped", Value(), "00");
        valueRow("int 1", intValue(1), "0101000000");
        Value number;
        number.SetDouble(1.5);
        valueRow("double 1.5", number, "03000000000000F83F");
        Value text;
        text.SetString(QStringLiteral("abc"));
        valueRow("string value", text, "0403000000616263");
        Value one;
        one.SetStruct({intValue(1)});
        valueRow("struct of 1", one, "06010000000101000000");
        Value two;
        two.SetStruct({intValue(1), intValue(2)});
        // Type 06, the count 2, then each member as a complete value with its own type byte: 01
        // 01000000 and 01 02000000.
        valueRow("struct of 1 and 2", two, "060200000001010000000102000000");
        Value when;
        when.SetDateTime(sample());
        valueRow("date-time value", when, "077FE80703050E0709FA00");

        // An unknown type is written as its type byte with no content, and read back as untyped.
        // The spare AA shows that the reader takes nothing after the 09: 4 bytes of id, 1 of
        // attributes and 1 of type make the 6 consumed.
        QTest::newRow("type byte 9 consumes nothing")
            << Writer([](LNavoStreamWrapper& w) {
                   Value odd;
                   odd.SetType(Value::Type(9));
                   Variable carrier(0x0501, odd);
                   w.writeVariable(carrier, false, false);
               })
            << QByteArray::fromHex("010500000109AA")
            << Reader([](LNavoStreamWrapper& w) {
                   const Variable read = w.readVariable();
                   QCOMPARE(read.getVal().GetType(), Value::Untyped);
                   QCOMPARE(read.getAttributes(), quint8(VariableFlag::isValid));
               })
            << 6;

        QTest::newRow("time frame")
            << Writer([](LNavoStreamWrapper& w) { w.writeRawData(NavoTimeFrame::toByteArray(sample())); })
            << QByteArray::fromHex("7FE80703050E0709FA00")
            << Reader([](LNavoStreamWrapper& w) { QCOMPARE(w.readDateTime(), sample()); }) << -1;
        // The mask says which parts follow: 07 announces year, month and day, so 5 bytes make the
        // whole frame and the time falls back to 00:00. The next row's 03 stops after the month,
        // which is too little for a valid date.
        QTest::newRow("frame 0x07 is midnight")
            << noWrite << QByteArray::fromHex("07E8070305")
            << Reader([](LNavoStreamWrapper& w) {
                   QCOMPARE(w.readDateTime(), QDateTime(QDate(2024, 3, 5), QTime(0, 0), Qt::LocalTime));
               })
            << -1;
        QTest::newRow("frame without day is invalid")
            << noWrite << QByteArray::fromHex("03E80703")
            << Reader([](LNavoStreamWrapper& w) { QVERIFY(!w.readDateTime().isValid()); }) << -1;

        QTest::newRow("variable 0x0501 int 1")
            << Writer([](LNavoStreamWrapper& w) { w.writeVariable(Variable(0x0501, intValue(1)), false, false); })
            << QByteArray::fromHex("01050000010101000000")
            << Reader([](LNavoStreamWrapper& w) {
                   const Variable read = w.readVariable();
                   QCOMPARE(read.getId(), 0x0501u);
                   QCOMPARE(read.getAttributes(), quint8(0x01));
                   QCOMPARE(read.getVal().GetInt(), 1);
               })
            << -1;
        // The second argument turns the attribute byte from 01 into 41 and changes nothing else.
        // The reader keeps that bit in the attributes.
        QTest::newRow("variable as request")
            << Writer([](LNavoStreamWrapper& w) { w.writeVariable(Variable(0x0501, intValue(1)), true, false); })
            << QByteArray::fromHex("01050000410101000000")
            << Reader([](LNavoStreamWrapper& w) { QCOMPARE(w.readVariable().getAttributes(), quint8(0x41)); })
            << -1;
        // The attribute byte 83 is the usual 01 plus 02 and 80, which the time stamp and the third
        // argument bring in between them. The stamp follows the value, as a frame without a type
        // byte of its own.
        QTest::newRow("variable raw with time stamp")
            << Writer([](LNavoStreamWrapper& w) {
                   Variable stamped(0x0203, intValue(-1));
                   stamped.setTimeStamp(sample());
                   w.writeVariable(stamped, false, true);
               })
            << QByteArray::fromHex("0302000083" "01FFFFFFFF" "7FE80703050E0709FA00")
            << Reader([](LNavoStreamWrapper& w) {
                   const Variable read = w.readVariable();
                   QCOMPARE(read.getAttributes(), quint8(0x83));
                   QCOMPARE(read.getTimeStamp(), sample());
               })
            << -1;
        // With attributes 06 the reader stops after 5 bytes, the id and the attribute byte, so
        // both the value byte 00 and the 7F stay unread. The variable comes back with attributes
        // cleared to 00, and the only other sign is one debug message.
        QTest::newRow("list variable reads no time stamp")
            << noWrite << QByteArray::fromHex("0100000006" "00" "7F")
            << Reader([](LNavoStreamWrapper& w) {
                   BelvoTest::MessageCapture cap;
                   const Variable read = w.readVariable();
                   QCOMPARE(read.getAttributes(), quint8(0x00));
                   QCOMPARE(cap.count(QtDebugMsg, "list not defined yet"), 1);
               })
            << 5;

        // The first three groups are stored with their low byte first, so 00112233 becomes
        // 33221100, while the last 8 bytes keep their written order. QUuid::toRfc4122() would give
        // a different layout.
        QTest::newRow("uuid")
            << Writer([](LNavoStreamWrapper& w) { w.writeUuid(QUuid("{00112233-4455-6677-8899-aabbccddeeff}")); })
            << QByteArray::fromHex("33221100554477668899AABBCCDDEEFF")
            << Reader([](LNavoStreamWrapper& w) {
                   QCOMPARE(w.readUuid(), QUuid("{00112233-4455-6677-8899-aabbccddeeff}"));
               })
            << -1;
        // A new wrapper counts from 0, hence the zero sequence number. Read with the low byte
        // first, 4E564F33 is 0x334F564E, or 860837454 in decimal.
        QTest::newRow("header")
            << Writer([](LNavoStreamWrapper& w) { w.writeHeader(w.nextHeader(LNavoPacketType::INIT_REQ, 2)); })
            << QByteArray::fromHex("4E564F33" "00000000" "01000000" "02000000")
            << Reader([](LNavoStreamWrapper& w) {
                   const LNavoStreamWrapper::Header h = w.readHeader();
                   QCOMPARE(h.sig, 860837454u);
                   QVERIFY(w.checkSignature(h.sig));
                   QCOMPARE(h.seq, 0u);
                   QCOMPARE(h.type, quint32(LNavoPacketType::INIT_REQ));
                   QCOMPARE(h.attr, 2u);
               })
            << -1;
    }

    void encodings()
    {
        QFETCH(Writer, write);
        QFETCH(QByteArray, bytes);
        QFETCH(Reader, read);
        QFETCH(int, consumed);

        if (write) {
            QBuffer out;
            out.open(QIODevice::WriteOnly);
            LNavoStreamWrapper writer;
            writer.setDevice(&out);
            write(writer);
            // A row that consumes only part of its bytes also writes only that part; the rest is
            // there to catch a reader that goes too far.
            QCOMPARE(out.data().toHex(' '), bytes.left(consumed < 0 ? bytes.size() : consumed).toHex(' '));
        }

        QBuffer in(&bytes);
        in.open(QIODevice::ReadOnly);
        LNavoStreamWrapper reader;
        reader.setDevice(&in);
        read(reader);
        // A failed QCOMPARE inside a step returns from that lambda only, so the failure has to be
        // asked for here before going on.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(in.pos(), qint64(consumed < 0 ? bytes.size() : consumed));
    }

    void fieldIsOneWrite()
    {
        RecordingDevice device;
        LNavoStreamWrapper wrapper;
        wrapper.setDevice(&device);
        wrapper.writeHeader(wrapper.nextHeader(LNavoPacketType::COMMAND_REQ, 0));
        wrapper.writeData<unsigned int>(1);
        wrapper.writeVariable(Variable(0x0501, intValue(1)), false, false);
        wrapper.writeStringList({"a", "b"});
        // Four calls must give four writes, however many parts a field has: the header's four
        // numbers leave as one block of 16 bytes, and the variable's id, attributes and value as
        // one of 10.
        QCOMPARE(device.writes.size(), 4);
        QCOMPARE(device.writes.at(0).size(), 16);
        QCOMPARE(device.writes.at(2), QByteArray::fromHex("01050000010101000000"));
    }

    void sequenceSurvivesDeviceChanges()
    {
        QBuffer first, second;
        first.open(QIODevice::WriteOnly);
        second.open(QIODevice::WriteOnly);
        LNavoStreamWrapper wrapper;
        // The counter belongs to the wrapper and moves with each header built, even with no device
        // set. It therefore reads 0, 1 and, after the change of device, 2.
        QCOMPARE(wrapper.nextHeader(LNavoPacketType::INIT_REQ, 0).seq, 0u);
        wrapper.setDevice(&first);
        QCOMPARE(wrapper.nextHeader(LNavoPacketType::INIT_REQ, 0).seq, 1u);
        wrapper.setDevice(&second);   // ignored while one is set
        QCOMPARE(wrapper.device(), &first);
        wrapper.writeRawData("x");
        wrapper.unsetDevice();
        wrapper.writeRawData("lost");   // no device: dropped
        wrapper.setDevice(&second);
        QCOMPARE(wrapper.device(), &second);
        const LNavoStreamWrapper::Header h = wrapper.nextHeader(LNavoPacketType::STATE_IND, 7);
        QCOMPARE(h.seq, 2u);
        QCOMPARE(h.sig, LNavoStreamWrapper::Signature);
        // Building headers writes nothing, so the first buffer holds just the x. The second stays
        // empty because bytes written without a device are not kept for the next one.
        QCOMPARE(first.data(), QByteArray("x"));
        QCOMPARE(second.data(), QByteArray());
    }

    void badSignatureIsLogged()
    {
        BelvoTest::MessageCapture cap;
        LNavoStreamWrapper wrapper;
        QVERIFY(!wrapper.checkSignature(0x01020304u));
        // The log shows both numbers in decimal: 0x01020304 is 16909060.
        QCOMPARE(cap.texts(QtCriticalMsg), QStringList{"NAVO3: bad signature 16909060 required 860837454"});
    }

    void limits_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Reader>("read");
        const auto value = Reader([](LNavoStreamWrapper& w) { w.readValue(); });
        // The numbers have their low byte first: 01000001 is 16777217, one more than 16 MiB, and
        // 01000100 is 65537, one more than 65536. No content follows any of them, so the refusal
        // must come from the number itself.
        QTest::newRow("string over cap") << QByteArray::fromHex("01000001")
                                         << Reader([](LNavoStreamWrapper& w) { w.readString(); });
        QTest::newRow("string list over cap") << QByteArray::fromHex("01000100")
                                              << Reader([](LNavoStreamWrapper& w) { w.readStringList(); });
        QTest::newRow("blob over archive cap") << QByteArray::fromHex("FFFFFFFF")
                                               << Reader([](LNavoStreamWrapper& w) { w.readBlobData(5); });
        QTest::newRow("struct count over cap") << QByteArray::fromHex("0601000100") << value;
        QTest::newRow("count over cap") << QByteArray::fromHex("01001000")
                                        << Reader([](LNavoStreamWrapper& w) {
                                               w.readCount(WireLimits::maxVariableCount);
                                           });
        // Each 06 01000000 opens a struct with one member, which is the next struct. The loop runs
        // to the cap inclusive, so the input is nested one level too deep.
        QByteArray deep;
        for (int i = 0; i <= WireLimits::maxStructDepth; ++i)
            deep += QByteArray::fromHex("0601000000");
        QTest::newRow("struct nesting over cap") << deep << value;
    }

    void limits()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(Reader, read);
        QBuffer in(&bytes);
        in.open(QIODevice::ReadOnly);
        LNavoStreamWrapper reader;
        reader.setDevice(&in);
        QElapsedTimer clock;
        clock.start();
        // The exact text matters: a reader without the limit would run out of bytes and report a
        // close or end instead, as shortBufferFailsAtEnd shows.
        QCOMPARE(readErrorOf([&] { read(reader); }), QStringLiteral("invalid length"));
        QVERIFY(clock.elapsed() < 200);   // refused at once, not after waiting for the bytes
    }

    void nestingAtCapReads()
    {
        QByteArray deep;
        // One level fewer than in the limits table, closed by an untyped value as the innermost
        // member. Together the two tests fix the cap from both sides.
        for (int i = 0; i < WireLimits::maxStructDepth; ++i)
            deep += QByteArray::fromHex("0601000000");
        deep += QByteArray::fromHex("00");
        QBuffer in(&deep);
        in.open(QIODevice::ReadOnly);
        LNavoStreamWrapper reader;
        reader.setDevice(&in);
        QCOMPARE(reader.readValue().GetType(), Value::Struct);
        QVERIFY(in.atEnd());
    }

    void shortBufferFailsAtEnd()
    {
        QByteArray bytes = QByteArray::fromHex("0400000061");
        QBuffer in(&bytes);
        in.open(QIODevice::ReadOnly);
        LNavoStreamWrapper reader;
        reader.setDevice(&in);
        // The count covers the field being read, not the whole stream: the 4 length bytes are left
        // out, and 1 of the 4 announced characters was there.
        QCOMPARE(readErrorOf([&] { reader.readString(); }),
                 QStringLiteral("close or at end on wait, readed 1 of 4"));
    }

    void rawDataEdges()
    {
        LNavoStreamWrapper detached;
        detached.readRawData(nullptr, 0, 0);   // length 0 needs no device
        // The length is checked before the device, so a negative one is reported as such even on a
        // detached wrapper. A positive one gets as far as the missing device and fails with 0
        // bytes read.
        QCOMPARE(readErrorOf([&] { detached.readRawData(nullptr, -1, 0); }), QStringLiteral("invalid length"));
        char byte;
        QCOMPARE(readErrorOf([&] { detached.readRawData(&byte, 1, 0); }),
                 QStringLiteral("unexpected close on while, readed 0 of 1"));
    }

    void headerTrace_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<quint32>("type");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("outgoing init") << int(PacketDirection::outgoing) << quint32(LNavoPacketType::INIT_REQ)
                                       << "outgoing"
                                       << R"( Header: {"attr":0,"seq":0,"sig":860837454,"type":"INIT_REQ"})";
        // A type without a name is logged as an empty string and does not stop the trace. The
        // suffix in 9u is needed because the value's type must match the quint32 column.
        QTest::newRow("incoming unknown") << int(PacketDirection::incoming) << 9u << "incoming"
                                          << R"( Header: {"attr":0,"seq":0,"sig":860837454,"type":""})";
    }

    void headerTrace()
    {
        QFETCH(int, direction);
        QFETCH(quint32, type);
        QFETCH(QString, first);
        QFETCH(QString, second);
        LNavoStreamWrapper wrapper;
        LNavoStreamWrapper::Header header = wrapper.nextHeader(LNavoPacketType::INIT_REQ, 0);
        header.type = type;
        BelvoTest::MessageCapture cap;
        printHeader(PacketDirection::Enum(direction), header);
        const QStringList lines = cap.texts(QtInfoMsg);
        QCOMPARE(lines.size(), 2);
        // The line starts with a space, so splitting it gives an empty item, the time and the
        // direction.
        const QStringList items = lines.at(0).split(' ');
        QCOMPARE(items.size(), 3);
        QCOMPARE(items.at(0), QString());
        QVERIFY2(QDateTime::fromString(items.at(1), Qt::ISODateWithMs).isValid(), qPrintable(items.at(1)));
        // Checked separately because Qt also parses an ISO time without a fraction, so the line
        // above would accept a stamp that lacks milliseconds.
        QVERIFY(items.at(1).contains('.'));
        QCOMPARE(items.at(2), first);
        QCOMPARE(lines.at(1), second);
    }

    void dataTrace_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("cut");
        // With -1 the test leaves the limit alone, and the default must act like 8192: 9000 bytes
        // are replaced by the notice, exactly 8192 are shown. Limits up to 1024 switch the cutting
        // off, so 9000 bytes pass at 1000 and 1024, while 1026 bytes are already cut at 1025.
        QTest::newRow("default, longer") << -1 << 9000 << true;
        QTest::newRow("default, equal") << -1 << 8192 << false;
        QTest::newRow("8192, longer") << 8192 << 9000 << true;
        QTest::newRow("1000 never cuts") << 1000 << 9000 << false;
        QTest::newRow("1024 never cuts") << 1024 << 9000 << false;
        QTest::newRow("1025 cuts") << 1025 << 1026 << true;
    }

    void dataTrace()
    {
        QFETCH(int, limit);
        QFETCH(int, size);
        QFETCH(bool, cut);
        Vesk::Orvel::System::CoreOptions options;
        if (limit >= 0)
            options.setMaxLogDataLen(limit);
        const QByteArray data(size, 'z');
        BelvoTest::MessageCapture cap;
        printData(data);
        // printData takes no options, so the limit reaches it through state that the options
        // object shares. It is put back before the comparison because a failing QCOMPARE returns
        // at once and would leave the changed limit to later rows.
        options.setMaxLogDataLen(8192);
        const QStringList expected{cut ? QStringLiteral(" Data: [is to big to display]")
                                       : QStringLiteral(" Data: ") + QString::fromLatin1(data)};
        QCOMPARE(cap.texts(QtInfoMsg), expected);
    }

    void stateTrace()
    {
        BelvoTest::MessageCapture cap;
        printState(2);
        const QStringList lines = cap.texts(QtInfoMsg);
        QCOMPARE(lines.size(), 1);
        const QStringList items = lines.at(0).split(' ');
        // The leading space gives an empty first item, then come the time and the three words that
        // are joined again below.
        QCOMPARE(items.size(), 5);
        QCOMPARE(items.at(0), QString());
        QVERIFY(QDateTime::fromString(items.at(1), Qt::ISODateWithMs).isValid());
        QCOMPARE(items.mid(2).join(' '), QStringLiteral("NAVO3 state: 2"));
    }
};

BELVO_TEST_MAIN(TestNavoStream)
#include "tst_navostream.moc"

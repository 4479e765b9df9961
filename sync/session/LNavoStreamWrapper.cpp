#include "sync/session/LNavoStreamWrapper.h"

#include "sync/SyncLog.h"
#include "sync/variables/NavoTimeFrame.h"
#include "sync/variables/Variable.h"
#include "sync/session/WireOptions.h"

#include <QAbstractSocket>
#include <QCoreApplication>
#include <QDataStream>
#include <QDebug>
#include <QElapsedTimer>
#include <QIODevice>
#include <QMetaEnum>
#include <QPointer>
#include <QUuid>
#include <QtEndian>

#include <cstring>
#include <functional>
#include <limits>

namespace Vesk::Orvel::Synchronizer {

namespace {

constexpr qint64 maxPieceWhileTurns = 256 * 1024;
// What a long field reserves before its bytes are there.
constexpr qint64 firstBlobStep = 1024 * 1024;

[[noreturn]] void fail(const QString& text)
{
    throw NavoReadError(text);
}

QString progressText(const char* what, qint64 count, qint64 length)
{
    return QString::fromLatin1(what).arg(count).arg(length);
}

QByteArray serialised(const std::function<void(QDataStream&)>& put)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setByteOrder(QDataStream::LittleEndian);
    stream.setFloatingPointPrecision(QDataStream::DoublePrecision);
    put(stream);
    return bytes;
}

void putSized(QDataStream& stream, const QByteArray& bytes)
{
    stream << quint32(bytes.size());
    stream.writeRawData(bytes.constData(), bytes.size());
}

// The length-prefixed field as one piece, without a stream: the hot path of every blob.
QByteArray sized(const QByteArray& bytes)
{
    QByteArray field(4 + bytes.size(), Qt::Uninitialized);
    qToLittleEndian<quint32>(quint32(bytes.size()), field.data());
    if (!bytes.isEmpty())
        std::memcpy(field.data() + 4, bytes.constData(), size_t(bytes.size()));
    return field;
}

} // namespace

NavoReadError::NavoReadError(const QString& text)
    : std::ios_base::failure(text.toStdString(), std::make_error_code(std::io_errc::stream))
    , m_text(text.toStdString())
{
}

QJsonObject LNavoStreamWrapper::Header::toJson() const
{
    const char* key = QMetaEnum::fromType<LNavoPacketType::Enum>().valueToKey(int(type));
    QJsonObject object;
    object.insert(QStringLiteral("sig"), qint64(sig));
    object.insert(QStringLiteral("seq"), qint64(seq));
    object.insert(QStringLiteral("type"), key ? QString::fromLatin1(key) : QString());
    object.insert(QStringLiteral("attr"), qint64(attr));
    return object;
}

QByteArray LNavoStreamWrapper::Header::toBytes() const
{
    QByteArray bytes(HeaderSize, Qt::Uninitialized);
    qToLittleEndian<quint32>(sig, bytes.data());
    qToLittleEndian<quint32>(seq, bytes.data() + 4);
    qToLittleEndian<quint32>(type, bytes.data() + 8);
    qToLittleEndian<quint32>(attr, bytes.data() + 12);
    return bytes;
}

void LNavoStreamWrapper::setDevice(QIODevice* device)
{
    if (!m_device)
        m_device = device;
}

void LNavoStreamWrapper::unsetDevice()
{
    m_device = nullptr;
}

LNavoStreamWrapper::Header LNavoStreamWrapper::nextHeader(LNavoPacketType::Enum type, quint32 attr)
{
    const Header header{Signature, m_counter, quint32(type), attr};
    ++m_counter;
    return header;
}

void LNavoStreamWrapper::writeField(const QByteArray& bytes)
{
    // Without a device the field is dropped, as a write on a closed device would be.
    if (m_device)
        m_device->write(bytes);
}

void LNavoStreamWrapper::writeHeader(const Header& header)
{
    writeField(header.toBytes());
}

void LNavoStreamWrapper::writeCString(const QByteArray& text)
{
    writeField(serialised([&](QDataStream& s) {
        s << quint32(text.size() + 1);
        s.writeRawData(text.constData(), text.size());
        s << quint8(0);
    }));
}

void LNavoStreamWrapper::writeString(const QString& text)
{
    writeField(sized(text.toUtf8()));
}

void LNavoStreamWrapper::writeStringList(const QStringList& list)
{
    writeField(serialised([&](QDataStream& s) {
        s << quint32(list.size());
        for (const QString& text : list)
            putSized(s, text.toUtf8());
    }));
}

void LNavoStreamWrapper::writeBlobData(const QByteArray& data)
{
    writeField(sized(data));
}

void LNavoStreamWrapper::writeRawData(const QByteArray& data)
{
    writeField(data);
}

void LNavoStreamWrapper::writeUuid(const QUuid& uuid)
{
    writeField(serialised([&](QDataStream& s) {
        s << quint32(uuid.data1) << quint16(uuid.data2) << quint16(uuid.data3);
        s.writeRawData(reinterpret_cast<const char*>(uuid.data4), 8);
    }));
}

void LNavoStreamWrapper::writeVariable(const Variable& variable, bool isRequest, bool isRawData)
{
    writeField(serialised([&](QDataStream& s) { variable.write(s, isRequest, isRawData); }));
}

template<>
void LNavoStreamWrapper::writeData<unsigned int>(unsigned int value)
{
    QByteArray bytes(4, Qt::Uninitialized);
    qToLittleEndian<quint32>(value, bytes.data());
    writeField(bytes);
}

template<>
void LNavoStreamWrapper::writeData<int>(int value)
{
    writeData<unsigned int>(static_cast<unsigned int>(value));
}

// Lets the thread's pending events run for at most the interval, once the interval has passed
// since they last ran; an interval of 0 never lets them run. While turns are given, a socket
// takes in at most a piece per notification, so that one turn never copies megabytes.
class LNavoStreamWrapper::EventTurns
{
public:
    EventTurns(QIODevice* device, int msecs)
        : m_interval(qMax(msecs, 0))
    {
        m_since.start();
        if (m_interval == 0)
            return;
        m_socket = qobject_cast<QAbstractSocket*>(device);
        if (m_socket) {
            m_socketBuffer = m_socket->readBufferSize();
            if (m_socketBuffer == 0 || m_socketBuffer > maxPieceWhileTurns)
                m_socket->setReadBufferSize(maxPieceWhileTurns);
        }
    }

    ~EventTurns()
    {
        if (m_socket)
            m_socket->setReadBufferSize(m_socketBuffer);
    }

    EventTurns(const EventTurns&) = delete;
    EventTurns& operator=(const EventTurns&) = delete;

    int interval() const { return m_interval; }

    void giveIfDue()
    {
        if (m_interval == 0 || m_since.elapsed() < m_interval)
            return;
        QCoreApplication::processEvents(QEventLoop::AllEvents, m_interval);
        m_since.restart();
    }

private:
    int m_interval;
    QElapsedTimer m_since;
    // Guarded: a turn may end the socket's owner.
    QPointer<QAbstractSocket> m_socket;
    qint64 m_socketBuffer = 0;
};

QByteArray LNavoStreamWrapper::readBytes(qint64 length, int msecs)
{
    // The length comes from the peer: it is under its cap, but nothing says the bytes follow.
    // The buffer holds one first step, or twice what has arrived at most, so a forged length
    // costs no more than that; bytes already there are taken in one allocation. Each growth
    // is one reallocation, and the C library remaps large blocks instead of copying them.
    QByteArray bytes;
    if (length <= 0) {
        readRawData(nullptr, length, msecs);
        return bytes;
    }
    EventTurns turns(m_device, msecs);
    qint64 count = 0;
    qint64 size = qMin(length, qMax(firstBlobStep, available()));
    for (;;) {
        bytes.reserve(int(size));   // exactly that size: a growing resize would round it up
        bytes.resize(int(size));
        readInto(bytes.data(), count, size, length, turns);
        count = size;
        if (count == length)
            return bytes;
        size = qMin(length, qMax(2 * count, count + available()));
    }
}

void LNavoStreamWrapper::readRawData(char* data, qint64 length, int msecs)
{
    if (length == 0)
        return;
    if (length < 0)
        fail(QStringLiteral("invalid length"));
    EventTurns turns(m_device, msecs);
    readInto(data, 0, length, length, turns);
}

qint64 LNavoStreamWrapper::available() const
{
    return m_device && m_device->isOpen() ? m_device->bytesAvailable() : 0;
}

void LNavoStreamWrapper::readInto(char* data, qint64 count, qint64 end, qint64 length, EventTurns& turns)
{
    // Other events get their turn at most every msecs while a long field arrives, never
    // after every chunk: a turn costs more than a chunk of a fast stream.
    for (;;) {
        if (!m_device || !m_device->isOpen())
            fail(progressText("unexpected close on while, readed %1 of %2", count, length));

        qint64 wanted = qMin(end - count, m_device->bytesAvailable());
        // Copying into memory touched for the first time is slow on some machines: while
        // events get turns, a piece is small enough not to hold them up.
        if (turns.interval() > 0)
            wanted = qMin<qint64>(wanted, maxPieceWhileTurns);
        if (wanted > 0) {
            const qint64 got = m_device->read(data + count, wanted);
            if (got < 0)
                fail(progressText("at end, readed %1 of %2", count, length));
            count += got;
            if (count == end)
                return;
        }

        turns.giveIfDue();
        if (m_device && m_device->isOpen() && m_device->bytesAvailable() > 0)
            continue;
        if (!waitForBytes(turns))
            fail(progressText("close or at end on wait, readed %1 of %2", count, length));
    }
}

bool LNavoStreamWrapper::waitForBytes(EventTurns& turns)
{
    // Waits of 8, 16, ... 256 ms, then of 256 ms while the device may still deliver. While
    // events get turns, each wait is cut into slices no longer than the turn interval.
    static const int ladder[] = {8, 16, 32, 64, 128, 256};
    auto wait = [&](int msecs) {
        for (int left = msecs; left > 0;) {
            // A turn may have closed the device, or the session may have let it go.
            if (!m_device || !m_device->isOpen())
                return false;
            const int slice = turns.interval() > 0 ? qMin(left, turns.interval()) : left;
            if (m_device->waitForReadyRead(slice))
                return true;
            left -= slice;
            turns.giveIfDue();
            // A turn lets the device take bytes in itself.
            if (m_device && m_device->isOpen() && m_device->bytesAvailable() > 0)
                return true;
        }
        return false;
    };
    for (int step : ladder) {
        if (wait(step))
            return true;
    }
    while (m_device && m_device->isOpen() && !m_device->atEnd()) {
        if (wait(256))
            return true;
    }
    return false;
}

LNavoStreamWrapper::Header LNavoStreamWrapper::readHeader()
{
    char bytes[HeaderSize];
    readRawData(bytes, HeaderSize, 0);
    return Header{qFromLittleEndian<quint32>(bytes), qFromLittleEndian<quint32>(bytes + 4),
                  qFromLittleEndian<quint32>(bytes + 8), qFromLittleEndian<quint32>(bytes + 12)};
}

bool LNavoStreamWrapper::checkSignature(quint32 sig) const
{
    if (sig == Signature)
        return true;
    qCCritical(lcSync).noquote() << "NAVO3: bad signature" << sig << "required" << Signature;
    return false;
}

template<>
unsigned int LNavoStreamWrapper::readData<unsigned int>()
{
    char bytes[4];
    readRawData(bytes, 4, 0);
    return qFromLittleEndian<quint32>(bytes);
}

template<>
int LNavoStreamWrapper::readData<int>()
{
    return static_cast<int>(readData<unsigned int>());
}

quint32 LNavoStreamWrapper::readCount(quint32 cap)
{
    const quint32 count = readData<unsigned int>();
    if (count > cap)
        fail(QStringLiteral("invalid length"));
    return count;
}

quint8 LNavoStreamWrapper::readByte()
{
    char byte = 0;
    readRawData(&byte, 1, 0);
    return quint8(byte);
}

QString LNavoStreamWrapper::readString()
{
    const QByteArray bytes = readBytes(readCount(WireLimits::maxStringBytes), 0);
    const int end = bytes.indexOf('\0');
    return QString::fromUtf8(bytes.constData(), end < 0 ? bytes.size() : end);
}

QStringList LNavoStreamWrapper::readStringList()
{
    const quint32 count = readCount(WireLimits::maxStringListCount);
    QStringList list;
    for (quint32 i = 0; i < count; ++i)
        list.append(readString());
    return list;
}

QByteArray LNavoStreamWrapper::readBlobData(int msecs)
{
    const quint32 length = readData<unsigned int>();
    // A byte array holds a little less than 2 GiB, whatever the setting allows.
    const qint64 cap = qMin<qint64>(maxArchiveSizeOption(), std::numeric_limits<int>::max() - 64);
    if (qint64(length) > cap)
        fail(QStringLiteral("invalid length"));
    return readBytes(length, msecs);
}

QDateTime LNavoStreamWrapper::readDateTime()
{
    NavoTimeFrame frame;
    frame.flags = readByte();
    auto readU16 = [this] {
        char bytes[2];
        readRawData(bytes, 2, 0);
        return qFromLittleEndian<quint16>(bytes);
    };
    if (frame.flags & NavoTimeFrame::HasYear)
        frame.year = readU16();
    if (frame.flags & NavoTimeFrame::HasMonth)
        frame.month = readByte();
    if (frame.flags & NavoTimeFrame::HasDay)
        frame.day = readByte();
    if (frame.flags & NavoTimeFrame::HasHour)
        frame.hour = readByte();
    if (frame.flags & NavoTimeFrame::HasMinute)
        frame.minute = readByte();
    if (frame.flags & NavoTimeFrame::HasSecond)
        frame.second = readByte();
    if (frame.flags & NavoTimeFrame::HasMillisecond)
        frame.millisecond = readU16();
    return frame.toDateTime();
}

QVector<Value> LNavoStreamWrapper::readStruct()
{
    return readStructAt(1);
}

QVector<Value> LNavoStreamWrapper::readStructAt(int depth)
{
    if (depth > WireLimits::maxStructDepth)
        fail(QStringLiteral("invalid length"));
    const quint32 count = readCount(WireLimits::maxStructCount);
    QVector<Value> members;
    for (quint32 i = 0; i < count; ++i)
        members.append(readValueAt(depth));
    return members;
}

Value LNavoStreamWrapper::readValue()
{
    return readValueAt(0);
}

Value LNavoStreamWrapper::readValueAt(int depth)
{
    Value value;
    switch (readByte()) {
    case Value::Untyped:
        break;
    case Value::Int:
        value.SetInt(readData<int>());
        break;
    case Value::Bool:
        value.SetBool(readByte() != 0);
        break;
    case Value::Double: {
        char bytes[8];
        readRawData(bytes, 8, 0);
        const quint64 bits = qFromLittleEndian<quint64>(bytes);
        double number;
        std::memcpy(&number, &bits, sizeof number);
        value.SetDouble(number);
        break;
    }
    case Value::String:
        value.SetString(readString());
        break;
    case Value::Blob:
        value.SetBlob(readBlobData(0));
        break;
    case Value::Struct:
        value.SetStruct(readStructAt(depth + 1));
        break;
    case Value::DateTime:
        value.SetDateTime(readDateTime());
        break;
    default:
        break;   // an unknown code has no payload we could skip: the value stays untyped
    }
    return value;
}

Variable LNavoStreamWrapper::readVariable()
{
    Variable variable(readData<unsigned int>());
    const quint8 flags = readByte();
    if (flags & VariableFlag::isValid)
        variable.setVal(readValue());
    if (flags & VariableFlag::isList)
        qCDebug(lcSync).noquote() << "list not defined yet";
    else if (flags & VariableFlag::hasTimeStamp)
        variable.setTimeStamp(readDateTime());
    variable.setIsRequest(flags & VariableFlag::isRequest);
    variable.setIsRawData(flags & VariableFlag::isRawData);
    return variable;
}

QUuid LNavoStreamWrapper::readUuid()
{
    char bytes[16];
    readRawData(bytes, 16, 0);
    return QUuid(qFromLittleEndian<quint32>(bytes), qFromLittleEndian<quint16>(bytes + 4),
                 qFromLittleEndian<quint16>(bytes + 6), uchar(bytes[8]), uchar(bytes[9]), uchar(bytes[10]),
                 uchar(bytes[11]), uchar(bytes[12]), uchar(bytes[13]), uchar(bytes[14]), uchar(bytes[15]));
}

} // namespace Vesk::Orvel::Synchronizer

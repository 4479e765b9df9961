#include "sync/LNavoStreamWrapper.h"

#include "sync/NavoTimeFrame.h"
#include "sync/Variable.h"
#include "sync/WireOptions.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDebug>
#include <QIODevice>
#include <QMetaEnum>
#include <QUuid>
#include <QtEndian>

#include <cstring>
#include <functional>

namespace Vesk::Orvel::Synchronizer {

namespace {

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
    writeField(serialised([&](QDataStream& s) { putSized(s, text.toUtf8()); }));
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
    writeField(serialised([&](QDataStream& s) { putSized(s, data); }));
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

void LNavoStreamWrapper::readRawData(char* data, qint64 length, int msecs)
{
    readInto(data, nullptr, length, msecs);
}

QByteArray LNavoStreamWrapper::readBytes(qint64 length, int msecs)
{
    QByteArray bytes;
    readInto(nullptr, &bytes, length, msecs);
    return bytes;
}

void LNavoStreamWrapper::readInto(char* fixed, QByteArray* growing, qint64 length, int msecs)
{
    if (length == 0)
        return;
    if (length < 0)
        fail(QStringLiteral("invalid length"));

    static const int ladder[] = {8, 16, 32, 64, 128, 256};
    qint64 count = 0;
    for (;;) {
        if (!m_device || !m_device->isOpen())
            fail(progressText("unexpected close on while, readed %1 of %2", count, length));

        const qint64 wanted = qMin(length - count, m_device->bytesAvailable());
        if (wanted > 0) {
            char* target = fixed ? fixed + count : nullptr;
            if (growing) {
                growing->resize(int(count + wanted));
                target = growing->data() + count;
            }
            const qint64 got = m_device->read(target, wanted);
            if (growing)
                growing->resize(int(count + qMax<qint64>(got, 0)));
            if (got < 0)
                fail(progressText("at end, readed %1 of %2", count, length));
            count += got;
            if (count == length)
                return;
        }

        if (msecs > 0)
            QCoreApplication::processEvents(QEventLoop::AllEvents, msecs);
        if (m_device->bytesAvailable() > 0)
            continue;

        bool arrived = false;
        for (int wait : ladder) {
            if (m_device->waitForReadyRead(wait)) {
                arrived = true;
                break;
            }
        }
        while (!arrived && m_device->isOpen() && !m_device->atEnd())
            arrived = m_device->waitForReadyRead(256);
        if (!arrived)
            fail(progressText("close or at end on wait, readed %1 of %2", count, length));
    }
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
    qCritical().noquote() << "NAVO3: bad signature" << sig << "required" << Signature;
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
    if (qint64(length) > maxArchiveSizeOption())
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
        qDebug().noquote() << "list not defined yet";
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

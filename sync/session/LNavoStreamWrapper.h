#pragma once

#include "sync/session/LNavoPacketType.h"
#include "sync/variables/Value.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include <ios>
#include <string>

class QIODevice;
class QUuid;

namespace Vesk::Orvel::Synchronizer {

class Variable;

// Upper bounds on lengths and counts taken from the wire, checked before anything is
// allocated. Blobs are bounded by the archive size setting instead, so a project archive fits.
struct WireLimits
{
    static constexpr quint32 maxStringBytes = 16u * 1024u * 1024u;
    static constexpr quint32 maxStringListCount = 65536;
    static constexpr quint32 maxStructCount = 65536;
    static constexpr int maxStructDepth = 32;
    static constexpr quint32 maxVariableCount = 1u << 20;   // STATE_IND and COMMAND_REQ
    static constexpr quint32 maxEntityCount = 65536;        // ENTITY_RSP rows
};

// A read that cannot be completed. It is the standard stream failure (I/O stream category,
// code 1); what() is the bare text so the log line reads as the text alone.
class NavoReadError : public std::ios_base::failure
{
public:
    explicit NavoReadError(const QString& text);
    const char* what() const noexcept override { return m_text.c_str(); }

private:
    std::string m_text;
};

// Writes and reads the session format on a device it does not own. Each written field is
// one device write; each read blocks until its bytes are there or the device gives up.
class LNavoStreamWrapper
{
public:
    static constexpr quint32 Signature = 0x334F564Eu;   // "NVO3" read as little-endian
    static constexpr int HeaderSize = 16;

    struct Header
    {
        quint32 sig = 0;
        quint32 seq = 0;
        quint32 type = 0;
        quint32 attr = 0;

        QJsonObject toJson() const;
        QByteArray toBytes() const;
    };

    LNavoStreamWrapper() = default;
    LNavoStreamWrapper(const LNavoStreamWrapper&) = delete;
    LNavoStreamWrapper& operator=(const LNavoStreamWrapper&) = delete;

    void setDevice(QIODevice* device);
    void unsetDevice();
    QIODevice* device() const { return m_device; }

    Header nextHeader(LNavoPacketType::Enum type, quint32 attr);
    void writeHeader(const Header& header);
    void writeCString(const QByteArray& text);
    void writeString(const QString& text);
    void writeStringList(const QStringList& list);
    void writeBlobData(const QByteArray& data);
    void writeRawData(const QByteArray& data);
    void writeUuid(const QUuid& uuid);
    void writeVariable(const Variable& variable, bool isRequest, bool isRawData);
    template<typename T>
    void writeData(T value);   // unsigned int and int: 4 bytes

    void readRawData(char* data, qint64 length, int msecs);
    Header readHeader();
    bool checkSignature(quint32 sig) const;
    template<typename T>
    T readData();   // unsigned int and int
    quint32 readCount(quint32 cap);
    QString readString();
    QStringList readStringList();
    QByteArray readBlobData(int msecs);
    QDateTime readDateTime();
    QVector<Value> readStruct();
    Value readValue();
    Variable readVariable();
    QUuid readUuid();

private:
    class EventTurns;

    void writeField(const QByteArray& bytes);
    // False when the device closed or ended before more bytes came.
    bool waitForBytes(EventTurns& turns);
    QByteArray readBytes(qint64 length, int msecs);
    // Reads into data from count up to end, of a field of length bytes.
    void readInto(char* data, qint64 count, qint64 end, qint64 length, EventTurns& turns);
    qint64 available() const;
    quint8 readByte();
    QVector<Value> readStructAt(int depth);
    Value readValueAt(int depth);

    quint32 m_counter = 0;
    QIODevice* m_device = nullptr;
};

template<>
void LNavoStreamWrapper::writeData<unsigned int>(unsigned int value);
template<>
void LNavoStreamWrapper::writeData<int>(int value);
template<>
unsigned int LNavoStreamWrapper::readData<unsigned int>();
template<>
int LNavoStreamWrapper::readData<int>();

} // namespace Vesk::Orvel::Synchronizer

#pragma once

#include "sync/variables/Value.h"

#include <QDateTime>
#include <QObject>

class QDataStream;
class QJsonObject;

namespace Vesk::Orvel::Synchronizer {

class VariableFlag
{
    Q_GADGET
public:
    enum Enum : quint8 {
        isValid = 1,
        hasTimeStamp = 2,
        isList = 4,
        hasPassword = 8,
        isRequest = 64,
        isRawData = 128,
    };
    Q_ENUM(Enum)
};

// One legacy variable: id (device id * 256 + index), flag byte, value and time stamp.
class Variable
{
public:
    static constexpr quint32 NoId = 0xFFFFFFFFu;

    Variable();
    explicit Variable(quint32 id);
    Variable(quint32 id, const Value& value);

    quint32 getId() const { return m_id; }
    quint8 getAttributes() const { return m_flags; }
    const Value& getVal() const { return m_value; }
    QDateTime getTimeStamp() const { return m_timeStamp; }

    void setVal(const Value& value);
    void setTimeStamp(const QDateTime& timeStamp);
    void setIsRequest(bool on);
    void setIsRawData(bool on);

    // The wire form; the two arguments add their bits to the written flag byte only.
    void write(QDataStream& stream, bool isRequest, bool isRawData) const;
    QJsonObject toJson(bool isRequest, bool isRawData) const;

private:
    void setFlag(quint8 bit, bool on);

    quint32 m_id = NoId;
    quint8 m_flags = 0;
    Value m_value;
    QDateTime m_timeStamp;
};

} // namespace Vesk::Orvel::Synchronizer

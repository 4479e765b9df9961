/*
 * Keeps one variable's id, flag byte, value and time stamp, and turns them into wire bytes or
 * JSON. Storing a value or a time stamp through its setter also sets the matching flag bit, and
 * the output methods consult the stored bits when they choose the optional parts. Request and
 * raw-data marks can be stored with the setters or added for a single output by argument.
 */
#include "sync/variables/Variable.h"

#include "app/json/JsonEnum.h"
#include "sync/variables/NavoTimeFrame.h"

#include <QDataStream>
#include <QJsonArray>
#include <QJsonObject>

namespace Vesk::Orvel::Synchronizer {

Variable::Variable()
    : m_timeStamp(QDateTime::currentDateTime())
{
}

Variable::Variable(quint32 id)
    : m_id(id)
    , m_timeStamp(QDateTime::currentDateTime())
{
}

// The creation time is kept but hasTimeStamp stays clear, so neither output form carries it until
// setTimeStamp is called.
Variable::Variable(quint32 id, const Value& value)
    : m_id(id)
    , m_flags(VariableFlag::isValid)
    , m_value(value)
    , m_timeStamp(QDateTime::currentDateTime())
{
}

void Variable::setFlag(quint8 bit, bool on)
{
    m_flags = on ? quint8(m_flags | bit) : quint8(m_flags & ~bit);
}

void Variable::setVal(const Value& value)
{
    m_value = value;
    setFlag(VariableFlag::isValid, true);
}

void Variable::setTimeStamp(const QDateTime& timeStamp)
{
    m_timeStamp = timeStamp;
    setFlag(VariableFlag::hasTimeStamp, true);
}

void Variable::setIsRequest(bool on)
{
    setFlag(VariableFlag::isRequest, on);
}

void Variable::setIsRawData(bool on)
{
    setFlag(VariableFlag::isRawData, on);
}

void Variable::write(QDataStream& stream, bool isRequest, bool isRawData) const
{
    quint8 flags = m_flags;
    if (isRequest)
        flags |= VariableFlag::isRequest;
    if (isRawData)
        flags |= VariableFlag::isRawData;
    // The flag byte goes ahead of the optional parts because it tells which of them follow.
    stream << quint32(m_id) << flags;
    if (m_flags & VariableFlag::isValid)
        m_value.write(stream);
    if (m_flags & VariableFlag::hasTimeStamp) {
        const QByteArray frame = NavoTimeFrame::toByteArray(m_timeStamp);
        stream.writeRawData(frame.constData(), frame.size());
    }
}

QJsonObject Variable::toJson(bool isRequest, bool isRawData) const
{
    quint8 listed = m_flags;
    if (isRequest)
        listed |= VariableFlag::isRequest;
    if (isRawData)
        listed |= VariableFlag::isRawData;

    QJsonArray attributes;
    for (const VariableFlag::Enum flag : {VariableFlag::isValid, VariableFlag::hasTimeStamp, VariableFlag::isList,
                                          VariableFlag::hasPassword, VariableFlag::isRequest, VariableFlag::isRawData}) {
        if (listed & flag)
            attributes.append(enumToStr<VariableFlag>(flag));
    }

    QJsonObject object;
    // The id is split at its low byte: 4611, which is 18 * 256 + 3, gives id 18 and command 3.
    object.insert(QStringLiteral("id"), qint64(m_id >> 8));
    object.insert(QStringLiteral("command"), qint64(m_id & 0xFF));
    object.insert(QStringLiteral("attributes"), attributes);
    m_value.fill(object, listed & VariableFlag::isRawData);
    if (m_flags & VariableFlag::hasTimeStamp)
        object.insert(QStringLiteral("timeStamp"), m_timeStamp.toString(Qt::ISODateWithMs));
    return object;
}

} // namespace Vesk::Orvel::Synchronizer

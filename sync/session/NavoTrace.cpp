/*
 * Writes the packet trace in three kinds of line: a timestamped direction with its header as
 * compact JSON, a payload, and a session state. Payload lines carry no time or direction of their
 * own, so callers print the header first, as MQTTManager::send does.
 */
#include "sync/session/NavoTrace.h"

#include "sync/SyncLog.h"
#include "sync/session/WireOptions.h"

#include <QDateTime>
#include <QDebug>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QMetaEnum>

namespace Vesk::Orvel::Synchronizer {

namespace {

QString now()
{
    return QDateTime::currentDateTime().toString(Qt::ISODateWithMs);
}

} // namespace

bool traceOn()
{
    // The trace goes to the layer's category; what it filters out never reaches a handler.
    return lcSync().isInfoEnabled();
}

void printHeader(const PacketDirection::Enum& direction, const LNavoStreamWrapper::Header& header)
{
    if (!traceOn())
        return;
    const QMetaEnum keys = QMetaEnum::fromType<PacketDirection::Enum>();
    qCInfo(lcSync).noquote() << QString() << now() << QString::fromLatin1(keys.valueToKey(direction));
    qCInfo(lcSync).noquote() << QString() << "Header:"
                             << QString::fromUtf8(QJsonDocument(header.toJson()).toJson(QJsonDocument::Compact));
}

void printData(const QByteArray& data)
{
    if (!traceOn())
        return;
    const int limit = maxLogDataLenOption();
    // A limit of 1024 or less turns the cut off: with 500, a payload of any size is printed in
    // full. With 8192, a payload of 8192 bytes is printed and one of 8193 gives only the note.
    if (limit > 1024 && data.size() > limit)
        qCInfo(lcSync).noquote() << QString() << "Data: [is to big to display]";
    else
        qCInfo(lcSync).noquote() << QString() << "Data:" << QString::fromUtf8(data);
}

void printState(int state)
{
    if (!traceOn())
        return;
    qCInfo(lcSync).noquote() << QString() << now() << "NAVO3 state:" << state;
}

} // namespace Vesk::Orvel::Synchronizer

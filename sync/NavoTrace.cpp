/*
 * Writes the traffic of a NAVO3 session to the info log as plain text: a timestamped header line,
 * a payload line that a client setting can suppress by size, and a timestamped state line.
 */
#include "sync/NavoTrace.h"

#include "sync/WireOptions.h"

#include <QDateTime>
#include <QDebug>
#include <QJsonDocument>

namespace Vesk::Orvel::Synchronizer {

namespace {

QString now()
{
    return QDateTime::currentDateTime().toString(Qt::ISODateWithMs);
}

} // namespace

void printHeader(const PacketDirection::Enum& direction, const LNavoStreamWrapper::Header& header)
{
    const QMetaEnum keys = QMetaEnum::fromType<PacketDirection::Enum>();
    qInfo().noquote() << QString() << now() << QString::fromLatin1(keys.valueToKey(direction));
    qInfo().noquote() << QString() << "Header:"
                      << QString::fromUtf8(QJsonDocument(header.toJson()).toJson(QJsonDocument::Compact));
}

void printData(const QByteArray& data)
{
    const int limit = maxLogDataLenOption();
    // The limit counts only above 1024: with 8192, a payload of 8193 bytes is replaced by the
    // notice, while a setting of 1024 or less prints any size.
    if (limit > 1024 && data.size() > limit)
        qInfo().noquote() << QString() << "Data: [is to big to display]";
    else
        qInfo().noquote() << QString() << "Data:" << QString::fromUtf8(data);
}

void printState(int state)
{
    qInfo().noquote() << QString() << now() << "NAVO3 state:" << state;
}

} // namespace Vesk::Orvel::Synchronizer

#include "sync/session/NavoTrace.h"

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
    // The trace goes to the default category; what it filters out never reaches a handler.
    const QLoggingCategory* category = QLoggingCategory::defaultCategory();
    return category && category->isInfoEnabled();
}

void printHeader(const PacketDirection::Enum& direction, const LNavoStreamWrapper::Header& header)
{
    if (!traceOn())
        return;
    const QMetaEnum keys = QMetaEnum::fromType<PacketDirection::Enum>();
    qInfo().noquote() << QString() << now() << QString::fromLatin1(keys.valueToKey(direction));
    qInfo().noquote() << QString() << "Header:"
                      << QString::fromUtf8(QJsonDocument(header.toJson()).toJson(QJsonDocument::Compact));
}

void printData(const QByteArray& data)
{
    if (!traceOn())
        return;
    const int limit = maxLogDataLenOption();
    if (limit > 1024 && data.size() > limit)
        qInfo().noquote() << QString() << "Data: [is to big to display]";
    else
        qInfo().noquote() << QString() << "Data:" << QString::fromUtf8(data);
}

void printState(int state)
{
    if (!traceOn())
        return;
    qInfo().noquote() << QString() << now() << "NAVO3 state:" << state;
}

} // namespace Vesk::Orvel::Synchronizer

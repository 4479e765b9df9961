#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1String>
#include <QUuid>

#include "app/values/QValueShell.h"

// Small writers shared by the records that are saved back to JSON.
namespace Vesk::Orvel::RecordWriting {

// ISO 8601 with milliseconds; local time carries no zone suffix.
inline QString dateText(const QDateTime& t)
{
    return t.toString(Qt::ISODateWithMs);
}

inline QJsonValue toJson(const QDateTime& t) { return dateText(t); }
inline QJsonValue toJson(const QUuid& u) { return u.toString(QUuid::WithBraces); }
inline QJsonValue toJson(double v) { return v; }
inline QJsonValue toJson(bool v) { return v; }
inline QJsonValue toJson(int v) { return v; }
inline QJsonValue toJson(unsigned int v) { return qint64(v); }

// Writes the boxed value under key; an absent box writes nothing.
template<typename T>
void insertBox(QJsonObject& target, const char* key, const QValueShell<T>* box)
{
    if (box)
        target.insert(QLatin1String(key), toJson(box->value()));
}

} // namespace Vesk::Orvel::RecordWriting

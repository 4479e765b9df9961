#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1String>
#include <QUuid>

#include "app/values/QValueShell.h"

// Small writers shared by the records that are saved back to JSON.
namespace Vesk::Orvel::RecordWriting {

// ISO 8601 with milliseconds; local time carries no zone suffix. Local and UTC times of
// four-digit years are written here directly, as toString(Qt::ISODateWithMs) writes them, since
// records written in bulk (the demo journal) spent a fifth of their time in its formatting.
inline QString dateText(const QDateTime& t)
{
    const Qt::TimeSpec spec = t.timeSpec();
    if ((spec != Qt::LocalTime && spec != Qt::UTC) || !t.isValid())
        return t.toString(Qt::ISODateWithMs);
    const QDate date = t.date();
    const int year = date.year();
    if (year < 0 || year > 9999)
        return t.toString(Qt::ISODateWithMs);
    const QTime time = t.time();
    QString text(spec == Qt::UTC ? 24 : 23, Qt::Uninitialized);
    QChar* out = text.data();
    const auto field = [&out](int value, int digits, char after) {
        for (int i = digits - 1; i >= 0; --i, value /= 10)
            out[i] = QLatin1Char(char('0' + value % 10));
        out += digits;
        if (after)
            *out++ = QLatin1Char(after);
    };
    field(year, 4, '-');
    field(date.month(), 2, '-');
    field(date.day(), 2, 'T');
    field(time.hour(), 2, ':');
    field(time.minute(), 2, ':');
    field(time.second(), 2, '.');
    field(time.msec(), 3, spec == Qt::UTC ? 'Z' : 0);
    return text;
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

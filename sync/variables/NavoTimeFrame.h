#pragma once

#include <QByteArray>
#include <QDateTime>

namespace Vesk::Orvel::Synchronizer {

// The ten-byte local wall-clock time of the session format. Fields whose presence bit is
// clear stay 0.
struct NavoTimeFrame
{
    enum Presence : quint8 {
        HasYear = 0x01,
        HasMonth = 0x02,
        HasDay = 0x04,
        HasHour = 0x08,
        HasMinute = 0x10,
        HasSecond = 0x20,
        HasMillisecond = 0x40,
        HasAll = 0x7F,
    };
    static constexpr int Size = 10;

    quint8 flags = 0;
    quint16 year = 0;
    quint8 month = 0;
    quint8 day = 0;
    quint8 hour = 0;
    quint8 minute = 0;
    quint8 second = 0;
    quint16 millisecond = 0;

    static NavoTimeFrame fromDateTime(const QDateTime& dateTime);
    static QByteArray toByteArray(const QDateTime& dateTime);
    QByteArray toByteArray() const;
    QDateTime toDateTime() const;
};

} // namespace Vesk::Orvel::Synchronizer

/*
 * Converts between QDateTime and the ten-byte time of the session format, by way of a frame with
 * one field per part.
 */
#include "sync/variables/NavoTimeFrame.h"

namespace Vesk::Orvel::Synchronizer {

// Fields are taken as dateTime shows them, without conversion, while toDateTime reads them as
// local time; a UTC value must be converted by the caller first.
NavoTimeFrame NavoTimeFrame::fromDateTime(const QDateTime& dateTime)
{
    const QDate date = dateTime.date();
    const QTime time = dateTime.time();
    NavoTimeFrame frame;
    frame.flags = HasAll;
    if (!dateTime.isValid())
        return frame;   // an invalid time has no fields to give; it goes out as zeros
    frame.year = quint16(date.year());
    frame.month = quint8(date.month());
    frame.day = quint8(date.day());
    frame.hour = quint8(time.hour());
    frame.minute = quint8(time.minute());
    frame.second = quint8(time.second());
    frame.millisecond = quint16(time.msec());
    return frame;
}

QByteArray NavoTimeFrame::toByteArray(const QDateTime& dateTime)
{
    return fromDateTime(dateTime).toByteArray();
}

QByteArray NavoTimeFrame::toByteArray() const
{
    // Two-byte fields go low byte first: the year 2024 is 0x07E8 and is written as E8 07.
    const char bytes[Size] = {
        char(flags),
        char(year & 0xFF), char(year >> 8),
        char(month), char(day), char(hour), char(minute), char(second),
        char(millisecond & 0xFF), char(millisecond >> 8),
    };
    return QByteArray(bytes, Size);
}

QDateTime NavoTimeFrame::toDateTime() const
{
    // The presence bits are not consulted. A frame of zeros has month and day 0, so it gives an
    // invalid QDateTime, which is also what it was made from.
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, millisecond), Qt::LocalTime);
}

} // namespace Vesk::Orvel::Synchronizer

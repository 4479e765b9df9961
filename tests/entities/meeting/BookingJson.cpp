/*
 * Builds the JSON of a calendar answer from fixed times on one UTC day. Times from at go through
 * iso into the items of meeting, and answer wraps those items under "Items".
 */
#include "BookingJson.h"

#include <QTimeZone>

namespace MeetingTest {

QDateTime at(int hour, int minute)
{
    return QDateTime(QDate(2026, 5, 4), QTime(hour, minute), QTimeZone::utc());
}

// Keeps milliseconds and the UTC mark, so at(9, 30) becomes "2026-05-04T09:30:00.000Z".
QString iso(const QDateTime& time)
{
    return time.toString(Qt::ISODateWithMs);
}

QJsonObject meeting(const QString& uid, const QDateTime& start, const QDateTime& end, const QJsonObject& extra)
{
    QJsonObject item{{"IsMeeting", true},
                     {"UID", uid},
                     {"Id", "id-" + uid},
                     {"ChangeKey", "ck-" + uid},
                     {"Start", iso(start)},
                     {"End", iso(end)},
                     {"Subject", "Subject " + uid},
                     {"LegacyFreeBusyStatus", "Busy"},
                     {"IsCancelled", false},
                     {"MyResponseType", "Organizer"},
                     {"Organizer", QJsonObject{{"Mailbox", QJsonObject{{"Name", "Org"},
                                                                       {"EmailAddress", "org@corp.example"}}}}}};
    // Runs after the defaults, since insert replaces the whole value of an existing key: an extra
    // "Organizer" must bring its own "Mailbox", as nested objects are not merged.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        item.insert(it.key(), it.value());
    return item;
}

QJsonObject answer(const QJsonArray& items)
{
    return QJsonObject{{"Items", items}};
}

} // namespace MeetingTest

/*
 * Builds the empty answer and joins the records of a second item read to the entries of the first,
 * writing each changed entry back because Qt's JSON values are copies.
 */
#include "entities/meeting/ews/EventDetails.h"

#include <QString>

namespace EWS {

QJsonObject emptyAnswer()
{
    return QJsonObject{{QStringLiteral("Items"), QJsonArray()}};
}

void mergeEventsPropsWithDetails(QJsonObject& props, const QJsonArray& details, EventDetails which)
{
    static const char* const attendeeKeys[] = {"RequiredAttendees", "OptionalAttendees", "Resources"};
    const QString itemsKey = QStringLiteral("Items");
    QJsonArray items = props.value(itemsKey).toArray();
    // Missing, the key comes in as null, which every reader takes for an empty list.
    if (!props.contains(itemsKey))
        props.insert(itemsKey, QJsonValue());
    for (const QJsonValue value : details) {
        const QJsonObject detail = value.toObject();
        const QString id = detail.value(QStringLiteral("Id")).toString();
        const QString changeKey = detail.value(QStringLiteral("ChangeKey")).toString();
        // The search goes on after a match to reach repeated entries. If two records carry the
        // same pair, the later one overwrites the earlier.
        for (int i = 0; i < items.size(); ++i) {
            QJsonObject entry = items.at(i).toObject();
            if (entry.value(QStringLiteral("Id")).toString() != id
                || entry.value(QStringLiteral("ChangeKey")).toString() != changeKey)
                continue;
            // A key the detail lacks reads as undefined and is written as null, never skipped.
            const auto copy = [&](const QString& key) {
                const QJsonValue v = detail.value(key);
                entry.insert(key, v.isUndefined() ? QJsonValue() : v);
            };
            // Both tests exclude, so CancelledAndAttendees passes the two of them, while each
            // other value passes just one.
            if (which != EventDetails::Attendees)
                copy(QStringLiteral("IsCancelled"));
            if (which != EventDetails::Cancelled) {
                for (const char* key : attendeeKeys)
                    copy(QLatin1String(key));
            }
            items.replace(i, entry);
        }
        // Runs once per record: with empty details props keeps "Items" as it stood, null included,
        // while a single record, matching or not, turns null into an array.
        props.insert(itemsKey, items);
    }
}

} // namespace EWS

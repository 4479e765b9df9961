#pragma once

#include <QJsonArray>
#include <QJsonObject>

namespace EWS {

// The answer of an operation that found nothing, or could not ask: {"Items": []}.
QJsonObject emptyAnswer();

// Which details of calendar items a second item read brings; the same values go into the detail
// request and into the merge.
enum class EventDetails { Cancelled = 0, Attendees = 1, CancelledAndAttendees = 2 };

// Copies the chosen details of each record of details into every entry of props' "Items" with the
// same "Id" and "ChangeKey" (all of them, not the first only). A detail the record lacks is
// written as null; entries without a record keep what they had and gain nothing.
void mergeEventsPropsWithDetails(QJsonObject& props, const QJsonArray& details, EventDetails which);

} // namespace EWS

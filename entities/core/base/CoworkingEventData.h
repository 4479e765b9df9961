#pragma once

#include "entities/core/base/MailBoxDataItem.h"

#include <QDateTime>
#include <QString>

namespace Vesk::Orvel::Logic::Entities {

// The calendar a booking record was read from.
enum FolderPlacement {
    PersonalCalendar = 0,
    ResourceCalendar = 3,
};

// What one calendar says about one booking.
struct CoworkingEventData
{
    QDateTime start;
    QDateTime end;
    QString subject;
    QString legacyFreeBusyStatus;
    bool isCancelled = false;
    QString myResponseType;
    MailBoxDataItem organizer;
    FolderPlacement placement = PersonalCalendar;

    // A booking changed only when its time, subject, free/busy text or cancellation did: the
    // response type, the organizer and the calendar it came from are no change of the booking.
    bool operator==(const CoworkingEventData& other) const;
    bool operator!=(const CoworkingEventData& other) const { return !(*this == other); }
};

} // namespace Vesk::Orvel::Logic::Entities

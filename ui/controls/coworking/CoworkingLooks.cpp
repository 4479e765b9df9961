/*
 * Finds the booking in progress and maps a booking's status to a skin colour. The two are separate
 * steps: the caller reads the status from the booking found and converts it to a number in
 * between.
 */
#include "ui/controls/coworking/CoworkingLooks.h"

#include "entities/meeting/booking/CoworkingEvent.h"
#include "ui/shell/skin/ColorGroups.h"

namespace Vesk::Orvel::Engine::Controls::CoworkingLooks {

Logic::Entities::CoworkingEvent* currentBooking(const QList<Logic::Entities::CoworkingEvent*>& events,
                                                const QDateTime& now)
{
    for (Logic::Entities::CoworkingEvent* event : events) {
        // With bookings 10:00–11:00 and 11:00–12:00, both match at exactly 11:00 and the earlier
        // one in the list wins. Null entries are skipped.
        if (!event || event->isCancelled() || now < event->start() || event->end() < now)
            continue;
        return event;
    }
    return nullptr;
}

QColor statusFill(int status, const Logic::CoworkingDuvovodazColors& colours)
{
    switch (status) {
    case FreeBusyStatus::Free:
        return colours.meetingRoomFree;
    case FreeBusyStatus::Tentative:
        return colours.meetingRoomTentative;
    // These three share one colour: the room counts as taken.
    case FreeBusyStatus::Busy:
    case FreeBusyStatus::OOF:
    case FreeBusyStatus::WorkingElsewhere:
        return colours.meetingRoomBusy;
    case FreeBusyStatus::NoData:
        return colours.meetingRoomNoData;
    default:
        return colours.meetingRoomUnknown;
    }
}

} // namespace Vesk::Orvel::Engine::Controls::CoworkingLooks

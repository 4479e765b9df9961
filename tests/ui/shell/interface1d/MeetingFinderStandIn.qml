import QtQuick 2.15

// Stands in for the meeting-room pages' two finders: the booking under way, and the first one
// still to start; cancelled bookings count for neither.
QtObject {
    function findCurrentMeeting(room, now) {
        var t = now.getTime()
        for (var n = 0; n < room.events.length; ++n) {
            var m = room.events[n]
            if (!m.isCancelled && m.start.getTime() <= t && t < m.end.getTime())
                return m
        }
        return null
    }

    function findNearMeeting(room, now) {
        var best = null
        for (var n = 0; n < room.events.length; ++n) {
            var m = room.events[n]
            if (!m.isCancelled && m.start.getTime() > now.getTime()
                    && (!best || m.start.getTime() < best.start.getTime()))
                best = m
        }
        return best
    }
}

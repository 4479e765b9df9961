import QtQuick 2.15

// Stands in for the meeting-room pages' two finders: the meeting under way, and the first one
// still to start; cancelled meetings count for neither.
QtObject {
    function findCurrentMeeting(room, now) {
        var t = now.getTime()
        for (var n = 0; n < room.meetings.length; ++n) {
            var m = room.meetings[n]
            if (!m.isCancelled && m.startTime.getTime() <= t && t < m.endTime.getTime())
                return m
        }
        return null
    }

    function findNearMeeting(room, now) {
        var best = null
        for (var n = 0; n < room.meetings.length; ++n) {
            var m = room.meetings[n]
            if (!m.isCancelled && m.startTime.getTime() > now.getTime()
                    && (!best || m.startTime.getTime() < best.startTime.getTime()))
                best = m
        }
        return best
    }
}

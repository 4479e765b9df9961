import QtQml 2.15
import "qrc:/Classic/Duvovodaz/Coworking/cwUtils.js" as CwUtils

// The door screen's two questions about a meeting room, answered by the booking pages' own time
// rules. The screen lies in a lower layer and loads this document by its address.
QtObject {
    objectName: "meetingFinder"

    // The booking under way at now (both bounds count); null for a room without valid data.
    function findCurrentMeeting(room, now) {
        return CwUtils.findCurrentMeeting(room, now)
    }

    // The booking that starts soonest after now.
    function findNearMeeting(room, now) {
        return CwUtils.findNearMeeting(room, now)
    }
}

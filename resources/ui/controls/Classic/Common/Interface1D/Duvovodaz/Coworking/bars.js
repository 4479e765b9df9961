// The 1D meeting-room bars, opened through the root UI control with the properties they take.

var bookingBar = "Classic/Common/Interface1D/Duvovodaz/Coworking/NewMeeting/Bar"
var searchBar = "Classic/Common/Interface1D/Duvovodaz/Coworking/SearchingRooms/Bar"

function open(name, options) {
    if (typeof rootUI === "undefined" || !rootUI)
        return null
    var bar = rootUI.createBar(name, options)
    if (!bar) {
        console.warn(rootUI.creationError())
        return null
    }
    bar.open()
    return bar
}

// The booking bar for a meeting of the room, or for a new booking from start (now when not given).
function openBooking(room, meeting, start) {
    var options = { "meetingRoom": room }
    if (meeting)
        options["meeting"] = meeting
    else if (start)
        options["startDate"] = start
    return open(bookingBar, options)
}

function openSearch() {
    return open(searchBar, {})
}

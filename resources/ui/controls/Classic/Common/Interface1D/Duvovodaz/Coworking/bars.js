// The 1D meeting-room bars, made over the root UI with the properties they take. They are the 1D
// page's full-screen dialogs, which close by destroying themselves: made here they belong to the
// script engine, where the root UI's modal-bar maker would refuse them as no modal bars.

var bookingBar = "qrc:/Classic/Common/Interface1D/Duvovodaz/Coworking/NewMeeting/Bar.qml"
var searchBar = "qrc:/Classic/Common/Interface1D/Duvovodaz/Coworking/SearchingRooms/Bar.qml"

function open(url, options) {
    if (typeof rootUI === "undefined" || !rootUI)
        return null
    var component = Qt.createComponent(url)
    var bar = component.createObject(rootUI, options)
    if (!bar)
        console.error(component.errorString())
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

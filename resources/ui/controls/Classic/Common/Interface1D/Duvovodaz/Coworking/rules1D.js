.pragma library
.import "qrc:/Classic/Duvovodaz/Coworking/cwUtils.js" as CwUtils

// The 1D meeting-room pages' rules over the booking pages' time rules, on their one clock.

var minute = 60000
var hour = 3600000

// The quick bookings' and the extensions' lengths in minutes.
var quickMinutes = [5, 10, 15, 30]
var prolongMinutes = [15, 30, 45, 60]

// The equipment flags in the order both sets show them, with the 1D captions.
var equipment = [
    { flag: 64, image: "Audio.svg", caption: "Звук" },
    { flag: 8, image: "InteractivDisplay.svg", caption: "Видеодоска" },
    { flag: 32, image: "MarkerDesk.svg", caption: "Маркерная доска" },
    { flag: 16, image: "ProjectorDesk.svg", caption: "Сенсорный экран" },
    { flag: 2, image: "Projector.svg", caption: "Проектор" },
    { flag: 4, image: "Screen.svg", caption: "Экран" },
    { flag: 512, image: "SmartLight.svg", caption: "Умный свет" },
    { flag: 1, image: "TV.svg", caption: "ТВ" },
    { flag: 128, image: "WebCam.svg", caption: "Веб-камера" }]

// The room a 1D page shows: the chosen one by its id, else the subsystem's first meeting room.
function shownRoom(coworking, chosenId, project) {
    if (chosenId >= 0)
        return project ? project.engineryById(chosenId) : null
    var rooms = coworking ? coworking.meetingRooms : null
    return rooms && rooms.length > 0 ? rooms[0] : null
}

// The bookings that count, by start and then by end. A booking moved between two polls keeps
// its place in the room's list, so the list's order says nothing about time.
function sortedEvents(room) {
    var out = CwUtils.liveEvents(room)
    out.sort(function(a, b) {
        return (a.start.getTime() - b.start.getTime()) || (a.end.getTime() - b.end.getTime())
    })
    return out
}

function freeSegment(start, end) {
    return { busy: false, start: start, end: end, uid: "" }
}

// The time line from `now` (milliseconds): a free stretch up to the first booking when that lies
// ahead, each booking, the gaps between them, and a free stretch from the last end to an hour
// ahead (empty, so of the least width, when the bookings reach further); without bookings twelve
// free hours.
function segments(room, now) {
    var events = sortedEvents(room)
    if (events.length === 0)
        return [freeSegment(now, now + 12 * hour)]
    var out = []
    var first = events[0].start.getTime()
    if (first > now)
        out.push(freeSegment(now, first))
    var reach = first
    for (var i = 0; i < events.length; ++i) {
        var start = events[i].start.getTime()
        var end = events[i].end.getTime()
        if (start > reach)
            out.push(freeSegment(reach, start))
        out.push({ busy: true, start: start, end: end, uid: events[i].uid })
        reach = Math.max(reach, end)
    }
    out.push(freeSegment(reach, Math.max(reach, now + hour)))
    return out
}

// Each segment's width: twelve hours over the line less its gaps, never below the least width.
function widths(list, lineWidth, gap, least) {
    var scale = Math.max(0, lineWidth - gap * (list.length - 1)) / (12 * hour)
    var out = []
    for (var i = 0; i < list.length; ++i)
        out.push(Math.max((list[i].end - list[i].start) * scale, least))
    return out
}

// Where moment t lies on the line: inside the first segment that has not ended by t.
function offsetOf(list, sizes, gap, t) {
    var x = 0
    for (var i = 0; i < list.length; ++i) {
        if (t < list[i].end || i === list.length - 1) {
            var span = list[i].end - list[i].start
            var share = span > 0 ? Math.min(1, Math.max(0, (t - list[i].start) / span)) : 0
            return x + sizes[i] * share
        }
        x += sizes[i] + gap
    }
    return 0
}

function segmentText(segment) {
    if (!segment.busy)
        return "+"
    return Qt.formatTime(new Date(segment.start), "hh:mm") + "-" + Qt.formatTime(new Date(segment.end), "hh:mm")
}

// A span in whole minutes: hours and minutes without leading zeros from an hour on
// ("1:5"), else the minutes and the pack's word.
function spanText(ms, minutesWord) {
    var m = Math.max(0, Math.floor(ms / minute))
    return m >= 60 ? Math.floor(m / 60) + ":" + (m % 60) : m + minutesWord
}

// The room name's size and line height in grid units by its length.
function nameSize(length) {
    if (length <= 4)
        return [4, 3.7]
    if (length <= 6)
        return [3, 3]
    if (length <= 8)
        return [2.2, 2.2]
    if (length <= 10)
        return [2, 2]
    return [1.5, 1.6]
}

// Now without its seconds: where a quick booking starts.
function wholeMinute(t) {
    var out = new Date(t.getTime())
    out.setSeconds(0, 0)
    return out
}

// Whether the meeting may run on to newEnd: no other booking that counts lies in its way.
function canProlong(room, meeting, newEnd) {
    if (!room || !meeting)
        return false
    var events = CwUtils.liveEvents(room)
    for (var i = 0; i < events.length; ++i) {
        var e = events[i]
        if (e.uid === meeting.uid)
            continue
        if (!(e.end <= meeting.start || e.start >= newEnd))
            return false
    }
    return true
}

function membersOf(meeting) {
    if (!meeting)
        return 0
    return (meeting.required ? meeting.required.length : 0) + (meeting.optional ? meeting.optional.length : 0)
}

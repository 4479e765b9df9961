.pragma library

// The booking pages' time rules. Every date is a JavaScript date; "now" is read through now()
// alone, so that a page and its tests agree on one clock.

var clockSource = null

// Replaces the clock (a function giving a date), or restores the local one with null.
function setClock(source) {
    clockSource = source
}

function now() {
    return clockSource ? new Date(clockSource().getTime()) : new Date()
}

// In place: a time with seconds counts as the next minute; then onto the five-minute grid, up
// for a start and down for an end.
function roundDate(dt, isStart) {
    if (dt.getSeconds() !== 0 || dt.getMilliseconds() !== 0) {
        dt.setSeconds(0, 0)
        addMinutes(dt, 1)
    }
    var rest = dt.getMinutes() % 5
    if (rest !== 0)
        addMinutes(dt, isStart ? 5 - rest : -rest)
    return dt
}

function dtToMin(dt) {
    return dt.getHours() * 60 + dt.getMinutes()
}

function addMinutes(dt, n) {
    dt.setTime(dt.getTime() + n * 60000)
    return dt
}

function addHours(dt, n) {
    dt.setTime(dt.getTime() + n * 3600000)
    return dt
}

// A booking's minutes of the day inside the coming twelve hours: [start, end].
function cropEvent(event) {
    var from = now()
    var until = addHours(now(), 12)
    var start = event.start < from ? from : event.start
    var end = event.end > until ? until : event.end
    return [dtToMin(start), dtToMin(end)]
}

function liveEvents(cwObject) {
    var out = []
    // Read once: each read of the list makes it anew for the script.
    var events = cwObject ? cwObject.events : null
    if (!events)
        return out
    for (var i = 0; i < events.length; ++i) {
        if (events[i] && !events[i].isCancelled)
            out.push(events[i])
    }
    return out
}

// The first booking, not cancelled, that holds dt with both bounds; null for an object without
// valid data.
function findMeetingByDate(cwObject, dt) {
    if (!cwObject || !cwObject.valid)
        return null
    var events = liveEvents(cwObject)
    for (var i = 0; i < events.length; ++i) {
        if (events[i].start <= dt && dt <= events[i].end)
            return events[i]
    }
    return null
}

// The booking under way at dt, by default now.
function findCurrentMeeting(cwObject, dt) {
    return findMeetingByDate(cwObject, dt ? dt : now())
}

// The booking that starts soonest after dt (by default now); null when none does or without
// valid data.
function findNearMeeting(cwObject, dt) {
    if (!cwObject || !cwObject.valid)
        return null
    var from = (dt ? dt : now()).getTime()
    var best = null
    var events = liveEvents(cwObject)
    for (var i = 0; i < events.length; ++i) {
        var lead = events[i].start.getTime() - from
        if (lead > 0 && (best === null || lead < best.start.getTime() - from))
            best = events[i]
    }
    return best
}

// Whether a booking may start at dt: a booking's end is free.
function canStartFrom(cwObject, dt) {
    var events = liveEvents(cwObject)
    for (var i = 0; i < events.length; ++i) {
        if (events[i].start <= dt && dt < events[i].end)
            return false
    }
    return true
}

// Whether [start, end] overlaps no booking; touching is allowed.
function isIntervalFree(cwObject, start, end) {
    if (!cwObject)
        return false
    var events = liveEvents(cwObject)
    for (var i = 0; i < events.length; ++i) {
        if (!(events[i].end <= start || events[i].start >= end))
            return false
    }
    return true
}

// The dial: a twelve-hour clock in screen axes (0° pointing right, angles growing clockwise),
// minute m of the day at (m / 2) mod 360 - 90 degrees, so one degree is two minutes.

// A booking's sector from its cropped minutes: [start angle, sweep], the sweep made positive for
// a booking across midnight.
function sectorAngles(startMin, endMin) {
    var sweep = (endMin - startMin) / 2
    while (sweep < 0)
        sweep += 360
    return [((startMin / 2) % 360) - 90, sweep]
}

// The time a point of the dial stands for, (dx, dy) from the centre in screen axes: its hour and
// minute on the clock, the minutes floored to acc when acc divides an hour, then moved into the
// coming twelve hours.
function positionToDate(dx, dy, acc) {
    var angle = Math.atan2(dx, -dy) * 180 / Math.PI
    if (angle < 0)
        angle += 360
    var h = Math.floor(angle * 2 / 60)
    var m = Math.floor(angle * 2) % 60
    if (acc > 0 && 60 % acc === 0)
        m -= m % acc
    var from = now()
    var out = new Date(from.getFullYear(), from.getMonth(), from.getDate(), h, m, 0, 0)
    if (from.getHours() < 12) {
        if (out < from)
            addHours(out, 12)
    } else {
        addHours(out, out < addHours(new Date(from.getTime()), -12) ? 24 : 12)
    }
    return out
}

// The selected booking's status code from its status text; -1 with nothing selected.
function busyStatusOf(event) {
    if (!event)
        return -1
    var codes = { "Free": 0, "Tentative": 1, "Busy": 2, "OOF": 3, "WorkingElsewhere": 4, "NoData": 5 }
    var code = codes[event.resourceLFBStatus]
    return code === undefined ? 2147483647 : code
}

// The skin key (group coworking) of a booking's sector by its status text.
function sectorColorKey(status) {
    switch (status) {
    case "Free": return "barStatusFree"
    case "Tentative": return "barStatusTentative"
    case "Busy": case "OOF": case "WorkingElsewhere": return "barStatusBusy"
    case "NoData": return "barStatusNoData"
    default: return "barStatusUnknown"
    }
}

// The status word's suffix ("Free", "Tentative", "NoData", "Unknown", "Busy") by status code; the
// disk's colour follows it.
function statusName(busyStatus) {
    if (busyStatus < 1)
        return "Free"
    if (busyStatus === 1)
        return "Tentative"
    if (busyStatus === 5)
        return "NoData"
    if (busyStatus > 5)
        return "Unknown"
    return "Busy"
}

// The skin key (group coworking) of the status disk; the segment editor's is "no data".
function diskColorKey(busyStatus, editing) {
    return "barStatus" + (editing ? "NoData" : statusName(busyStatus))
}

// The fade layer's factor at a pixel seen from the centre at pixelAngle, with the hand at
// handAngle (degrees, screen axes): the sixty degrees behind the hand, the end of the window,
// fade to nothing at the hand; everything else keeps its colour.
function fadeFactor(handAngle, pixelAngle) {
    var a = handAngle * Math.PI / 180
    var b = pixelAngle * Math.PI / 180
    var hx = Math.cos(a), hy = Math.sin(a)
    var px = Math.cos(b), py = Math.sin(b)
    var cF = hx * px + hy * py
    var sF = py * hx - px * hy
    if (sF > 0 || cF < 0.5)
        return 1
    return (1 - cF) / 0.5
}

// A span of milliseconds as hours:minutes:seconds, each at least two digits, the hours not
// wrapped at a day; a negative span shows as none.
function formatSpan(ms) {
    var total = Math.max(0, Math.floor(ms / 1000))
    function two(v) { return v < 10 ? "0" + v : String(v) }
    return two(Math.floor(total / 3600)) + ":" + two(Math.floor(total / 60) % 60) + ":" + two(total % 60)
}

// The quadrant of the dial a booking's cut bounds centre in: 0 for 12 to 3 o'clock, 1 for 3 to
// 6, 2 for 6 to 9, 3 for 9 to 12.
function quadrantOf(startMin, endMin) {
    return Math.floor((startMin + endMin) / 360) % 4
}

// A booking's length as the dialogs show it, in whole minutes: "(02h05min)", or "(45min)" under
// an hour, with the pack's hour and minute words.
function durationText(start, end, hoursWord, minutesWord) {
    var total = Math.round((end.getTime() - start.getTime()) / 60000)
    var h = Math.floor(total / 60)
    var m = total - 60 * h
    function two(v) { return v < 10 ? "0" + v : String(v) }
    return h > 0 ? "(" + two(h) + hoursWord + two(m) + minutesWord + ")" : "(" + two(m) + minutesWord + ")"
}

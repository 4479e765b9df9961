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
    if (!cwObject || !cwObject.events)
        return out
    var events = cwObject.events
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

function findCurrentMeeting(cwObject) {
    return findMeetingByDate(cwObject, now())
}

// The booking that starts soonest after now; null when none does or without valid data.
function findNearMeeting(cwObject) {
    if (!cwObject || !cwObject.valid)
        return null
    var from = now().getTime()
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

.pragma library
.import "qrc:/Classic/Duvovodaz/Coworking/cwUtils.js" as CwUtils

// The 1D booking bar's and room search's rules over the booking pages' time rules and their one
// clock. Dates are JavaScript dates; lists are of {text, value, enabled} for the 1D combo box.

function two(v) {
    return v < 10 ? "0" + v : String(v)
}

function hhmm(dt) {
    return two(dt.getHours()) + ":" + two(dt.getMinutes())
}

function ddMMyyyy(dt) {
    return two(dt.getDate()) + "." + two(dt.getMonth() + 1) + "." + dt.getFullYear()
}

// A copy of dt with its seconds and milliseconds cleared.
function minuteOf(dt) {
    var out = new Date(dt.getTime())
    out.setSeconds(0, 0)
    return out
}

// The booking bar's start times for a new booking: the bar's date first (nowText while it is the
// current minute), then each quarter hour counted from the full hour of now that lies after the
// bar's date and less than twelve hours after it; each enabled when a booking may start there.
function startEntries(room, barDate, nowText) {
    var now = CwUtils.now()
    var first = barDate.getTime()
    var out = [{ text: minuteOf(now).getTime() === minuteOf(barDate).getTime() ? nowText : hhmm(barDate),
                 value: first, enabled: CwUtils.canStartFrom(room, new Date(first)) }]
    var step = new Date(now.getTime())
    step.setMinutes(0, 0, 0)
    var limit = first + 12 * 3600000
    for (; step.getTime() < limit; CwUtils.addMinutes(step, 15)) {
        if (step.getTime() <= first)
            continue
        var at = new Date(step.getTime())
        out.push({ text: hhmm(at), value: at.getTime(), enabled: CwUtils.canStartFrom(room, at) })
    }
    return out
}

// The entry to choose in a new list: the previous value while it is listed and enabled, else the
// first enabled entry; -1 when none is.
function keptChoice(list, previous) {
    var first = -1
    for (var n = 0; n < list.length; ++n) {
        if (!list[n].enabled)
            continue
        if (list[n].value === previous)
            return n
        if (first < 0)
            first = n
    }
    return first
}

// The lengths a new booking may take, in minutes, with their language keys; there is no entry
// for 75 minutes.
var durations = [
    [15, "subjCoworking15Min"], [30, "subjCoworking30Min"], [45, "subjCoworking45Min"],
    [60, "subjCoworking1Hour"], [90, "subjCoworking1H30Min"], [105, "subjCoworking1H45Min"],
    [120, "subjCoworking2Hours"], [135, "subjCoworking2H15Min"], [150, "subjCoworking2H30Min"],
    [165, "subjCoworking2H45Min"], [180, "subjCoworking3Hours"], [195, "subjCoworking3H15Min"],
    [210, "subjCoworking3H30Min"], [225, "subjCoworking3H45Min"], [240, "subjCoworking4Hours"]
]

// The duration list from a start (milliseconds; NaN when no start is chosen), each entry enabled
// when the room is free for that long from it.
function durationEntries(room, start, pack) {
    var out = []
    for (var n = 0; n < durations.length; ++n) {
        var minutes = durations[n][0]
        var free = !isNaN(start) && CwUtils.isIntervalFree(room, new Date(start), new Date(start + minutes * 60000))
        out.push({ text: pack ? pack[durations[n][1]] : String(minutes), value: minutes, enabled: free })
    }
    return out
}

// Whether a booking stretched from its start to end overlaps no other live booking of the room.
function canStretch(room, booking, end) {
    var events = CwUtils.liveEvents(room)
    for (var n = 0; n < events.length; ++n) {
        var other = events[n]
        if (other === booking || other.uid === booking.uid)
            continue
        if (!(other.end <= booking.start || other.start >= end))
            return false
    }
    return true
}

// The extensions of a booking: +15, +30, +45 and +60 minutes with the new end.
function prolongEntries(room, booking, minutesWord) {
    var out = []
    if (!booking)
        return out
    for (var n = 1; n <= 4; ++n) {
        var end = new Date(booking.end.getTime() + n * 15 * 60000)
        out.push({ text: "+" + n * 15 + minutesWord + " (" + hhmm(end) + ")", value: end.getTime(),
                   enabled: canStretch(room, booking, end) })
    }
    return out
}

// The room search's filter: any size (0), then each distinct capacity above 0, ascending.
function capacityFilters(capacities, allText, andMoreText) {
    var seen = []
    for (var n = 0; n < capacities.length; ++n) {
        var c = Number(capacities[n])
        if (isFinite(c) && c > 0 && seen.indexOf(c) < 0)
            seen.push(c)
    }
    seen.sort(function(a, b) { return a - b })
    var out = [{ text: allText, value: 0, enabled: true }]
    for (var k = 0; k < seen.length; ++k)
        out.push({ text: seen[k] + " " + andMoreText, value: seen[k], enabled: true })
    return out
}

// A room's name in the search, "---" for a room without one.
function roomCaption(room) {
    return room && room.displayName ? String(room.displayName) : "---"
}

// A room of unknown size (0) is listed under every filter.
function listedUnder(capacity, chosen) {
    var c = Number(capacity)
    return !(chosen > 0) || !(c > 0) || c >= chosen
}

// A span of milliseconds in whole minutes as the room search writes it: "hh:mm" from an hour on,
// else two-digit minutes and the minutes word.
function searchSpan(ms, minutesWord) {
    var m = Math.max(0, Math.floor(ms / 60000))
    return m >= 60 ? two(Math.floor(m / 60)) + ":" + two(m % 60) : two(m) + minutesWord
}

// The room search's state line of a room at now; pack holds the language texts.
function searchState(room, now, pack) {
    if (!room || !room.valid)
        return pack.subjCoworkingInvalid
    var current = CwUtils.findCurrentMeeting(room, now)
    if (current)
        return pack.subjCoworkingFreeIn + searchSpan(current.end.getTime() - now.getTime(), pack.subjCoworkingminutes)
               + " (в " + hhmm(current.end) + ")"
    var next = CwUtils.findNearMeeting(room, now)
    if (next)
        return pack.subjCoworkingFreeFor + searchSpan(next.start.getTime() - now.getTime(), pack.subjCoworkingminutes)
               + "(" + pack.subjCoworkingFreeUntil + " " + hhmm(next.start) + ")"
    return pack.subjCoworkingFreeFor
}

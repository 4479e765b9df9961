import QtQuick 2.15
import QtTest 1.15
import "qrc:/Classic/Duvovodaz/Coworking/cwUtils.js" as CwUtils

// The booking pages' time rules on a clock each case sets; the bookable resource as the rules
// read it: its validity and its bookings' bounds and cancellation.
TestCase {
    name: "CwUtils"

    function at(h, m, s, ms) {
        return new Date(2026, 4, 4, h, m === undefined ? 0 : m, s === undefined ? 0 : s, ms === undefined ? 0 : ms)
    }
    function booking(from, to, cancelled) {
        return { start: from, end: to, isCancelled: cancelled === true }
    }
    function resource(valid, events) {
        return { valid: valid, events: events }
    }
    function clockAt(t) {
        CwUtils.setClock(function() { return t })
    }

    function cleanup() {
        CwUtils.setClock(null)
    }

    function test_clockSeam() {
        clockAt(at(10, 2, 30))
        compare(CwUtils.now().getTime(), at(10, 2, 30).getTime())
        // A copy: a caller moving it leaves the clock.
        CwUtils.addHours(CwUtils.now(), 3)
        compare(CwUtils.now().getTime(), at(10, 2, 30).getTime())
        CwUtils.setClock(null)
        verify(Math.abs(CwUtils.now().getTime() - Date.now()) < 60000)
    }

    function test_roundDate_data() {
        return [
            { tag: "10:02:30 start", t: at(10, 2, 30), isStart: true, want: at(10, 5) },
            { tag: "10:02:30 end", t: at(10, 2, 30), isStart: false, want: at(10, 0) },
            { tag: "10:05:00.000 start", t: at(10, 5), isStart: true, want: at(10, 5) },
            { tag: "10:05:00.000 end", t: at(10, 5), isStart: false, want: at(10, 5) },
            { tag: "10:05:00.001 start", t: at(10, 5, 0, 1), isStart: true, want: at(10, 10) },
            { tag: "10:05:00.001 end", t: at(10, 5, 0, 1), isStart: false, want: at(10, 5) },
            { tag: "10:04:59 end", t: at(10, 4, 59), isStart: false, want: at(10, 5) },
            { tag: "23:58 start, next day", t: at(23, 58), isStart: true, want: new Date(2026, 4, 5, 0, 0) },
        ]
    }
    function test_roundDate(d) {
        var t = new Date(d.t.getTime())
        var out = CwUtils.roundDate(t, d.isStart)
        compare(t.getTime(), d.want.getTime(), t.toString())
        compare(out, t)
    }

    function test_minutesAndMoves() {
        compare(CwUtils.dtToMin(at(13, 25, 59)), 13 * 60 + 25)
        var t = at(10)
        CwUtils.addMinutes(t, 90)
        compare(t.getTime(), at(11, 30).getTime())
        CwUtils.addHours(t, -2)
        compare(t.getTime(), at(9, 30).getTime())
    }

    // Clipped to [now, now + 12 h] before turning into minutes of the day.
    function test_cropEvent_data() {
        return [
            { tag: "inside", from: at(11), to: at(12), want: [660, 720] },
            { tag: "started", from: at(9), to: at(11), want: [600, 660] },
            { tag: "beyond twelve hours", from: at(21), to: at(23), want: [1260, 1320] },
            { tag: "past the window", from: at(20), to: new Date(2026, 4, 5, 1, 0), want: [1200, 1320] },
        ]
    }
    function test_cropEvent(d) {
        clockAt(at(10))
        compare(CwUtils.cropEvent(booking(d.from, d.to)), d.want)
    }

    // Both bounds hold; cancelled bookings are skipped; nothing for an invalid or missing object.
    function test_findMeetingByDate_data() {
        var a = booking(at(10), at(11))
        var cancelled = booking(at(10), at(11), true)
        var b = booking(at(10, 30), at(12))
        return [
            { tag: "at the start", r: resource(true, [a]), t: at(10), want: a },
            { tag: "at the end", r: resource(true, [a]), t: at(11), want: a },
            { tag: "a second after", r: resource(true, [a]), t: at(11, 0, 1), want: null },
            { tag: "cancelled skipped", r: resource(true, [cancelled, b]), t: at(10, 45), want: b },
            { tag: "cancelled alone", r: resource(true, [cancelled]), t: at(10, 15), want: null },
            { tag: "invalid", r: resource(false, [a]), t: at(10, 15), want: null },
            { tag: "no object", r: null, t: at(10, 15), want: null },
        ]
    }
    function test_findMeetingByDate(d) {
        compare(CwUtils.findMeetingByDate(d.r, d.t), d.want)
        clockAt(d.t)
        compare(CwUtils.findCurrentMeeting(d.r), d.want)
    }

    function test_findNearMeeting_data() {
        var running = booking(at(9), at(11))
        var soon = booking(at(14, 30), at(15))
        var later = booking(at(12), at(13))
        var cancelledSooner = booking(at(11), at(12), true)
        return [
            { tag: "soonest start", r: resource(true, [running, soon, later]), want: later },
            { tag: "cancelled skipped", r: resource(true, [cancelledSooner, soon]), want: soon },
            { tag: "running is no next", r: resource(true, [running]), want: null },
            { tag: "starting now is no next", r: resource(true, [booking(at(10), at(11))]), want: null },
            { tag: "invalid", r: resource(false, [soon]), want: null },
            { tag: "no object", r: undefined, want: null },
        ]
    }
    function test_findNearMeeting(d) {
        clockAt(at(10))
        compare(CwUtils.findNearMeeting(d.r), d.want)
    }

    // A booking's end is free, its start is not; without an object everything may start.
    function test_canStartFrom_data() {
        var r = resource(true, [booking(at(10), at(11)), booking(at(12), at(13), true)])
        return [
            { tag: "before", r: r, t: at(9, 59), want: true },
            { tag: "at the start", r: r, t: at(10), want: false },
            { tag: "inside", r: r, t: at(10, 30), want: false },
            { tag: "at the end", r: r, t: at(11), want: true },
            { tag: "in a cancelled one", r: r, t: at(12, 30), want: true },
            { tag: "no object", r: null, t: at(10, 30), want: true },
        ]
    }
    function test_canStartFrom(d) {
        compare(CwUtils.canStartFrom(d.r, d.t), d.want)
    }

    // Touching is allowed, a minute's overlap is not; without an object nothing is free.
    function test_isIntervalFree_data() {
        var r = resource(true, [booking(at(10), at(11)), booking(at(12), at(13), true)])
        return [
            { tag: "ends at its start", from: at(9), to: at(10), r: r, want: true },
            { tag: "starts at its end", from: at(11), to: at(11, 30), r: r, want: true },
            { tag: "a minute into it", from: at(9), to: at(10, 1), r: r, want: false },
            { tag: "a minute before its end", from: at(10, 59), to: at(11, 30), r: r, want: false },
            { tag: "around it", from: at(9), to: at(12), r: r, want: false },
            { tag: "over a cancelled one", from: at(12), to: at(13), r: r, want: true },
            { tag: "no object", from: at(15), to: at(16), r: null, want: false },
        ]
    }
    function test_isIntervalFree(d) {
        compare(CwUtils.isIntervalFree(d.r, d.from, d.to), d.want)
    }

    // The dial's angles: 12 o'clock up, a booking across it one sector.
    function test_sectorAngles_data() {
        return [
            { tag: "noon to one", s: 720, e: 780, want: [-90, 30] },
            { tag: "three to six", s: 180, e: 360, want: [0, 90] },
            { tag: "23:00 to 01:00", s: 1380, e: 60, want: [240, 60] },
            { tag: "empty", s: 600, e: 600, want: [210, 0] },
        ]
    }
    function test_sectorAngles(d) {
        compare(CwUtils.sectorAngles(d.s, d.e), d.want)
    }

    // A point of the dial is a time in the coming twelve hours, before and after noon, minutes
    // floored to the accuracy asked for.
    function test_positionToDate_data() {
        return [
            { tag: "10:00, 11 o'clock", now: at(10), deg: 330, acc: 0, want: at(11) },
            { tag: "10:00, 9 o'clock is evening", now: at(10), deg: 270, acc: 0, want: at(21) },
            { tag: "10:00, 10:07 floored to 5", now: at(10), deg: 303.6, acc: 5, want: at(10, 5) },
            { tag: "10:00, 10:07 unrounded", now: at(10), deg: 303.6, acc: 0, want: at(10, 7) },
            { tag: "10:00, acc 7 does not divide", now: at(10), deg: 303.6, acc: 7, want: at(10, 7) },
            { tag: "15:00, 4 o'clock", now: at(15), deg: 120, acc: 0, want: at(16) },
            { tag: "15:00, 2 o'clock is tomorrow", now: at(15), deg: 60, acc: 0, want: new Date(2026, 4, 5, 2, 0) },
            { tag: "15:00, 3 o'clock is now", now: at(15), deg: 90, acc: 0, want: at(15) },
            { tag: "23:30, 11:45", now: at(23, 30), deg: 352.5, acc: 5, want: at(23, 45) },
        ]
    }
    function test_positionToDate(d) {
        clockAt(d.now)
        // Half a minute past the mark, where the floor is not at the mercy of rounding.
        var r = (d.deg + 0.25) * Math.PI / 180
        var out = CwUtils.positionToDate(100 * Math.sin(r), -100 * Math.cos(r), d.acc)
        compare(out.getTime(), d.want.getTime(), out.toString())
        compare(out.getSeconds() + out.getMilliseconds(), 0)
    }

    function test_busyStatus_data() {
        return [
            { tag: "nothing selected", e: null, code: -1, name: "Free", sector: "barStatusUnknown" },
            { tag: "Free", e: { resourceLFBStatus: "Free" }, code: 0, name: "Free", sector: "barStatusFree" },
            { tag: "Tentative", e: { resourceLFBStatus: "Tentative" }, code: 1, name: "Tentative", sector: "barStatusTentative" },
            { tag: "Busy", e: { resourceLFBStatus: "Busy" }, code: 2, name: "Busy", sector: "barStatusBusy" },
            { tag: "OOF", e: { resourceLFBStatus: "OOF" }, code: 3, name: "Busy", sector: "barStatusBusy" },
            { tag: "WorkingElsewhere", e: { resourceLFBStatus: "WorkingElsewhere" }, code: 4, name: "Busy", sector: "barStatusBusy" },
            { tag: "NoData", e: { resourceLFBStatus: "NoData" }, code: 5, name: "NoData", sector: "barStatusNoData" },
            { tag: "Unknown", e: { resourceLFBStatus: "Unknown" }, code: 2147483647, name: "Unknown", sector: "barStatusUnknown" },
        ]
    }
    function test_busyStatus(d) {
        compare(CwUtils.busyStatusOf(d.e), d.code)
        compare(CwUtils.statusName(d.code), d.name)
        compare(CwUtils.diskColorKey(d.code, false), "barStatus" + d.name)
        compare(CwUtils.diskColorKey(d.code, true), "barStatusNoData")
        compare(CwUtils.sectorColorKey(d.e ? d.e.resourceLFBStatus : undefined), d.sector)
    }

    // Nothing at the hand, climbing back to full over the sixty degrees behind it; ahead of the
    // hand and further back untouched.
    function test_fadeFactor_data() {
        return [
            { tag: "at the hand", back: 0, want: 0 },
            { tag: "30 degrees back", back: 30, want: (1 - Math.cos(Math.PI / 6)) / 0.5 },
            { tag: "60 degrees back", back: 60, want: 1 },
            { tag: "90 degrees back", back: 90, want: 1 },
            { tag: "30 degrees ahead", back: -30, want: 1 },
        ]
    }
    function test_fadeFactor(d) {
        for (var hand = -90; hand < 270; hand += 45)
            fuzzyCompare(CwUtils.fadeFactor(hand, hand - d.back), d.want, 1e-9, "hand " + hand)
    }

    // The table's remaining time: at least two digits each, hours past a day not wrapped.
    function test_formatSpan_data() {
        return [
            { tag: "none", ms: 0, want: "00:00:00" },
            { tag: "half an hour", ms: 1800000, want: "00:30:00" },
            { tag: "part of a second", ms: 59999, want: "00:00:59" },
            { tag: "a day and an hour", ms: 25 * 3600000, want: "25:00:00" },
            { tag: "past", ms: -5000, want: "00:00:00" },
        ]
    }
    function test_formatSpan(d) {
        compare(CwUtils.formatSpan(d.ms), d.want)
    }

    // The dialogs' length of a booking in whole minutes, the hours only from one on.
    function test_durationText_data() {
        return [
            { tag: "45 minutes", from: at(10), to: at(10, 45), want: "(45min)" },
            { tag: "2 hours 5", from: at(10), to: at(12, 5), want: "(02h05min)" },
            { tag: "90 minutes", from: at(10), to: at(11, 30), want: "(01h30min)" },
            { tag: "an hour", from: at(10), to: at(11), want: "(01h00min)" },
            { tag: "rounded to the minute", from: at(10), to: at(10, 4, 40), want: "(05min)" },
        ]
    }
    function test_durationText(d) {
        compare(CwUtils.durationText(d.from, d.to, "h", "min"), d.want)
    }

    // The info cells' quadrant by the middle of the cut bounds: 12 to 3, 3 to 6, 6 to 9, 9 to 12.
    function test_quadrantOf_data() {
        return [
            { tag: "00:30-01:30", s: 30, e: 90, want: 0 },
            { tag: "13:00-14:00", s: 780, e: 840, want: 0 },
            { tag: "04:00-05:00", s: 240, e: 300, want: 1 },
            { tag: "19:00-20:00", s: 1140, e: 1200, want: 2 },
            { tag: "22:00-23:00", s: 1320, e: 1380, want: 3 },
            { tag: "11:00-13:00 across noon", s: 660, e: 780, want: 0 },
        ]
    }
    function test_quadrantOf(d) {
        compare(CwUtils.quadrantOf(d.s, d.e), d.want)
    }
}

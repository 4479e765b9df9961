import QtQuick 2.15
import QtTest 1.15
import "qrc:/Classic/Duvovodaz/Coworking/cwUtils.js" as CwUtils
import "qrc:/Classic/Common/Interface1D/Duvovodaz/Coworking/cw1DUtils.js" as Rules

// The 1D booking bar's and room search's rules on a clock each case sets, over rooms as the
// rules read them: validity, capacity and bookings with their bounds and cancellation.
TestCase {
    name: "Cw1DUtils"

    readonly property var pack: ({
        subjCoworkingInvalid: "Not available ", subjCoworkingFreeIn: "Free in ", subjCoworkingFreeFor: "Free for ",
        subjCoworkingFreeUntil: "Free until ", subjCoworkingminutes: " minutes",
        subjCoworking15Min: "15 min", subjCoworking30Min: "30 min", subjCoworking45Min: "45 min",
        subjCoworking1Hour: "1 hour", subjCoworking1H30Min: "1 h 30 min", subjCoworking1H45Min: "1 h 45 min",
        subjCoworking2Hours: "2 hours", subjCoworking2H15Min: "2 h 15 min", subjCoworking2H30Min: "2 h 30 min",
        subjCoworking2H45Min: "2 h 45 min", subjCoworking3Hours: "3 hours", subjCoworking3H15Min: "3 h 15 min",
        subjCoworking3H30Min: "3 h 30 min", subjCoworking3H45Min: "3 h 45 min", subjCoworking4Hours: "4 hours"
    })

    function at(h, m, s) {
        return new Date(2026, 4, 4, h, m === undefined ? 0 : m, s === undefined ? 0 : s)
    }
    function booking(uid, from, to, cancelled) {
        return { uid: uid, start: from, end: to, isCancelled: cancelled === true }
    }
    function room(events, valid) {
        return { valid: valid !== false, events: events }
    }
    function clockAt(t) {
        CwUtils.setClock(function() { return t })
    }
    function texts(list) {
        return list.map(function(e) { return e.text + (e.enabled ? "" : "!") })
    }

    function cleanup() {
        CwUtils.setClock(null)
    }

    // The bar's date first, then the quarter hours from the full hour of now after it and within
    // twelve hours of it; a start inside a booking is offered but not enabled.
    function test_startEntries_data() {
        return [
            { tag: "now, free", now: at(10, 7, 30), date: at(10, 7), events: [], count: 49,
              head: ["Current time", "10:15", "10:30", "10:45"], tail: "22:00" },
            { tag: "now, a booking at 10:30", now: at(10, 7), date: at(10, 7), events: [booking("a", at(10, 30), at(11))],
              count: 49, head: ["Current time", "10:15", "10:30!", "10:45!", "11:00"], tail: "22:00" },
            { tag: "now under way", now: at(10, 7), date: at(10, 7), events: [booking("a", at(10), at(10, 20))],
              count: 49, head: ["Current time!", "10:15!", "10:30"], tail: "22:00" },
            { tag: "from a segment", now: at(10, 7), date: at(14, 37), events: [], count: 49,
              head: ["14:37", "14:45", "15:00"], tail: "02:30" },
            { tag: "on the hour", now: at(10, 0), date: at(10, 0), events: [], count: 48,
              head: ["Current time", "10:15"], tail: "21:45" },
            { tag: "cancelled blocks nothing", now: at(10, 7), date: at(10, 7),
              events: [booking("a", at(10), at(11), true)], count: 49, head: ["Current time", "10:15", "10:30"], tail: "22:00" },
        ]
    }
    function test_startEntries(d) {
        clockAt(d.now)
        var list = Rules.startEntries(room(d.events), d.date, "Current time")
        compare(list.length, d.count)
        compare(texts(list).slice(0, d.head.length), d.head)
        compare(list[list.length - 1].text, d.tail)
        compare(list[0].value, d.date.getTime())
        // The list is in time order and never reaches twelve hours past the bar's date.
        for (var n = 1; n < list.length; ++n) {
            verify(list[n].value > list[n - 1].value)
            verify(list[n].value < d.date.getTime() + 12 * 3600000)
        }
    }

    function test_keptChoice_data() {
        var list = [{ value: 1, enabled: false }, { value: 2, enabled: true }, { value: 3, enabled: true }]
        return [
            { tag: "kept", list: list, previous: 3, want: 2 },
            { tag: "disabled now: first enabled", list: list, previous: 1, want: 1 },
            { tag: "no longer listed", list: list, previous: 9, want: 1 },
            { tag: "nothing before", list: list, previous: undefined, want: 1 },
            { tag: "none enabled", list: [{ value: 1, enabled: false }], previous: 1, want: -1 },
        ]
    }
    function test_keptChoice(d) {
        compare(Rules.keptChoice(d.list, d.previous), d.want)
    }

    // Fifteen lengths without 75 minutes, the last four hours; each enabled while the room is
    // free for it from the start.
    function test_durations() {
        var start = at(10)
        var list = Rules.durationEntries(room([booking("a", at(11, 30), at(12))]), start.getTime(), pack)
        compare(list.map(function(e) { return e.value }),
                [15, 30, 45, 60, 90, 105, 120, 135, 150, 165, 180, 195, 210, 225, 240])
        compare(list[14].text, "4 hours")
        compare(list[3].text, "1 hour")
        compare(texts(list).slice(0, 6), ["15 min", "30 min", "45 min", "1 hour", "1 h 30 min", "1 h 45 min!"])
        // No start chosen: nothing may be booked.
        verify(Rules.durationEntries(room([]), NaN, pack).every(function(e) { return !e.enabled }))
    }

    // An extension is blocked only by another live booking, never by the booking itself.
    function test_prolongEntries() {
        var own = booking("own", at(10), at(10, 30))
        var list = Rules.prolongEntries(room([own, booking("next", at(11, 10), at(12)), booking("gone", at(10, 35), at(10, 40), true)]),
                                        own, " minutes")
        compare(texts(list), ["+15 minutes (10:45)", "+30 minutes (11:00)", "+45 minutes (11:15)!", "+60 minutes (11:30)!"])
        compare(list[1].value, at(11).getTime())
        compare(Rules.prolongEntries(room([]), null, " minutes"), [])
    }

    function test_capacityFilters() {
        var list = Rules.capacityFilters([12, 0, 4, 12, undefined, 10], "Any size", "or more")
        compare(list.map(function(e) { return e.text }), ["Any size", "4 or more", "10 or more", "12 or more"])
        compare(list.map(function(e) { return e.value }), [0, 4, 10, 12])
        compare(Rules.capacityFilters([], "Any size", "or more").length, 1)
    }

    function test_roomCaption() {
        compare(Rules.roomCaption({ displayName: "Aurora" }), "Aurora")
        compare(Rules.roomCaption({ displayName: "" }), "---")
        compare(Rules.roomCaption(null), "---")
    }

    function test_listedUnder_data() {
        return [
            { tag: "any size lists all", capacity: 4, chosen: 0, want: true },
            { tag: "10 lists 10", capacity: 10, chosen: 10, want: true },
            { tag: "10 lists 12", capacity: 12, chosen: 10, want: true },
            { tag: "10 hides 8", capacity: 8, chosen: 10, want: false },
            { tag: "10 lists an unknown size", capacity: 0, chosen: 10, want: true },
        ]
    }
    function test_listedUnder(d) {
        compare(Rules.listedUnder(d.capacity, d.chosen), d.want)
    }

    // Hours and minutes as two-digit fields from an hour on, else two-digit minutes.
    function test_searchState_data() {
        return [
            { tag: "under way, 45 left", events: [booking("a", at(9), at(10, 45))], want: "Free in 45 minutes (в 10:45)" },
            { tag: "under way, 65 left", events: [booking("a", at(9), at(11, 5))], want: "Free in 01:05 (в 11:05)" },
            { tag: "next in 5", events: [booking("a", at(10, 5), at(11))], want: "Free for 05 minutes(Free until  10:05)" },
            { tag: "next in 2:30", events: [booking("a", at(12, 30), at(13))], want: "Free for 02:30(Free until  12:30)" },
            { tag: "free", events: [booking("a", at(8), at(9))], want: "Free for " },
            { tag: "cancelled under way", events: [booking("a", at(9), at(11), true)], want: "Free for " },
        ]
    }
    function test_searchState(d) {
        clockAt(at(10))
        compare(Rules.searchState(room(d.events), at(10), pack), d.want)
        compare(Rules.searchState(room(d.events, false), at(10), pack), "Not available ")
        compare(Rules.searchState(null, at(10), pack), "Not available ")
    }
}

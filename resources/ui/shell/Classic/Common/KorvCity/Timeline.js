.pragma library

// The entries of a meeting room's day from `now` to `end`: the meetings that are not cancelled,
// by start and then by end (a room keeps a moved booking where it was in its list), and the free
// gaps around them, each clipped to the span; entries outside it are
// dropped. With no meetings the span is one free entry; past the end there is nothing.
function entries(meetings, now, end) {
    var from = now.getTime()
    var to = end.getTime()
    if (from >= to)
        return []
    var kept = []
    for (var n = 0; n < (meetings ? meetings.length : 0); ++n) {
        var m = meetings[n]
        if (!m || m.isCancelled)
            continue
        kept.push({"start": new Date(m.start).getTime(), "end": new Date(m.end).getTime()})
    }
    kept.sort(function(a, b) { return a.start - b.start || a.end - b.end })
    var list = []
    var cursor = from
    for (var k = 0; k < kept.length; ++k) {
        var s = Math.max(kept[k].start, from)
        var e = Math.min(kept[k].end, to)
        if (e <= s || e <= cursor)
            continue
        s = Math.max(s, cursor)
        if (s > cursor)
            list.push({"start": cursor, "end": s, "busy": false})
        list.push({"start": s, "end": e, "busy": true})
        cursor = e
    }
    if (cursor < to)
        list.push({"start": cursor, "end": to, "busy": false})
    return list
}

// 19:00 of the day of `now`.
function dayEnd(now) {
    var end = new Date(now.getTime())
    end.setHours(19, 0, 0, 0)
    return end
}

import QtQuick 2.15
import "../rules1D.js" as Rules
import "../bars.js" as Bars
import "qrc:/Classic/Duvovodaz/Coworking/cwUtils.js" as CwUtils

// The room's day as a strip of stretches from now on, twelve hours across. Once a second it is
// made again and scrolled so that now is at its left edge, until the user drags it. A booking
// opens the booking bar with it, a free stretch a new booking from its start.
Flickable {
    id: line
    objectName: "timeLine"

    property var room: null
    // Without the room there is nothing to show; the landscape twin draws its line regardless.
    property bool needsRoom: true
    property bool followsNow: true
    readonly property real gap: ui.c / 8
    readonly property real leastWidth: ui.c * 3 + gap * 2
    readonly property int count: stretches.count
    property alias ticker: ticker
    property alias stretches: stretches

    height: ui.c * 1.5
    clip: true
    contentWidth: row.width
    contentHeight: height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    onMovementStarted: followsNow = false

    function rebuild() {
        var list = needsRoom && !room ? [] : Rules.segments(room, CwUtils.now().getTime())
        var sizes = Rules.widths(list, width, gap, leastWidth)
        // Rows kept where the count holds, so the delegates stay and only their values move.
        if (stretches.count !== list.length)
            stretches.clear()
        for (var i = 0; i < list.length; ++i) {
            var entry = { busy: list[i].busy, start: list[i].start, end: list[i].end, uid: list[i].uid,
                          label: Rules.segmentText(list[i]), size: sizes[i] }
            if (i < stretches.count)
                stretches.set(i, entry)
            else
                stretches.append(entry)
        }
        if (followsNow)
            contentX = Math.max(0, Math.min(Rules.offsetOf(list, sizes, gap, CwUtils.now().getTime()),
                                            contentWidth - width))
    }

    function open(index) {
        if (index < 0 || index >= stretches.count)
            return null
        var entry = stretches.get(index)
        if (!entry.busy)
            return Bars.openBooking(room, null, new Date(entry.start))
        // Looked up again: the list may have changed under the strip.
        var events = CwUtils.liveEvents(room)
        for (var i = 0; i < events.length; ++i)
            if (events[i].uid === entry.uid)
                return Bars.openBooking(room, events[i], null)
        return null
    }

    onRoomChanged: rebuild()
    onWidthChanged: rebuild()
    Component.onCompleted: rebuild()

    Connections {
        target: line.room
        ignoreUnknownSignals: true
        function onEventsChanged() { line.rebuild() }
    }

    Timer {
        id: ticker
        objectName: "ticker"
        interval: 1000
        repeat: true
        running: true
        onTriggered: line.rebuild()
    }

    ListModel {
        id: stretches
    }

    Row {
        id: row
        height: line.height
        spacing: line.gap

        Repeater {
            model: stretches
            delegate: MeetingDelegate {
                width: model.size
                height: row.height
                busy: model.busy
                text: model.label
                onClicked: line.open(index)
            }
        }
    }
}

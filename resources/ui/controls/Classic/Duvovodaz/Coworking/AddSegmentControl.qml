import QtQuick 2.15
import "qrc:/Classic/Duvovodaz/Coworking/cwUtils.js" as CwUtils

// The segment editor over the dial: a new booking's or a booking's changed bounds, moved by two
// handles on the ring in five-minute steps, then applied or dropped. Only the bar's resource
// books; the editor asks it through its signals.
Item {
    id: editor

    property Item bar: null
    property Item view: null
    property string uid: ""
    property bool enableIE: false
    property bool active: false
    property var start: new Date(0)
    property var end: new Date(0)
    property bool startShown: true
    property bool endShown: true
    property var originalStart: null
    property var originalEnd: null
    // Milliseconds between the edited bounds and the booking's; zero for a new booking.
    readonly property real startsDiff: originalStart ? start.getTime() - originalStart.getTime() : 0
    readonly property real endsDiff: originalEnd ? end.getTime() - originalEnd.getTime() : 0
    readonly property bool canApply: applicable()
    property alias roundTimer: rounding
    property alias applyButton: applyArea
    property alias cancelButton: cancelArea
    property alias startThumb: startHandle
    property alias endThumb: endHandle

    function occupy() {
        start = CwUtils.roundDate(CwUtils.now(), true)
        end = CwUtils.addMinutes(new Date(start.getTime()), 5)
        uid = ""
        enableIE = false
        originalStart = null
        originalEnd = null
        startShown = true
        endShown = true
        active = true
    }
    function prolong(booking) {
        if (!booking)
            return
        uid = booking.uid
        enableIE = booking.enableImpersonatingEdit
        originalStart = new Date(booking.start.getTime())
        originalEnd = new Date(booking.end.getTime())
        start = new Date(booking.start.getTime())
        end = new Date(booking.end.getTime())
        var now = CwUtils.now()
        startShown = now <= booking.start
        endShown = CwUtils.addHours(now, 12) >= booking.end
        active = true
    }
    function close() {
        active = false
    }
    // The latest end the editor offers: the coming twelve hours, rounded down, less one step.
    function endLimit() {
        return CwUtils.addMinutes(CwUtils.addHours(CwUtils.roundDate(CwUtils.now(), false), 12), -5)
    }
    function dragStart(pt) {
        var d = view.positionToDate(editor.mapToItem(view, pt.x, pt.y), 5)
        if (d < end)
            start = d
    }
    function dragEnd(pt) {
        var d = view.positionToDate(editor.mapToItem(view, pt.x, pt.y), 5)
        var limit = endLimit()
        if (d > limit)
            d = limit
        if (d > start)
            end = d
    }
    function applicable() {
        if (!active || !view)
            return false
        var events = view.cwEvents
        for (var n = 0; n < events.length; ++n) {
            var e = events[n]
            if (!e || e.isCancelled)
                continue
            if (uid !== "" && e.uid === uid) {
                if (startsDiff === 0 && endsDiff === 0)
                    return false
                continue
            }
            if (start < e.end && end > e.start)
                return false
        }
        return true
    }
    function apply() {
        if (!canApply || !bar || !bar.cwObject)
            return
        if (uid !== "") {
            bar.cwObject.changeMeeting(uid, startsDiff !== 0 ? new Date(start.getTime()) : new Date(NaN),
                                       endsDiff !== 0 ? new Date(end.getTime()) : new Date(NaN), enableIE)
            close()
            return
        }
        bar.askAttendees(new Date(start.getTime()), new Date(end.getTime()))
    }

    visible: active
    width: ui.c * 18 + ui.i * 17
    height: width

    Binding {
        target: editor.view ? editor.view.newEventSegment : null
        property: "start"
        value: editor.start
        when: editor.view !== null
    }
    Binding {
        target: editor.view ? editor.view.newEventSegment : null
        property: "end"
        value: editor.end
        when: editor.view !== null
    }

    Timer {
        id: rounding
        interval: 30000
        repeat: true
        running: editor.active && editor.startShown
        onTriggered: {
            var t = CwUtils.roundDate(CwUtils.now(), true)
            if (t < editor.end) {
                if (editor.start < t)
                    editor.start = t
            } else {
                editor.close()
            }
        }
    }

    TimeThumb {
        id: startHandle
        objectName: "startThumb"
        isStart: true
        visible: editor.startShown
        ringRadius: editor.view ? editor.view.arcRadius : 0
        angle: CwUtils.sectorAngles(CwUtils.dtToMin(editor.start), 0)[0]
        onDragged: editor.dragStart(pt)
    }
    TimeThumb {
        id: endHandle
        objectName: "endThumb"
        isStart: false
        visible: editor.endShown
        ringRadius: editor.view ? editor.view.arcRadius : 0
        angle: CwUtils.sectorAngles(CwUtils.dtToMin(editor.end), 0)[0]
        onDragged: editor.dragEnd(pt)
    }

    Text {
        objectName: "duration"
        anchors.bottom: applyImage.top
        anchors.bottomMargin: ui.i
        anchors.horizontalCenter: parent.horizontalCenter
        textFormat: Text.PlainText
        font.pixelSize: ui.fsm
        font.bold: true
        color: "white"
        text: Langpack.engineryCoworkingResSegmentDuration.arg(Qt.formatTime(editor.start, "HH:mm"))
                                                          .arg(Qt.formatTime(editor.end, "HH:mm"))
    }
    Image {
        id: applyImage
        anchors.centerIn: parent
        width: ui.c * 3 + ui.i * 2
        height: width
        sourceSize: Qt.size(width, height)
        opacity: editor.canApply ? 1 : 0.4
        source: "image://orvel/Classic/Images/InspectorBar/Ok.svg"
        MouseArea {
            id: applyArea
            objectName: "applyButton"
            anchors.fill: parent
            enabled: editor.canApply
            onClicked: editor.apply()
        }
    }
    Image {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.verticalCenter
        anchors.topMargin: ui.c * 2.5 + ui.i * 2 - height / 2
        width: ui.c * 1.5 + ui.i
        height: width
        sourceSize: Qt.size(width, height)
        source: "image://orvel/Classic/Images/InspectorBar/Cancel.svg"
        MouseArea {
            id: cancelArea
            objectName: "cancelButton"
            anchors.fill: parent
            onClicked: editor.close()
        }
    }
}

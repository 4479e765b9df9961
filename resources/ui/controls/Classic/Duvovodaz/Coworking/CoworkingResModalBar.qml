import QtQuick 2.15
import QtQuick.Shapes 1.15
import Orvel 1.0
import "qrc:/Classic/Common/Bars/ModalBars/Centered"
import "qrc:/Classic/Duvovodaz/Coworking/cwUtils.js" as CwUtils

// One meeting room's or workplace's bookings of the coming twelve hours on a clock dial, and the
// ways to book it, move a booking's bounds and release one. The bar keeps only the selection and
// the segment being edited; the bookings are the resource's.
SelfDestructiveModalBar {
    id: bar
    objectName: "bookingBar"

    readonly property QtObject cwObject: object
    readonly property string timeZoneInfo: cwObject ? textOf(cwObject.timeZoneWindowsId()) : "Undefined"
    readonly property string attendeesBar: "Classic/Duvovodaz/Coworking/AddInfoModalBar"
    readonly property string confirmBar: "Classic/Duvovodaz/Coworking/ConfirmFreeMeetingModalBar"
    readonly property string infoBar: "Classic/Duvovodaz/Coworking/ShowInfoModalBar"
    readonly property real ringOuter: view.arcRadius + view.arcThickness / 2
    property bool hadObject: false
    // The bars this one opened that go with it.
    property var ownBars: []
    property alias view: view
    property alias segment: segment
    property alias busyOverlay: busyOverlay
    readonly property QtObject selected: view.selectedUID !== "" && view.sectorBySelectedUID() >= 0
                                         ? view.cwEvents[view.sectorBySelectedUID()] : null
    readonly property bool canEdit: !!selected && selected.editMode === CoworkingEditMode.Editor
    readonly property var infoCells: layoutCells(view.cwEvents, view.currentDate)

    function textOf(bytes) {
        if (bytes === undefined || bytes === null)
            return ""
        if (typeof bytes === "string")
            return bytes
        var out = ""
        var view8 = new Uint8Array(bytes)
        for (var n = 0; n < view8.length; ++n)
            out += String.fromCharCode(view8[n])
        return out
    }
    function refreshDate() {
        view.currentDate = cwObject ? cwObject.currentLocalDateTime() : CwUtils.now()
    }
    // The first minute from now that no booking holds.
    function firstFreeMinute() {
        var t = CwUtils.now()
        t.setSeconds(0, 0)
        for (var n = 0; n < 24 * 60 && view.timeIsBusy(t); ++n)
            CwUtils.addMinutes(t, 1)
        return t
    }
    // Where each booking of the coming twelve hours shows its cell: its quadrant of the dial by
    // the middle of its cut bounds, its place in that quadrant's stack and the stack's size.
    function layoutCells(events, date) {
        var from = CwUtils.now()
        var until = CwUtils.addHours(CwUtils.now(), 12)
        var stacks = [[], [], [], []]
        for (var n = 0; n < events.length; ++n) {
            var e = events[n]
            if (!e || e.start > until || e.end < from)
                continue
            var cut = CwUtils.cropEvent(e)
            var q = CwUtils.quadrantOf(cut[0], cut[1])
            stacks[q].push({ event: e, quadrant: q, middle: CwUtils.sectorAngles(cut[0], cut[1]) })
        }
        var out = []
        for (q = 0; q < 4; ++q) {
            var stack = stacks[q]
            if (q === 0 || q === 2)
                stack.reverse()
            for (var k = 0; k < stack.length; ++k) {
                stack[k].k = k
                stack[k].count = stack.length
                out.push(stack[k])
            }
        }
        return out
    }
    function selectCell(meeting) {
        if (!meeting)
            return
        if (meeting.uid === view.selectedUID) {
            openBar(infoBar, {"object": cwObject, "meeting": meeting}, false)
            return
        }
        view.selectedUID = meeting.uid
    }
    function clickRing(pt) {
        var d = Math.sqrt(Math.pow(pt.x - view.width / 2, 2) + Math.pow(pt.y - view.height / 2, 2))
        if (d < view.arcRadius - view.arcThickness || d > view.arcRadius + view.arcThickness)
            return false
        view.selectSectorByTime(view.positionToDate(pt))
        return true
    }
    function openBar(path, properties, own) {
        var made = rootUI.createBar(path, properties)
        if (!made)
            return null
        if (own) {
            ownBars.push(made)
            made.closed.connect(function() {
                // The booking bar may have gone first, taking this one with it.
                if (!bar)
                    return
                var left = []
                for (var n = 0; n < bar.ownBars.length; ++n)
                    if (bar.ownBars[n] !== made)
                        left.push(bar.ownBars[n])
                bar.ownBars = left
            })
        }
        made.open()
        return made
    }
    function askAttendees(start, end) {
        var made = openBar(attendeesBar, {"startDate": start, "endDate": end, "cwObject": cwObject}, true)
        if (!made)
            return
        made.caption.text = bar.caption.text
        made.done.connect(function(info) {
            if (bar.cwObject)
                bar.cwObject.addMeeting(info.subject, info.startDt, info.endDt, info.appendResource,
                                        info.required, info.optional)
            segment.close()
        })
    }
    function askRelease() {
        var meeting = selected
        if (!meeting || !canEdit)
            return
        var uid = meeting.uid
        var impersonate = meeting.enableImpersonatingEdit
        var made = openBar(confirmBar, {"message": Langpack.engineryCoworkingConfirmFreeMeeting}, true)
        if (!made)
            return
        made.done.connect(function(ok) {
            if (ok === true && bar.cwObject)
                bar.cwObject.releaseMeeting(uid, impersonate)
        })
    }

    caption.text: cwObject ? cwObject.displayName : ""
    caption.textFormat: Text.PlainText

    onObjectChanged: {
        if (object)
            hadObject = true
        else if (hadObject)
            close()
    }
    onClosed: {
        var open = ownBars
        ownBars = []
        for (var n = 0; n < open.length; ++n)
            open[n].close()
    }
    Component.onCompleted: {
        hadObject = !!object
        refreshDate()
    }

    Connections {
        target: bar.cwObject
        ignoreUnknownSignals: true
        function onTickChanged() { bar.refreshDate() }
    }
    Connections {
        target: view
        function onSelectedUIDChanged() { segment.close() }
    }

    Item {
        id: face
        objectName: "face"
        anchors.fill: parent

        CoworkingView {
            id: view
            objectName: "dial"
            anchors.centerIn: parent
            width: ui.c * 14 + ui.i * 13
            height: width
            cwEvents: bar.cwObject ? bar.cwObject.events : []
            addSegmentor: segment
            addSegmentMode: segment.active

            MouseArea {
                objectName: "ringArea"
                anchors.fill: parent
                onClicked: bar.clickRing(Qt.point(mouse.x, mouse.y))
            }
        }

        // The clock face: the coming twelve hours from the next one on, the last one, the
        // current hour, half seen.
        Repeater {
            id: hours
            objectName: "hours"
            model: 12
            Item {
                readonly property int hour: view.currentDate.getHours()
                readonly property real angle: (((hour % 12) + index + 1) * 30 - 90) * Math.PI / 180
                readonly property real r: ui.c * 7 + ui.i * 6
                readonly property int label: (hour + index + 1) % 24
                x: face.width / 2 + r * Math.cos(angle)
                y: face.height / 2 + r * Math.sin(angle)
                opacity: index === 11 ? 0.5 : 1
                Rectangle {
                    x: -width / 2
                    y: -height / 2
                    width: ui.i
                    height: width
                    radius: width / 2
                    color: Skin.settingsMain
                }
                Text {
                    objectName: "hourText"
                    x: (ui.c / 2 + ui.i) * Math.cos(parent.angle) - width / 2
                    y: (ui.c / 2 + ui.i) * Math.sin(parent.angle) - height / 2
                    textFormat: Text.PlainText
                    font.pixelSize: ui.fsm
                    color: Skin.settingsMain
                    text: String(parent.label)
                }
            }
        }

        SecondsArc {
            objectName: "secondsArc"
            anchors.centerIn: parent
            busy: !!bar.cwObject && bar.cwObject.busy
        }

        Column {
            objectName: "centre"
            anchors.centerIn: parent
            visible: !segment.active
            Text {
                objectName: "statusWord"
                anchors.horizontalCenter: parent.horizontalCenter
                textFormat: Text.PlainText
                font.pixelSize: ui.fsm
                color: Skin.settingsMain
                text: Langpack["enumEngineryCoworkingResStatus" + CwUtils.statusName(view.busyStatus)]
            }
            Text {
                objectName: "centreTime"
                anchors.horizontalCenter: parent.horizontalCenter
                // Rich only for the free-from form, which carries digits alone.
                textFormat: bar.selected ? Text.PlainText : Text.RichText
                font.pixelSize: ui.fsb * 1.5
                color: Skin.settingsMain
                text: bar.selected ? Qt.formatTime(view.currentDate, "hh:mm")
                                   : Langpack.engineryCoworkingResFreeFrom.arg(
                                         Qt.formatTime(bar.firstFreeMinute(view.cwEvents, view.currentDate), "hh:mm"))
            }
            Text {
                objectName: "timeZone"
                anchors.horizontalCenter: parent.horizontalCenter
                textFormat: Text.PlainText
                font.pixelSize: ui.fss
                color: Skin.settingsMain
                visible: text !== ""
                text: bar.timeZoneInfo
            }
        }

        Text {
            id: occupy
            objectName: "occupyButton"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: parent.verticalCenter
            anchors.topMargin: ui.c * 2 + ui.i
            visible: view.busyStatus <= 0 && !segment.active
            textFormat: Text.PlainText
            font.pixelSize: ui.fsb
            color: Skin.settingsMain
            text: Langpack.engineryCoworkingResActionOccupy
            SequentialAnimation on scale {
                loops: Animation.Infinite
                NumberAnimation { from: 0.75; to: 1; duration: 6000 }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: segment.occupy()
            }
        }

        Item {
            id: actions
            objectName: "actions"
            anchors.horizontalCenter: parent.horizontalCenter
            y: parent.height / 2 + ui.c * 3 + ui.i * 2 - height / 2
            width: ui.c * 8
            height: ui.c
            visible: view.busyStatus > 0 && !segment.active
            Rectangle {
                anchors.centerIn: parent
                width: 2
                height: ui.c
                color: Skin.settingsMain
            }
            Text {
                objectName: "freeButton"
                anchors.right: parent.horizontalCenter
                anchors.rightMargin: ui.i
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                font.pixelSize: ui.fsm
                color: bar.canEdit ? Skin.settingsMain : Skin.divider
                text: Langpack.engineryCoworkingResActionFree
                MouseArea {
                    anchors.fill: parent
                    enabled: bar.canEdit
                    onClicked: bar.askRelease()
                }
            }
            Text {
                objectName: "changeButton"
                anchors.left: parent.horizontalCenter
                anchors.leftMargin: ui.i
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                font.pixelSize: ui.fsm
                color: bar.canEdit ? Skin.settingsMain : Skin.divider
                text: Langpack.engineryCoworkingResActionChange
                MouseArea {
                    anchors.fill: parent
                    enabled: bar.canEdit
                    onClicked: segment.prolong(bar.selected)
                }
            }
        }

        AddSegmentControl {
            id: segment
            objectName: "segmentEditor"
            anchors.centerIn: parent
            bar: bar
            view: view
        }

        // The bookings' cells beside the dial, each joined to the middle of its band.
        Repeater {
            id: cells
            objectName: "infoCells"
            model: bar.infoCells
            Item {
                id: placed
                readonly property var slot: modelData
                readonly property bool onRight: slot.quadrant < 2
                readonly property bool upwards: slot.quadrant === 0 || slot.quadrant === 3
                readonly property real laneOffset: (slot.count - slot.k - 1) * ui.c / 2
                readonly property real cellX: onRight ? face.width - cell.width : 0
                readonly property real cellY: upwards ? face.height / 2 - (cell.height + ui.i) * (slot.k + 1) - ui.i / 2
                                                      : face.height / 2 + (cell.height + ui.i) * slot.k + ui.i / 2
                readonly property real nearX: onRight ? cellX : cellX + cell.width
                readonly property real midAngle: (slot.middle[0] + slot.middle[1] / 2) * Math.PI / 180
                readonly property point from: Qt.point(face.width / 2 + bar.ringOuter * Math.cos(midAngle),
                                                       face.height / 2 + bar.ringOuter * Math.sin(midAngle))
                readonly property real laneY: upwards ? laneOffset : face.height - laneOffset
                readonly property real turnX: onRight ? nearX - laneOffset - ui.c / 2 : nearX + laneOffset + ui.c / 2
                anchors.fill: parent
                visible: !slot.event.isCancelled

                Shape {
                    anchors.fill: parent
                    antialiasing: true
                    ShapePath {
                        fillColor: "transparent"
                        strokeColor: cell.lineColor
                        strokeWidth: 2
                        startX: placed.from.x
                        startY: placed.from.y
                        PathLine { x: placed.from.x; y: placed.laneY }
                        PathLine { x: placed.turnX; y: placed.laneY }
                        PathLine { x: placed.turnX; y: placed.cellY + cell.height / 2 }
                        PathLine { x: placed.nearX; y: placed.cellY + cell.height / 2 }
                    }
                }
                ReserveInfoCell {
                    id: cell
                    objectName: "infoCell"
                    x: placed.cellX
                    y: placed.cellY
                    meeting: placed.slot.event
                    selected: placed.slot.event.uid === view.selectedUID
                    onClicked: bar.selectCell(placed.slot.event)
                }
            }
        }
    }

    // While the resource asks its mail server, nothing of the bar takes input.
    BusyCover {
        id: busyOverlay
        objectName: "busyOverlay"
        parent: bar
        visible: !!bar.cwObject && bar.cwObject.busy
    }
}

import QtQuick 2.15
import QtQuick.Window 2.15
import Orvel 1.0
import "rules1D.js" as Rules
import "qrc:/Classic/Duvovodaz/Coworking/cwUtils.js" as CwUtils

// Booking in one tap: while the room is free, a few minutes from now; while a meeting runs,
// ending it or running it on. What may be pressed is worked out again every second; the room
// refuses in its own code what the rights do not allow.
Column {
    id: quick
    objectName: "quickActions"

    property var room: null
    property var current: null
    property date now: CwUtils.now()
    readonly property bool canEdit: !!current && current.editMode === CoworkingEditMode.Editor
    // Per offered length, whether it fits now.
    property var quickFree: []
    property var prolongFree: []
    readonly property bool anyProlong: prolongFree.indexOf(true) >= 0
    property bool prolongOpen: false
    property alias ticker: ticker
    property alias prolongList: catcher

    spacing: ui.c / 4

    function refresh() {
        now = CwUtils.now()
        current = CwUtils.findCurrentMeeting(room)
        quickFree = Rules.quickMinutes.map(function(m) {
            return !!quick.room && CwUtils.isIntervalFree(quick.room, now, CwUtils.addMinutes(new Date(now.getTime()), m))
        })
        prolongFree = Rules.prolongMinutes.map(function(m) {
            return !!quick.current && Rules.canProlong(quick.room, quick.current, quick.prolongEnd(m))
        })
        if (!current)
            prolongOpen = false
    }
    function prolongEnd(minutes) {
        return current ? CwUtils.addMinutes(new Date(current.end.getTime()), minutes) : null
    }
    function book(minutes) {
        if (!room)
            return
        var start = Rules.wholeMinute(CwUtils.now())
        room.addMeeting(Langpack.subjCoworkingQuickBooking, start,
                        CwUtils.addMinutes(new Date(start.getTime()), minutes), false, [], [])
    }
    function close() {
        if (room && current)
            room.releaseMeeting(current.uid, current.enableImpersonatingEdit)
    }
    function prolong(minutes) {
        prolongOpen = false
        if (room && current)
            room.changeMeeting(current.uid, new Date(NaN), prolongEnd(minutes), current.enableImpersonatingEdit)
    }

    onRoomChanged: refresh()
    Component.onCompleted: refresh()

    Connections {
        target: quick.room
        ignoreUnknownSignals: true
        function onEventsChanged() { quick.refresh() }
        function onValidChanged() { quick.refresh() }
    }

    Timer {
        id: ticker
        objectName: "ticker"
        interval: 1000
        repeat: true
        running: true
        onTriggered: quick.refresh()
    }

    Text {
        objectName: "quickCaption"
        textFormat: Text.PlainText
        font.pixelSize: ui.c / 2
        color: "white"
        text: quick.current ? Langpack.subjCoworkingCurrentBooking : Langpack.subjCoworkingQuickBooking
    }

    Row {
        objectName: "quickButtons"
        visible: !quick.current
        spacing: ui.c / 4

        Repeater {
            model: Rules.quickMinutes
            delegate: PageButton {
                objectName: "quick" + modelData
                enabled: quick.quickFree[index] === true
                text: modelData + Langpack.subjCoworkingminutes
                onClicked: quick.book(modelData)
            }
        }
    }

    Row {
        objectName: "meetingButtons"
        visible: !!quick.current
        spacing: ui.c / 4

        PageButton {
            objectName: "closeMeeting"
            enabled: quick.canEdit
            text: Langpack.subjCoworkingCloseMeeting
            onClicked: quick.close()
        }

        PageButton {
            id: prolongButton
            objectName: "prolongMeeting"
            enabled: quick.canEdit && quick.anyProlong
            text: Langpack.subjCoworkingProlongMeeting
            onClicked: quick.prolongOpen = true
        }
    }

    // The extensions, over everything; a tap beside them closes them.
    MouseArea {
        id: catcher
        objectName: "prolongCatcher"
        parent: quick.Window.contentItem
        width: parent ? parent.width : 0
        height: parent ? parent.height : 0
        z: 2000
        visible: quick.prolongOpen
        onClicked: quick.prolongOpen = false

        Column {
            objectName: "prolongList"
            readonly property point at: quick.prolongOpen ? prolongButton.mapToItem(parent, 0, prolongButton.height) : Qt.point(0, 0)
            x: at.x
            y: at.y
            spacing: ui.c / 8

            Repeater {
                model: Rules.prolongMinutes
                delegate: PageButton {
                    objectName: "prolong" + modelData
                    width: ui.c * 6
                    enabled: quick.canEdit && quick.prolongFree[index] === true
                    text: "+" + modelData + Langpack.subjCoworkingminutes + " " + (quick.current
                          ? Qt.formatTime(quick.prolongEnd(modelData), "hh:mm") : "")
                    onClicked: quick.prolong(modelData)
                }
            }
        }
    }
}

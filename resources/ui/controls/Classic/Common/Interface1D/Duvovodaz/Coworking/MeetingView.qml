import QtQuick 2.15
import "qrc:/Classic/Duvovodaz/Coworking/cwUtils.js" as CwUtils

// The room at a glance: red while a meeting runs, green while free, grey without valid data;
// its name and state line, the card of the running or next meeting, and what the room offers.
// The meetings are worked out again every second and whenever the room's list changes.
Rectangle {
    id: view
    objectName: "meetingView"

    property var room: null
    property var current: null
    property var next: null
    property date now: CwUtils.now()
    readonly property bool valid: !!room && room.valid
    readonly property string look: !valid ? "invalid" : current ? "busy" : "free"
    readonly property var shades: ({ "busy": ["#E53935", "#8E1B1B"], "free": ["#2DB45A", "#14652F"],
                                     "invalid": ["#7A7D86", "#45474E"] })
    property alias ticker: ticker

    radius: ui.c / 2
    gradient: Gradient {
        GradientStop { position: 0; color: view.shades[view.look][0] }
        GradientStop { position: 1; color: view.shades[view.look][1] }
    }

    function refresh() {
        now = CwUtils.now()
        current = CwUtils.findCurrentMeeting(room)
        next = current ? null : CwUtils.findNearMeeting(room)
    }

    onRoomChanged: refresh()
    Component.onCompleted: refresh()

    Connections {
        target: view.room
        ignoreUnknownSignals: true
        function onEventsChanged() { view.refresh() }
        function onValidChanged() { view.refresh() }
    }

    Timer {
        id: ticker
        objectName: "ticker"
        interval: 1000
        repeat: true
        running: true
        onTriggered: view.refresh()
    }

    Column {
        id: column
        anchors.fill: parent
        anchors.margins: ui.c / 2
        spacing: ui.c / 2

        RoomInfo {
            width: column.width
            room: view.room
            current: view.current
            next: view.next
            now: view.now
        }

        CardInfo {
            width: column.width
            meeting: view.current || view.next
        }

        RoomDevices {
            width: column.width
            room: view.room
        }
    }
}

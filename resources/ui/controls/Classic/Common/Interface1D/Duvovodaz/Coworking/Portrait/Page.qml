import QtQuick 2.15
import "../bars.js" as Bars
import ".."

// The room page of a tablet at the door: the room at a glance above, the quick bookings, the
// room's time line and the buttons to the booking bar and the room search below. At the door
// (p1DforceCoworking) only the room is shown. Without valid data nothing here can be pressed.
Item {
    id: page
    objectName: "roomPage"

    property var room: null
    readonly property bool atTheDoor: ClientSettings.p1DforceCoworking
    property alias meetingView: meetingView
    property alias quickActions: quickActions
    property alias timeLine: timeLine

    enabled: !!room && room.valid

    function openBooking() {
        return Bars.openBooking(room, null, null)
    }
    function openSearch() {
        return Bars.openSearch()
    }

    MeetingView {
        id: meetingView
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: page.atTheDoor ? parent.bottom : quickActions.top
        anchors.bottomMargin: page.atTheDoor ? 0 : ui.c / 2
        room: page.room
    }

    QuickActionsControl {
        id: quickActions
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: timeLine.top
        anchors.bottomMargin: ui.c / 2
        visible: !page.atTheDoor
        room: page.room
    }

    TimeLine {
        id: timeLine
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: footer.top
        anchors.bottomMargin: ui.c / 2
        visible: !page.atTheDoor
        room: page.room
    }

    Row {
        id: footer
        objectName: "pageFooter"
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        visible: !page.atTheDoor
        spacing: ui.c / 2

        PageButton {
            objectName: "bookRoom"
            text: Langpack.subjCoworkingBookRoom
            onClicked: page.openBooking()
        }
        PageButton {
            objectName: "searchRoom"
            text: Langpack.subjCoworkingSearchRoom
            onClicked: page.openSearch()
        }
    }
}

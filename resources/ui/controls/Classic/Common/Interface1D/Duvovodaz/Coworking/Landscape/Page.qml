import QtQuick 2.15
import "../bars.js" as Bars
import ".."

// The room page laid out across: the room and the two buttons on one side, a strip kept free
// on the other. Nothing opens it yet.
Item {
    id: page
    objectName: "roomPageLandscape"

    property var room: null
    readonly property real stripWidth: ui.c * 6

    enabled: !!room && room.valid

    MeetingView {
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: strip.left
        anchors.rightMargin: ui.c / 2
        anchors.bottom: footer.visible ? footer.top : parent.bottom
        anchors.bottomMargin: footer.visible ? ui.c / 2 : 0
        room: page.room
    }

    Row {
        id: footer
        objectName: "pageFooter"
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        visible: !ClientSettings.p1DEnableMonopoly
        spacing: ui.c / 2

        PageButton {
            objectName: "bookRoom"
            text: Langpack.subjCoworkingBookRoom
            onClicked: Bars.openBooking(page.room, null, null)
        }
        PageButton {
            objectName: "searchRoom"
            text: Langpack.subjCoworkingSearchRoom
            onClicked: Bars.openSearch()
        }
    }

    Item {
        id: strip
        objectName: "strip"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        width: page.stripWidth
    }
}

import QtQuick 2.15
import Orvel 1.0
import "../../Components"
import "Portrait" as Portrait
import "rules1D.js" as Rules

// The meeting-room panel of the 1D page: the shown room's time line. A click on the card opens
// the room page.
DuvovodazView {
    id: panel
    objectName: "coworkingPanel1D"

    readonly property var room: Rules.shownRoom(subgShell,
                                                typeof sessionSettings !== "undefined" && sessionSettings
                                                ? sessionSettings.meetingRoomSelected : -1,
                                                typeof rootUI !== "undefined" && rootUI ? rootUI.project : null)
    property alias timeLine: timeLine

    subjData: DuvovodazDescription {
        type: DuvovodazType.Coworking
        icon: "qrc:/Classic/Common/Interface1D/Duvovodaz/Coworking/Images/Duvovodaz.svg"
        color: "#FD4011"
        monopolyUrl: "qrc:/Classic/Common/Interface1D/Duvovodaz/Coworking/PanelMonopoly.qml"
    }
    content.anchors.topMargin: ui.c * 2

    Text {
        id: caption
        objectName: "bookingTimeCaption"
        textFormat: Text.PlainText
        font.pixelSize: ui.c / 2
        color: "white"
        text: Langpack.subjCoworkingBookingTime
    }

    Portrait.TimeLine {
        id: timeLine
        anchors.top: caption.bottom
        anchors.topMargin: ui.i
        anchors.left: parent.left
        anchors.right: parent.right
        room: panel.room
    }
}

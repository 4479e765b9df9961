import QtQuick 2.15
import Orvel 1.0
import ".."
import "../../Common/Controls"

// The access subsystem's side bar: its icon at the scene's edge, no commands.
SideExpandBar {
    id: bar
    objectName: "AccessSideBar"

    OrvelImage {
        objectName: "icon"
        width: ui.c * 2 + ui.i
        height: width
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        source: "image://orvel/Classic/Images/Duvovodaz/Access/DuvovodazIcon.svg?access.main=" + Skin.access.main
    }
}

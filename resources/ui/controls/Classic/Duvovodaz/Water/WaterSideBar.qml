import QtQuick 2.15
import Orvel 1.0
import ".."
import "../../Common/Controls"

// The water group's side bar: its icon, wider than most bars, and no commands.
SideExpandBar {
    id: bar
    objectName: "WaterSideBar"
    expandedWidth: ui.c * 3 + ui.i * 2
    monopolyWidth: ui.c * 4 + ui.i * 3

    OrvelImage {
        objectName: "icon"
        width: ui.c * 2 + ui.i
        height: width
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        source: "image://orvel/Classic/Images/Duvovodaz/Water/duvovodaz.svg?application.system1=" + Skin.water.main
    }
}

import QtQuick 2.15
import Orvel 1.0
import ".."
import "../../Common/Controls"

// The generic devices' side bar: their icon and no commands.
SideExpandBar {
    id: bar
    objectName: "GenericsSideBar"
    expandedWidth: ui.c * 3 + ui.i * 2
    monopolyWidth: ui.c * 4 + ui.i * 3

    OrvelImage {
        objectName: "icon"
        width: ui.c * 2 + ui.i
        height: width
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        source: "image://orvel/Classic/Images/Duvovodaz/Generics/generics.svg?application.system1=" + Skin.generic.main
    }
}

import QtQuick 2.15
import Orvel 1.0
import ".."
import "../Shading"

// The side bar of a location's first-generation shading as a whole: the shading groups' one
// button over the mechanics group.
SideExpandBar {
    id: bar
    objectName: "MechanicsSideBar"

    readonly property QtObject subj: subgShell

    ShadeGroupButton {
        name: "mechanics"
        group: bar.subj
        sideBar: bar
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
    }
}

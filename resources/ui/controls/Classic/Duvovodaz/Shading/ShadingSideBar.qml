import QtQuick 2.15
import Orvel 1.0
import ".."

// The side bar of a location's second-generation shading group as a whole: the shading groups'
// one button over it.
SideExpandBar {
    id: bar
    objectName: "ShadingSideBar"

    readonly property ShadingObject shading: subgShell

    ShadeGroupButton {
        name: "shading"
        group: bar.shading
        sideBar: bar
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
    }
}

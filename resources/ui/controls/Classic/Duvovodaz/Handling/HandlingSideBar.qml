import QtQuick 2.15
import Orvel 1.0
import ".."
import "../../Common/Controls"

// The handling group's side bar: one button that opens the wall of the group's cameras. Only one
// wall at a time: the button brings back the one already open. While the bar is full page the
// scene's building is drawn as a wireframe, so that the ribbon's beams find their cameras.
SideExpandBar {
    id: bar
    objectName: "HandlingSideBar"

    readonly property QtObject handling: subgShell
    readonly property string wallBar: "Classic/Duvovodaz/Handling/CameraWall"
    // The wall this bar opened, until it closes.
    property Item wall: null
    property alias showCli: camButton.isActive

    function openWall() {
        if (wall) {
            wall.open()
            return
        }
        if (!rootItem || !handling)
            return
        var made = rootItem.createBar(wallBar, {object: handling})
        if (!made)
            return
        wall = made
        made.closed.connect(function() {
            if (bar.wall === made)
                bar.wall = null
        })
        made.open()
    }

    onBarStateChanged: {
        if (typeof dadod !== "undefined" && dadod)
            dadod.setWireframe(barState === DuvovodazState.MONOPOLY)
    }

    OrvelButton {
        id: camButton
        objectName: "camButton"
        anchors.right: parent.right
        anchors.rightMargin: ui.i
        anchors.verticalCenter: parent.verticalCenter
        isActive: bar.wall !== null
        onClicked: bar.openWall()

        OrvelImage {
            width: ui.c * 2
            height: width
            source: "image://orvel/Classic/Images/Duvovodaz/Handling/Cam.svg"
        }
    }
}

import QtQuick 2.15
import Orvel 1.0
import ".."
import "../../Common/Controls"

// The side bar of a location's first-generation shading as a whole. Its one button stops the
// group on a click; held, it puts the one-axis lever under the finger, whose up and down arms
// open and close the group and whose middle stops it. The group's own methods check the user's
// rights.
SideExpandBar {
    id: bar
    objectName: "MechanicsSideBar"

    readonly property QtObject subj: subgShell
    readonly property real buttonSide: ui.c * 2 + ui.i

    function drive(action) {
        if (!subj)
            return
        if (action === 1)
            subj.open()
        else if (action === 2)
            subj.close()
        else
            subj.stop()
    }

    Item {
        id: button
        objectName: "mechanicsButton"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: bar.buttonSide
        height: bar.buttonSide
        enabled: bar.subj !== null

        OrvelImage {
            anchors.fill: parent
            anchors.margins: ui.i
            source: "image://orvel/Classic/Images/Duvovodaz/Mechanics/shutters_side_bar.svg"
        }

        MouseArea {
            id: buttonArea
            objectName: "mechanicsButtonArea"
            anchors.fill: parent
            onClicked: bar.drive(0)
            onPressAndHold: {
                bar.focus(true)
                var at = mapToItem(lever.parent, mouse.x, mouse.y)
                lever.open(at.x, at.y)
            }
            onPositionChanged: {
                if (lever.visible)
                    lever.updatePos(mapToItem(lever, mouse.x, mouse.y))
            }
            onReleased: lever.visible = false
            onCanceled: lever.visible = false
        }
    }

    // One lever for the life of the bar: its action stays between gestures, and opening it
    // again puts it back in the middle, which stops the group.
    ShutterCtrl1Dim {
        id: lever
        objectName: "mechanicsLever"
        parent: bar
        z: 2
        onActionChanged: bar.drive(action)
    }
}

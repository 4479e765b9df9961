import QtQuick 2.15
import Orvel 1.0
import "../../Common/Controls"

// The one button of a shading group's side bar. A click stops the group; held, it raises the bar
// and puts the one-axis lever under the finger, whose up and down arms open and close the group
// and whose middle stops it. The group's own methods check the user's rights.
Item {
    id: control
    objectName: name + "Button"

    // The group to drive, and the side bar that owns the button and holds the lever.
    property QtObject group: null
    property Item sideBar: null
    // The start of the button's, its area's and its lever's object names.
    property string name: "shading"
    readonly property alias lever: leverItem

    function drive(action) {
        if (!group)
            return
        if (action === 1)
            group.open()
        else if (action === 2)
            group.close()
        else
            group.stop()
    }

    width: ui.c * 2 + ui.i
    height: width
    enabled: group !== null

    OrvelImage {
        anchors.fill: parent
        anchors.margins: ui.i
        source: "image://orvel/Classic/Images/Duvovodaz/Mechanics/shutters_side_bar.svg"
    }

    MouseArea {
        objectName: control.name + "ButtonArea"
        anchors.fill: parent
        onClicked: control.drive(0)
        onPressAndHold: {
            control.sideBar.focus(true)
            var at = mapToItem(leverItem.parent, mouse.x, mouse.y)
            leverItem.open(at.x, at.y)
        }
        onPositionChanged: {
            if (leverItem.visible)
                leverItem.updatePos(mapToItem(leverItem, mouse.x, mouse.y))
        }
        onReleased: leverItem.visible = false
        onCanceled: leverItem.visible = false
    }

    // One lever for the life of the bar: its action stays between gestures, and opening it
    // again puts it back in the middle, which stops the group.
    ShutterCtrl1Dim {
        id: leverItem
        objectName: control.name + "Lever"
        parent: control.sideBar
        z: 2
        onActionChanged: control.drive(action)
    }
}

import QtQuick 2.15
import "Buttons"

// A three-position drum: the finger rolls it one position per button height dragged, up
// towards `value` 2 and down towards 0, and the position shown follows `value`.
Item {
    id: selector

    property int value: 0
    property string onUrl
    property string undefUrl
    property string offUrl
    readonly property real step: ui.c * 2 + ui.i

    signal pressed()

    width: step
    height: step
    // While the finger holds the drum its neighbours show, so the user sees where it rolls.
    clip: !area.pressed

    Column {
        id: drum
        y: -selector.value * selector.step
        Behavior on y { NumberAnimation { duration: 300 } }

        Button_cl { objectName: "onImage"; img.source: selector.onUrl }
        Button_cl { objectName: "undefImage"; img.source: selector.undefUrl }
        Button_cl { objectName: "offImage"; img.source: selector.offUrl }
    }

    MouseArea {
        id: area
        property real anchorY: 0
        anchors.fill: parent
        onPressed: {
            anchorY = mouse.y
            selector.pressed()
        }
        onPositionChanged: {
            while (anchorY - mouse.y > selector.step) {
                anchorY -= selector.step
                if (selector.value < 2)
                    ++selector.value
            }
            while (mouse.y - anchorY > selector.step) {
                anchorY += selector.step
                if (selector.value > 0)
                    --selector.value
            }
        }
    }
}

import QtQuick 2.15
import QtQuick.Shapes 1.15

// The tall level slider of the light bars (and of other bars: topValue and bottomValue may run
// either way). It follows ctrlLevel, the device's reported level, and reports the user's choice
// once per drag, on release, and only when it differs from where the drag started.
Item {
    id: dimmer
    objectName: "lightDimmer"

    property int value: -1
    property int topValue: 100
    property int bottomValue: 0
    property int ctrlLevel: 0
    property alias pressed: area.pressed
    property alias handle: handleItem
    readonly property real span: topValue - bottomValue
    readonly property real handleCentre: height - 2 * (ui.c + ui.i)
                                         - (height - 4 * (ui.c + ui.i)) * (span === 0 ? 0 : (value - bottomValue) / span)

    signal newValue(int val)

    width: ui.c * 2 + ui.i
    height: ui.c * 14 + ui.i * 13
    opacity: enabled ? 1 : 0.5

    onCtrlLevelChanged: value = ctrlLevel
    // A binding's first value reaches no change handler.
    Component.onCompleted: value = ctrlLevel

    Shape {
        objectName: "bracket"
        anchors.fill: parent

        ShapePath {
            strokeColor: Skin.application.gray
            strokeWidth: ui.i / 2
            fillColor: "transparent"
            startX: 0
            startY: 0
            PathLine { x: ui.c; y: ui.c }
            PathLine { x: ui.c; y: Math.max(ui.c, handleItem.y - ui.i / 2) }
        }

        ShapePath {
            strokeColor: Skin.application.gray
            strokeWidth: ui.i / 2
            fillColor: "transparent"
            startX: ui.c
            startY: Math.min(dimmer.height - ui.c, handleItem.y + handleItem.height + ui.i / 2)
            PathLine { x: ui.c; y: dimmer.height - ui.c }
            PathLine { x: 0; y: dimmer.height }
        }
    }

    Rectangle {
        id: handleItem
        objectName: "handle"
        width: dimmer.width
        height: width
        radius: width / 2
        y: dimmer.handleCentre - radius
        border.color: Skin.settingsMain
        border.width: ui.i / 2
    }

    Text {
        objectName: "bottomValueLabel"
        anchors.right: parent.left
        anchors.rightMargin: ui.i
        anchors.verticalCenter: parent.bottom
        anchors.verticalCenterOffset: -ui.c
        text: String(dimmer.bottomValue)
        textFormat: Text.PlainText
        font.pixelSize: ui.fsn
        color: "white"
    }

    Text {
        objectName: "topValueLabel"
        anchors.right: parent.left
        anchors.rightMargin: ui.i
        anchors.verticalCenter: parent.top
        anchors.verticalCenterOffset: ui.c
        text: String(dimmer.topValue)
        textFormat: Text.PlainText
        font.pixelSize: ui.fsn
        color: "white"
    }

    MouseArea {
        id: area
        objectName: "area"
        anchors.fill: parent
        anchors.topMargin: ui.c
        anchors.bottomMargin: ui.c

        property int startValue: -1

        onPressed: startValue = dimmer.value
        onPositionChanged: {
            if (!pressed)
                return
            var r = ui.c + ui.i + handleItem.radius
            var dY = (mouse.y - r) / (height - 2 * r)
            dY = Math.max(0, Math.min(1, dY))
            dimmer.value = dimmer.bottomValue * dY + dimmer.topValue * (1 - dY)
        }
        onReleased: {
            if (dimmer.value !== startValue)
                dimmer.newValue(dimmer.value)
        }
    }
}

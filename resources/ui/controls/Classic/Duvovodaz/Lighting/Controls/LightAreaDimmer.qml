import QtQuick 2.15
import QtQuick.Shapes 1.15

// The level slider of the lighting area bar. It stands for many lights, so a drag moves the
// level by how far the finger went rather than jumping to where it touched; a bubble beside the
// handle shows the level while the finger is down. The choice is reported once, on release,
// and only when it differs from the level the drag started at.
Item {
    id: dimmer
    objectName: "lightAreaDimmer"

    property int value: -1
    readonly property alias pressed: area.pressed
    property alias animated: bubble.visible
    property alias handle: handleItem
    property alias bubble: bubble
    // The handle's way from 0 to 100.
    readonly property real travel: height - 4 * (ui.c + ui.i)
    readonly property real shownValue: Math.max(0, Math.min(100, value))
    readonly property color fill: Skin.lighting.dimmingLightFill

    signal newValue(real val)

    width: ui.c * 2 + ui.i
    height: ui.c * 10 + ui.i * 9
    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
    opacity: enabled ? 1 : 0.5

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
            PathLine { x: ui.c; y: Math.max(ui.c, handleItem.y - ui.i) }
        }

        ShapePath {
            strokeColor: Skin.application.gray
            strokeWidth: ui.i / 2
            fillColor: "transparent"
            startX: ui.c
            startY: Math.min(dimmer.height - ui.c, handleItem.y + handleItem.height + ui.i)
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
        y: dimmer.height - 2 * (ui.c + ui.i) - dimmer.travel * dimmer.shownValue / 100 - radius
        color: Qt.rgba(dimmer.fill.r, dimmer.fill.g, dimmer.fill.b, dimmer.shownValue / 100)
        border.color: dimmer.fill
        border.width: ui.i

        Text {
            objectName: "handleText"
            anchors.centerIn: parent
            visible: !bubble.visible || bubble.opacity === 0
            text: String(dimmer.value)
            textFormat: Text.PlainText
            font.pixelSize: ui.fsb * 0.9
            color: "white"
        }
    }

    // The line from the bubble to the handle.
    Rectangle {
        objectName: "bubbleLine"
        visible: bubble.visible
        opacity: bubble.opacity
        x: bubble.x + bubble.width
        width: Math.max(0, handleItem.x - x)
        height: Math.max(1, ui.i / 4)
        y: handleItem.y + handleItem.height / 2 - height / 2
        color: Skin.application.gray
    }

    Rectangle {
        id: bubble
        objectName: "bubble"
        width: handleItem.width
        height: width
        radius: width / 2
        x: -ui.c * 3 + ui.i * 2 * opacity
        y: handleItem.y
        color: handleItem.color
        border.color: handleItem.border.color
        border.width: handleItem.border.width
        opacity: area.pressed ? 1 : 0
        visible: opacity > 0

        Behavior on opacity { NumberAnimation { duration: 500 } }

        Text {
            objectName: "bubbleText"
            anchors.centerIn: parent
            text: String(dimmer.value)
            textFormat: Text.PlainText
            font.pixelSize: ui.fsb * 0.9
            color: "white"
        }
    }

    Text {
        objectName: "bottomValueLabel"
        anchors.right: parent.left
        anchors.rightMargin: ui.i
        anchors.verticalCenter: parent.bottom
        anchors.verticalCenterOffset: -ui.c
        text: "0"
        textFormat: Text.PlainText
        font.pixelSize: ui.fsm
        color: "white"
    }

    Text {
        objectName: "topValueLabel"
        anchors.right: parent.left
        anchors.rightMargin: ui.i
        anchors.verticalCenter: parent.top
        anchors.verticalCenterOffset: ui.c
        text: "100"
        textFormat: Text.PlainText
        font.pixelSize: ui.fsm
        color: "white"
    }

    MouseArea {
        id: area
        objectName: "area"
        anchors.fill: parent

        property int startValue: -1
        property real startY: 0

        onPressed: {
            startValue = dimmer.value
            startY = mouse.y
        }
        onPositionChanged: {
            if (!pressed || !(dimmer.travel > 0))
                return
            // An unknown level (-1) starts from the bottom.
            var from = Math.max(0, startValue)
            var v = from - 100 * (mouse.y - startY) / dimmer.travel
            dimmer.value = Math.round(Math.min(Math.max(v, 0), 100))
        }
        onReleased: {
            if (dimmer.value !== startValue)
                dimmer.newValue(dimmer.value)
        }
    }
}

import QtQuick 2.15
import Orvel 1.0

// The time cursor strip under a chart: a grey line between two dots, and on it a handle at the
// chart's cursor. Dragging the handle moves the cursor; the handle itself only follows the chart.
Item {
    id: strip
    objectName: "xAxisSelector"

    property QtObject chart: null

    readonly property real selectedX: chart && chart.selection ? chart.selection.x : 0
    readonly property real dotSize: ui.i * 2

    height: ui.c * 3 / 4

    // The cursor at a horizontal position of the strip, as a fraction of its width.
    function moveCursorTo(centre) {
        if (chart && strip.width > 0)
            chart.selectX(centre / strip.width)
    }

    Rectangle {
        id: leftDot
        objectName: "leftDot"
        x: 0
        anchors.verticalCenter: parent.verticalCenter
        width: strip.dotSize
        height: width
        radius: width / 2
        color: Skin.application.gray
    }

    Rectangle {
        id: rightDot
        objectName: "rightDot"
        x: strip.width - width
        anchors.verticalCenter: parent.verticalCenter
        width: strip.dotSize
        height: width
        radius: width / 2
        color: Skin.application.gray
    }

    Rectangle {
        objectName: "stripLine"
        x: leftDot.x + leftDot.width / 2
        width: Math.max(0, rightDot.x - leftDot.x)
        height: 2
        anchors.verticalCenter: parent.verticalCenter
        color: Skin.application.gray
    }

    Rectangle {
        id: handle
        objectName: "handle"
        x: strip.selectedX * strip.width - width / 2
        width: ui.c
        height: strip.height
        radius: ui.c / 2
        color: "#202020"
        border.width: 2
        border.color: Skin.application.gray

        Image {
            objectName: "periodIcon"
            anchors.centerIn: parent
            width: Math.min(parent.width, parent.height) * 0.7
            height: width
            sourceSize: Qt.size(width, height)
            source: "image://orvel/Classic/Images/period.svg?application.system1=" + Skin.application.gray
        }

        MouseArea {
            id: drag
            objectName: "handleDrag"
            anchors.fill: parent

            // Pointer minus handle centre at the press, in strip coordinates.
            property real grip: 0
            property real lastX: NaN

            onPressed: {
                var p = mapToItem(strip, mouse.x, mouse.y)
                grip = p.x - (handle.x + handle.width / 2)
                lastX = p.x
            }
            onPositionChanged: {
                var p = mapToItem(strip, mouse.x, mouse.y)
                if (p.x === lastX)
                    return
                lastX = p.x
                strip.moveCursorTo(p.x - grip)
            }
        }
    }
}

import QtQuick 2.15
import QtQuick.Shapes 1.15

// A handle of the segment editor: a half disc on the ring at its bound's angle, turned with it,
// the start's and the end's facing away from each other. It reports where it is dragged to in
// its parent's coordinates.
Item {
    id: thumb

    property real angle: 0          // screen axes, clockwise, degrees
    property real ringRadius: 0
    property bool isStart: true
    signal dragged(point pt)

    width: ui.c
    height: ui.c
    x: parent.width / 2 + ringRadius * Math.cos(angle * Math.PI / 180) - width / 2
    y: parent.height / 2 + ringRadius * Math.sin(angle * Math.PI / 180) - height / 2
    rotation: angle

    Shape {
        anchors.fill: parent
        antialiasing: true
        ShapePath {
            fillColor: Skin.coworking.barStatusNoData
            strokeColor: "#202020"
            strokeWidth: 2
            startX: thumb.width / 2
            startY: thumb.height / 2
            PathAngleArc {
                centerX: thumb.width / 2; centerY: thumb.height / 2
                radiusX: thumb.width / 2 - 1; radiusY: thumb.height / 2 - 1
                startAngle: 90
                sweepAngle: thumb.isStart ? -179 : 179
                moveToStart: false
            }
            PathLine { x: thumb.width / 2; y: thumb.height / 2 }
        }
    }

    MouseArea {
        anchors.fill: parent
        preventStealing: true
        onPositionChanged: thumb.dragged(thumb.mapToItem(thumb.parent, mouse.x, mouse.y))
    }
}

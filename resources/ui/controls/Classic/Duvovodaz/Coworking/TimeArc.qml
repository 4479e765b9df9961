import QtQuick 2.15
import QtQuick.Shapes 1.15

// A band of the ring between two angles (screen axes, clockwise), outlined along its outer arc,
// back along its inner arc and closed with a line.
Shape {
    id: arc

    property real startAngle: 0
    property real sweep: 0
    property real radius: 0
    property real thickness: 0
    property real stroke: 2
    property color fillColor: "transparent"
    property color strokeColor: "#202020"

    readonly property real cx: width / 2
    readonly property real cy: height / 2
    readonly property real outer: radius + thickness / 2
    readonly property real inner: Math.max(0, radius - thickness / 2)

    layer.enabled: false
    antialiasing: true

    ShapePath {
        fillColor: arc.fillColor
        strokeColor: arc.strokeColor
        strokeWidth: arc.stroke
        startX: arc.cx + arc.outer * Math.cos(arc.startAngle * Math.PI / 180)
        startY: arc.cy + arc.outer * Math.sin(arc.startAngle * Math.PI / 180)
        PathAngleArc {
            centerX: arc.cx; centerY: arc.cy
            radiusX: arc.outer; radiusY: arc.outer
            startAngle: arc.startAngle
            sweepAngle: arc.sweep
            moveToStart: false
        }
        PathAngleArc {
            centerX: arc.cx; centerY: arc.cy
            radiusX: arc.inner; radiusY: arc.inner
            startAngle: arc.startAngle + arc.sweep
            sweepAngle: -arc.sweep
            moveToStart: false
        }
        PathLine {
            x: arc.cx + arc.outer * Math.cos(arc.startAngle * Math.PI / 180)
            y: arc.cy + arc.outer * Math.sin(arc.startAngle * Math.PI / 180)
        }
    }
}

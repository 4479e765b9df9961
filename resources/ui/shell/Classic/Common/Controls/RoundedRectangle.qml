import QtQuick 2.15
import QtQuick.Shapes 1.15

// A rectangle whose corners may each have a radius of their own. The outline runs half a border
// inside the item, so the border stays within the item's bounds; a radius larger than what is
// left inside the border would turn the arcs over each other, so every corner is held to it.
Shape {
    id: shape

    property real radius: 0
    property real radiusTopLeft: 0
    property real radiusTopRight: 0
    property real radiusBottomRight: 0
    property real radiusBottomLeft: 0
    property real borderWidth: 0
    property color color: "white"
    property color borderColor: "transparent"

    readonly property real radiusLimit: Math.max(0, Math.min(width, height) / 2 - borderWidth)
    readonly property real cornerTopLeft: corner(radiusTopLeft)
    readonly property real cornerTopRight: corner(radiusTopRight)
    readonly property real cornerBottomRight: corner(radiusBottomRight)
    readonly property real cornerBottomLeft: corner(radiusBottomLeft)

    function corner(own) {
        return Math.max(0, Math.min(own !== 0 ? own : radius, radiusLimit))
    }

    layer.enabled: true
    layer.samples: 32

    ShapePath {
        id: outline
        readonly property real h: shape.borderWidth / 2
        readonly property real right: shape.width - h
        readonly property real bottom: shape.height - h

        fillColor: shape.color
        strokeColor: shape.borderColor
        strokeWidth: shape.borderWidth > 0 ? shape.borderWidth : -1

        startX: outline.h + shape.cornerTopLeft
        startY: outline.h
        PathLine { x: outline.right - shape.cornerTopRight; y: outline.h }
        PathArc { x: outline.right; y: outline.h + shape.cornerTopRight; radiusX: shape.cornerTopRight; radiusY: shape.cornerTopRight }
        PathLine { x: outline.right; y: outline.bottom - shape.cornerBottomRight }
        PathArc { x: outline.right - shape.cornerBottomRight; y: outline.bottom; radiusX: shape.cornerBottomRight; radiusY: shape.cornerBottomRight }
        PathLine { x: outline.h + shape.cornerBottomLeft; y: outline.bottom }
        PathArc { x: outline.h; y: outline.bottom - shape.cornerBottomLeft; radiusX: shape.cornerBottomLeft; radiusY: shape.cornerBottomLeft }
        PathLine { x: outline.h; y: outline.h + shape.cornerTopLeft }
        PathArc { x: outline.h + shape.cornerTopLeft; y: outline.h; radiusX: shape.cornerTopLeft; radiusY: shape.cornerTopLeft }
    }
}

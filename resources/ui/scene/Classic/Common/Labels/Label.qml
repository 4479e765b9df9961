import QtQuick 2.15
import QtQuick.Shapes 1.15
import Orvel 1.0

// The balloon every label is made of. The label's origin is the anchor point; the outline sits
// above it with its tip, the bottom-left corner, on the anchor.
DadodLabel {
    id: label

    property real halfC: ui.c / 2
    property alias contour: outline

    fillColor: "#80000000"
    contourColor: Skin.settingsMain

    Shape {
        id: shape

        anchors.bottom: label.top
        anchors.left: label.left
        width: label.parent && label.contentItem ? label.contentItem.width + label.halfC : 0
        height: label.parent && label.contentItem ? label.contentItem.height + label.halfC : 0
        z: -1

        Behavior on width {
            NumberAnimation { duration: 150 }
        }

        ShapePath {
            id: outline

            // The outline follows the Shape's size through plain bindings, so every change of
            // the content re-triangulates it.
            readonly property real w: Math.max(shape.width, label.halfC)
            readonly property real h: Math.max(shape.height, label.halfC)
            readonly property real s: label.halfC / 2
            // The corners in order; the last closes the outline at the first.
            readonly property var corners: [Qt.point(0, s), Qt.point(s, 0), Qt.point(w, 0),
                                            Qt.point(w, h - 2 * s), Qt.point(w - s, h - s),
                                            Qt.point(s, h - s), Qt.point(0, h), Qt.point(0, s)]

            strokeStyle: ShapePath.SolidLine
            strokeWidth: Math.max(1, 1 / label.scale)
            strokeColor: Skin.settingsMain
            fillColor: "#80000000"

            startX: 0
            startY: outline.s
            PathLine { x: outline.s; y: 0 }
            PathLine { x: outline.w; y: 0 }
            PathLine { x: outline.w; y: outline.h - 2 * outline.s }
            PathLine { x: outline.w - outline.s; y: outline.h - outline.s }
            PathLine { x: outline.s; y: outline.h - outline.s }
            PathLine { x: 0; y: outline.h }
            PathLine { x: 0; y: outline.s }
        }
    }
}

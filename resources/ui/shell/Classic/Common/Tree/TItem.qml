import QtQuick 2.15
import QtQuick.Shapes 1.15
import Orvel 1.0

// A node of the tree control: its row with the caption, a chevron while it is collapsed, a
// bracket round its children while it is open, and the container the control puts children in.
TreeItem {
    id: ctrl

    property alias items: container

    height: ui.c
    width: ui.c * 4 + ui.i * 3

    Item {
        id: container
        objectName: "items"
        // Right under the row; bound to the node itself, which outlives this binding.
        y: ctrl.height
        width: childrenRect.width
    }

    Text {
        id: label
        objectName: "caption"
        x: ctrl.height / 2 + ui.i * 2
        text: ctrl.caption
        // Captions carry bus data and entity names: shown as they are, never as markup.
        textFormat: Text.PlainText
        font.pixelSize: ui.fsn
        color: ctrl.selected ? Skin.commonBar.preferencesBarSelectedTabName : Skin.settingsMain
    }

    Shape {
        id: lines
        objectName: "lines"
        width: ctrl.width
        height: ctrl.height

        ShapePath {
            strokeWidth: ui.i / 4
            strokeColor: Skin.settingsMain
            fillColor: "#00000000"

            PathMultiline {
                paths: {
                    if (ctrl.isLeaf)
                        return []
                    if (ctrl.collapsed) {
                        var s = ctrl.height / 2
                        return [[Qt.point(ui.i, ui.i + s / 4), Qt.point(ui.i + s / 2, ui.i + s * 3 / 4),
                                 Qt.point(ui.i + s, ui.i + s / 4)]]
                    }
                    var hY = label.height / 2
                    var fH = container.y + container.height
                    return [[Qt.point(label.x - ui.i, hY), Qt.point(0, hY), Qt.point(0, fH), Qt.point(ctrl.width, fH)],
                            [Qt.point(label.x + label.width + ui.i, hY), Qt.point(ctrl.width, hY)]]
                }
            }
        }
    }
}

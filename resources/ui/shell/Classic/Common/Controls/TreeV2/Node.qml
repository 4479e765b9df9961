import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Shapes 1.15
import QtQuick.Controls.impl 2.15
import Orvel 1.0
import ".." as TC

// One node of a Tree: an expand button, a check box and the caption on its row, its child
// nodes in a column below, joined to the button by lines (thick to the checked ones).
Item {
    id: node

    property alias caption: box.text
    property bool collapsed: true
    property alias checkState: box.checkState
    property alias clickable: captionArea.enabled
    readonly property alias nodes: column.children
    property var value
    property alias checkBox: box
    property alias expandButton: shape

    signal clicked()

    // Trees are told apart by what they offer, since QML cannot test a type here.
    function findTree() {
        for (var p = node.parent; p; p = p.parent) {
            if (p.itemDelegate !== undefined && typeof p.iterate === "function")
                return p
        }
        return null
    }

    function addNode(caption, value) {
        var tree = findTree()
        if (!tree)
            return null
        return tree.itemDelegate.createObject(column, {
                                                  caption: caption === undefined ? "Tree node" : caption,
                                                  value: value === undefined ? 0 : value
                                              })
    }

    readonly property bool open: !collapsed && column.children.length > 0

    width: open ? column.x + column.width : label.x + label.width
    height: open ? column.y + column.height : shape.height

    TC.Button {
        id: shape
        objectName: "expandButton"
        width: ui.c
        height: ui.c
        backGround.visible: false
        enabled: column.children.length > 0
        img.source: node.collapsed ? "image://orvel/Classic/Images/HistoryBar/arrow_right.svg"
                                   : "image://orvel/Classic/Images/HistoryBar/arrow_down.svg"
        onClicked: node.collapsed = !node.collapsed
    }

    CheckBox {
        id: box
        objectName: "checkBox"
        x: shape.x + shape.width + ui.i
        width: ui.c
        height: ui.c
        padding: 0
        tristate: false
        contentItem: Item {}

        indicator: Rectangle {
            objectName: "indicator"
            width: ui.c * 0.75
            height: width
            y: (box.height - height) / 2
            radius: ui.i
            color: box.checkState === Qt.Checked ? Skin.ch : "transparent"
            border.color: Skin.ch
            border.width: ui.i / 2

            Image {
                objectName: "tick"
                anchors.fill: parent
                sourceSize: Qt.size(width, height)
                visible: box.checkState === Qt.Checked
                source: visible ? "image://orvel/Classic/Images/CheckboxOn.svg?application.common=" + Skin.cv : ""
            }
        }
    }

    Text {
        id: label
        objectName: "caption"
        x: box.visible ? box.x + box.width + ui.i : shape.x + shape.width + ui.i
        height: ui.c
        text: box.text
        // Location names come from the project: plain text.
        textFormat: Text.PlainText
        color: "#FFFFFF"
        opacity: captionArea.enabled ? 1.0 : 0.3
        font.pixelSize: ui.fsn
        verticalAlignment: Text.AlignVCenter
    }

    MouseArea {
        id: captionArea
        objectName: "captionArea"
        x: label.x
        width: Math.max(0, node.width - label.x)
        height: label.height
        onClicked: node.clicked()
    }

    Shape {
        id: lines
        objectName: "lines"
        x: shape.x
        y: shape.y + shape.height
        width: Math.max(0, column.x - shape.x)
        height: Math.max(0, column.y + column.height - y)
        visible: !node.collapsed
        // One-pixel strokes on whole pixels fall between pixel rows without multisampling.
        layer.enabled: true
        layer.samples: 4

        NodeGraph {
            objectName: "allLines"
            area: lines
            column: column
            x0: shape.width / 2
            targets: column.children
        }

        NodeGraph {
            objectName: "checkedLines"
            area: lines
            column: column
            x0: shape.width / 2
            strokeWidth: 2
            targets: {
                var checked = []
                for (var i = 0; i < column.children.length; ++i) {
                    if (column.children[i].checkState === Qt.Checked)
                        checked.push(column.children[i])
                }
                return checked
            }
        }
    }

    Column {
        id: column
        objectName: "nodes"
        x: box.x
        y: box.y + box.height + ui.i
        spacing: ui.i
        visible: !node.collapsed
    }
}

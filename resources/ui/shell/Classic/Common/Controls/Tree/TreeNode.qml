import QtQuick 2.15
import QtQuick.Shapes 1.15
import ".." as TC

// A tree node whose row is drawn by a replaceable delegate; its child nodes are declared inside
// it and shown below the row, joined to it by lines (bold to the selected ones).
Item {
    id: node

    property Component viewDelegate: Component {
        Item {
            property alias text: defaultText.text
            implicitWidth: defaultText.implicitWidth
            implicitHeight: ui.c * 1.17

            Text {
                id: defaultText
                anchors.fill: parent
                text: "Default text"
                padding: ui.i
                verticalAlignment: Text.AlignVCenter
                color: "white"
                font.pixelSize: ui.fsn
            }
        }
    }
    default property alias childrenNodes: childList.children
    property bool selected: false
    readonly property bool disabled: !enabled
    property bool expanded: false
    readonly property bool hasChildren: childList.children.length > 0
    property alias content: loader
    property alias path: pathColumn
    property alias childrenNodesContainer: childList
    // The width the node needs by itself: its row, or its open children beside the lines.
    readonly property real naturalWidth: {
        var widest = 0
        if (expanded) {
            for (var i = 0; i < childList.children.length; ++i) {
                var child = childList.children[i]
                widest = Math.max(widest, child.naturalWidth !== undefined ? child.naturalWidth : child.implicitWidth)
            }
        }
        return Math.max(row.implicitWidth, pathColumn.width + widest)
    }

    component DebugRedBorder: Rectangle {
        anchors.fill: parent
        color: "transparent"
        border.width: 2
        border.color: "red"
    }
    component DebugBlueBorder: Rectangle {
        anchors.fill: parent
        color: "transparent"
        border.width: 2
        border.color: "blue"
    }
    component DebugGreenBorder: Rectangle {
        anchors.fill: parent
        color: "transparent"
        border.width: 2
        border.color: "green"
    }

    // Children first, so a subtree is closed from the bottom up.
    function collapseChildren() {
        for (var i = 0; i < childList.children.length; ++i) {
            var child = childList.children[i]
            if (typeof child.collapseChildren === "function")
                child.collapseChildren()
            if (child.expanded)
                child.expanded = false
        }
    }

    implicitWidth: parent ? parent.width : naturalWidth
    implicitHeight: row.height + childList.height
    width: implicitWidth
    height: implicitHeight

    Row {
        id: row
        objectName: "row"

        Item {
            objectName: "buttonPlace"
            width: node.hasChildren ? expandButton.width : expandButton.width / 2
            height: expandButton.height

            TC.Button {
                id: expandButton
                objectName: "expandButton"
                width: ui.c * 1.17
                height: width
                visible: node.hasChildren
                backGround.visible: false
                img.source: node.expanded ? "image://orvel/Classic/Images/HistoryBar/arrow_down.svg"
                                          : "image://orvel/Classic/Images/HistoryBar/arrow_right.svg"
                onClicked: node.expanded = !node.expanded
            }
        }

        Loader {
            id: loader
            objectName: "content"
            sourceComponent: node.viewDelegate
        }
    }

    Item {
        id: pathColumn
        objectName: "path"
        y: row.height
        width: expandButton.width
        height: childList.height
        visible: node.expanded

        Shape {
            anchors.fill: parent

            ShapePath {
                objectName: "allLines"
                strokeColor: "#5C616B"
                strokeWidth: 1
                fillColor: "transparent"
                PathMultiline { paths: node.linesTo(childList.children) }
            }
            ShapePath {
                objectName: "selectedLines"
                strokeColor: "#878C99"
                strokeWidth: 3
                fillColor: "transparent"
                PathMultiline {
                    paths: {
                        var chosen = []
                        for (var i = 0; i < childList.children.length; ++i) {
                            if (childList.children[i].selected)
                                chosen.push(childList.children[i])
                        }
                        return node.linesTo(chosen)
                    }
                }
            }
        }
    }

    // A step across from the middle of the line column to each target's row, and one stroke
    // down to the last of them.
    function linesTo(targets) {
        var lines = []
        var middle = pathColumn.width / 2
        var lastY = 0
        for (var i = 0; i < targets.length; ++i) {
            var target = targets[i]
            var rowHeight = target.content ? target.content.height : target.height
            var y = target.y + rowHeight / 2
            lines.push([Qt.point(middle, y), Qt.point(pathColumn.width, y)])
            lastY = y
        }
        if (lines.length > 0)
            lines.push([Qt.point(middle, 0), Qt.point(middle, lastY)])
        return lines
    }

    Column {
        id: childList
        objectName: "children"
        x: pathColumn.width
        y: row.height
        width: Math.max(0, node.width - pathColumn.width)
        visible: node.expanded
        height: node.expanded ? implicitHeight : 0
    }
}

import QtQuick 2.15
import Orvel 1.0

// The base of every plan widget. The area's C++ side creates it with its parent, then hands it
// its offsets, its corner and its group; the widget anchors itself to that corner of the area
// and shows only while its duvovodaz is visible in the root UI's states.
Item {
    id: widget

    readonly property RootUIControl root: findRoot(parent)
    property int subg: DuvovodazType.Unknown
    property int corner: 0
    property int xOffset: 0
    property int yOffset: 0

    function findRoot(item) {
        for (var node = item; node; node = node.parent) {
            if (node instanceof RootUIControl)
                return node
        }
        return null
    }

    // n cells with the gaps between them; no cells, no margin, as the C++ placement has it.
    function margin(n) {
        return n > 0 ? ui.c * n + ui.i * (n - 1) : 0
    }

    opacity: root && subg !== DuvovodazType.Unknown && root.subgStates[subg].visible ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: 500 } }

    onCornerChanged: {
        var left = corner === 0 || corner === 1
        var top = corner === 0 || corner === 2
        anchors.left = undefined
        anchors.right = undefined
        anchors.top = undefined
        anchors.bottom = undefined
        // A corner that names none leaves the placement to the C++ side.
        if (!parent || corner < 0 || corner > 3)
            return
        if (left) {
            anchors.left = parent.left
            anchors.leftMargin = Qt.binding(function() { return margin(xOffset) })
        } else {
            anchors.right = parent.right
            anchors.rightMargin = Qt.binding(function() { return margin(xOffset) })
        }
        if (top) {
            anchors.top = parent.top
            anchors.topMargin = Qt.binding(function() { return margin(yOffset) })
        } else {
            anchors.bottom = parent.bottom
            anchors.bottomMargin = Qt.binding(function() { return margin(yOffset) })
        }
    }
}

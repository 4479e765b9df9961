import QtQuick 2.15
import QtQuick.Controls 2.15
import Orvel 1.0

// The last bus scan of a manager as a tree. Every new scan gets a tree of its own: the tree
// control adds what it is given to what it holds, and one scan must never show under another.
SelfDestructiveModalBar {
    id: bar
    objectName: "scanInfoBar"

    property var scanData: ({})
    readonly property alias tree: treeLoader.item

    onScanDataChanged: {
        treeLoader.active = false
        treeLoader.active = true
    }

    caption.textFormat: Text.PlainText

    Flickable {
        id: scroller
        objectName: "scanScroll"
        anchors.fill: parent
        clip: true
        // Nodes take the tree's width; the tree sets its own height from its open nodes.
        contentWidth: width
        contentHeight: Math.max(height, treeLoader.item ? treeLoader.item.height : 0)
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOff }
        ScrollBar.horizontal: ScrollBar { policy: ScrollBar.AlwaysOff }

        Loader {
            id: treeLoader
            width: scroller.width
            sourceComponent: TreeControl {
                objectName: "scanTree"
                Component.onCompleted: buildFromJson(bar.scanData || {})
            }
        }

        MouseArea {
            objectName: "scanTreeArea"
            width: scroller.contentWidth
            height: scroller.contentHeight
            onClicked: if (treeLoader.item) treeLoader.item.clicked(mouse.x, mouse.y)
        }
    }
}

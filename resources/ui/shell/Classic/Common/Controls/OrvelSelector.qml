import QtQuick 2.15
import QtQuick.Controls 2.15

// A drop-down: the closed selector shows the current entry, a click unrolls the entries below
// it. Choosing one only reports it; the owner decides whether it becomes the current entry.
Item {
    id: selector

    property var model: []
    property int selectedItemIndex: -1
    property Component selectedDelegate
    property Component itemDelegate
    property real maxExpandHeigth: ui.size(10)
    readonly property bool expanded: list.expanded

    signal itemSelected(var item, int index)
    signal pressed(int mx, int my)
    signal released(int mx, int my)
    signal longPressed(int mx, int my)
    signal clicked(int mx, int my)
    signal doubleClicked(int mx, int my)
    signal moved(int mx, int my)

    width: ui.size(4)
    height: ui.size(2)

    OrvelButton {
        id: head
        objectName: "head"
        anchors.fill: parent
        isActive: list.expanded
        onPressed: selector.pressed(mx, my)
        onReleased: selector.released(mx, my)
        onLongPressed: selector.longPressed(mx, my)
        onDoubleClicked: selector.doubleClicked(mx, my)
        onMoved: selector.moved(mx, my)
        onClicked: {
            list.expanded = !list.expanded
            selector.clicked(mx, my)
        }
    }

    Loader {
        id: current
        objectName: "selected"
        anchors.left: parent.left
        anchors.right: arrow.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        readonly property var modelData: selector.model && selector.selectedItemIndex >= 0
                                         && selector.selectedItemIndex < selector.model.length
                                         ? selector.model[selector.selectedItemIndex] : undefined
        sourceComponent: selector.selectedDelegate
    }

    Image {
        id: arrow
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: ui.c
        height: width
        sourceSize: Qt.size(width, height)
        source: "image://orvel/Classic/Images/SwipeHelper/arrow_down.svg"
    }

    ListView {
        id: list
        objectName: "list"
        property bool expanded: false
        y: selector.height
        z: 1
        width: selector.width
        height: expanded ? Math.min(contentHeight, selector.maxExpandHeigth) : 0
        Behavior on height { NumberAnimation { duration: 500 } }
        visible: height > 0
        clip: true
        spacing: ui.i
        boundsBehavior: Flickable.StopAtBounds
        model: selector.model
        ScrollBar.vertical: ScrollBar { policy: list.contentHeight > selector.maxExpandHeigth ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff }

        // The loaded entry reads `modelData` from its loader, the context object of what it loads.
        delegate: Loader {
            id: entry
            width: selector.width
            height: selector.height
            readonly property var modelData: selector.model[index]
            sourceComponent: selector.itemDelegate

            MouseArea {
                anchors.fill: parent
                // Above the loaded entry, so an entry with a button of its own still chooses.
                z: 1
                onClicked: {
                    list.expanded = false
                    selector.itemSelected(entry.modelData, index)
                }
            }
        }
    }
}

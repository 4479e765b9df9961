import QtQuick 2.15
import Orvel 1.0
import "NavigationWalk.js" as Walk

// One element of the breadcrumb: the location's name heading its drop-down, and the arrow that
// opens the drop-down when the location has neighbours. An element without neighbours stays
// open, so its own children unfold in place.
Item {
    id: element
    objectName: "locTreeButton"

    property var project: null
    property int locId: -1
    property bool open: false
    property real maxWidth: ui.c * 20

    readonly property var siblings: Walk.siblings(project, locId)
    readonly property bool hasSiblings: siblings.length > 0
    readonly property real maxHeight: ui.c * 14 + ui.i
    readonly property alias tree: tree

    signal toggle()
    signal chosen(int locId)

    width: Math.min(maxWidth, tree.x + tree.contentWidth + (hasSiblings ? arrow.width + ui.i : 0) + ui.i)
    height: ui.c * 1.5 + ui.i
    z: open ? 1 : 0

    Rectangle {
        id: background
        objectName: "background"
        width: parent.width
        height: Math.min(element.maxHeight, Math.max(element.height, tree.y + tree.contentHeight + ui.i))
        radius: ui.c / 4
        color: Skin.navButtonBackground
    }

    LocationsTree {
        id: tree
        x: ui.i
        y: (element.height - ui.c) / 2
        width: Math.max(0, element.width - x - (element.hasSiblings ? arrow.width + ui.i : 0))
        height: Math.max(ui.c, background.height - y - ui.i)
        project: element.project
        locId: element.locId
        siblings: element.siblings
        open: element.open || !element.hasSiblings
        onChosen: element.chosen(locId)
    }

    Image {
        id: arrow
        objectName: "dropDownArrow"
        anchors.right: parent.right
        anchors.rightMargin: ui.i
        y: (element.height - height) / 2
        width: ui.c
        height: ui.c
        visible: element.hasSiblings
        rotation: element.open ? 180 : 0
        sourceSize: Qt.size(width, height)
        source: "image://orvel/Classic/Images/SwipeHelper/arrow_down.svg?application.system1=" + Skin.settingsMain

        MouseArea {
            objectName: "dropDownArea"
            anchors.fill: parent
            anchors.margins: -ui.i
            onClicked: element.toggle()
        }
    }
}

import QtQuick 2.15
import Orvel 1.0
import "../Common/Controls"

// The base of every subsystem's side bar: a strip in the subsystem's colour at the edge of the
// scene, a column for the family's buttons when expanded, a wide page when exclusive. The state
// is the root's, shared with the scene controls; the family's own items go into the content.
EngineryGroup {
    id: bar

    property color sideStopColor: Skin.getColorByDuvovodaz(duvovodaz)
    property real collapsedWidth: ui.c
    property real expandedWidth: ui.c * 2 + ui.i
    property real monopolyWidth: ui.c * 3 + ui.i * 2
    property real expandedHeight: ui.c * 2 + ui.i
    property real monopolyHeight: ui.c * 14 + ui.i * 13
    readonly property int ac: subgShell ? subgShell.accessRights : AccessRights.None
    readonly property var rootItem: typeof mainInterface !== "undefined" ? mainInterface
                                  : typeof rootUI !== "undefined" ? rootUI : null
    readonly property DuvovodazState stateObj: rootItem && duvovodaz >= 0 && duvovodaz < DuvovodazType.Unknown
                                               ? rootItem.subgStates[duvovodaz] : null

    default property alias contentData: contentArea.data

    readonly property int barState: stateObj ? stateObj.state : DuvovodazState.EXPANDED
    readonly property bool animating: widthAnimation.running
    // While the camera flies the scene gets the whole window.
    readonly property bool sceneAnimated: typeof dadod !== "undefined" && dadod ? dadod.animated : false
    readonly property real stateWidth: barState === DuvovodazState.COLLAPSED ? collapsedWidth
                                     : barState === DuvovodazState.MONOPOLY ? monopolyWidth
                                     : expandedWidth

    // The tall page waits until the bar has widened; leaving it shrinks the bar at once.
    property bool tall: false

    function focus(bFocus) {
        z = bFocus ? 1 : 0
    }

    function settleHeight() {
        if (barState === DuvovodazState.MONOPOLY && !widthAnimation.running)
            tall = true
    }

    function click() {
        if (!stateObj || widthAnimation.running)
            return
        stateObj.changeState(barState === DuvovodazState.EXPANDED ? DuvovodazState.MONOPOLY
                                                                   : DuvovodazState.EXPANDED)
    }

    width: (stateObj && !stateObj.visible) || sceneAnimated ? 0 : stateWidth
    height: tall ? monopolyHeight : expandedHeight
    visible: subgShell !== null && width > 0
    enabled: !animating

    Behavior on width {
        NumberAnimation {
            id: widthAnimation
            duration: 250
            onRunningChanged: bar.settleHeight()
        }
    }

    onBarStateChanged: {
        if (barState !== DuvovodazState.MONOPOLY)
            tall = false
        // The width animation, if the new state starts one, is under way after this turn.
        Qt.callLater(settleHeight)
    }

    Component.onCompleted: {
        if (parent && side === EngineryGroup.Left)
            anchors.left = parent.left
        else if (parent)
            anchors.right = parent.right
        settleHeight()
    }

    MouseArea {
        id: clickArea
        objectName: "clickArea"
        anchors.fill: parent
        anchors.leftMargin: -ui.c * 2
        anchors.rightMargin: -ui.c * 2
        onClicked: bar.click()
    }

    Item {
        id: content
        objectName: "content"
        anchors.fill: parent
        visible: bar.barState > DuvovodazState.COLLAPSED && bar.ac !== AccessRights.None
        enabled: bar.ac === AccessRights.Editor

        Rectangle {
            anchors.fill: parent
            color: Skin.sideBarBackground
        }

        Item {
            id: contentArea
            objectName: "contentArea"
            anchors.fill: parent
        }
    }

    // Along the edge that faces the scene, with the arrow that says which way a swipe goes.
    Rectangle {
        id: stripe
        objectName: "stripe"
        width: ui.i
        height: parent.height
        x: bar.side === EngineryGroup.Left ? bar.width - width : 0
        color: bar.sideStopColor
    }

    OrvelImage {
        id: arrow
        objectName: "arrow"
        readonly property bool pointsRight: (bar.side === EngineryGroup.Left) !== (bar.barState === DuvovodazState.MONOPOLY)
        width: ui.c
        height: ui.c * 2 + ui.i
        anchors.verticalCenter: parent.verticalCenter
        x: bar.side === EngineryGroup.Left ? bar.width : -width
        source: "image://orvel/Classic/Images/SwipeHelper/" + (pointsRight ? "arrow_right.svg" : "arrow_left.svg")
                + "?application.common=" + bar.sideStopColor
    }
}

import QtQuick 2.15
import Orvel 1.0
import "NavigationWalk.js" as Walk

// The navigation bar of the main interface: home, back and portal back on the left, the
// breadcrumb of the current location in the middle, the next view and the 1D switch on the right.
// It rests while the scene's camera moves.
Item {
    id: bar
    objectName: "navigationBar"

    readonly property var root: typeof rootUI !== "undefined" ? rootUI : null
    readonly property var project: root ? root.project : null
    readonly property int locId: root ? root.currentLocId : -1
    readonly property var location: project && locId >= 0 ? project.location(locId) : null
    readonly property var path: Walk.path(project, locId)
    readonly property int backTarget: Walk.backTarget(project, locId, AccessRights.None)
    readonly property bool atHome: !project || locId === project.homeLocId
    // Where the home button ends, for what is drawn over the bar's corner.
    readonly property real homeRight: leftButtons.x + home.x + home.width
    // The breadcrumb element whose drop-down is open; -1 for none.
    property int openIndex: -1

    readonly property string confirmBar: "Classic/Common/Bars/ModalBars/Centered/Requesting/ConfirmModalBar"

    function go(id) {
        if (root && id >= 0)
            root.currentLocId = id
    }

    function confirmSaveHome() {
        if (!root)
            return
        var confirm = root.createBar(confirmBar, { message: Langpack.barNavigationConfirmSaveTitle })
        if (!confirm)
            return
        confirm.done.connect(function(answer) {
            if (answer === true)
                engine.saveHomeLocation()
        })
        confirm.open()
    }

    height: ui.c * 1.5 + ui.i
    enabled: !(typeof dadod !== "undefined" && dadod && dadod.animator && dadod.animator.running)

    onPathChanged: {
        openIndex = -1
        Qt.callLater(crumbs.positionViewAtEnd)
    }

    // Behind the breadcrumb: a touch beside an open drop-down closes it.
    MouseArea {
        objectName: "closeArea"
        x: crumbs.x
        width: crumbs.width
        height: ui.c * 16 + ui.i * 15
        enabled: bar.openIndex >= 0
        onClicked: bar.openIndex = -1
    }

    Row {
        id: leftButtons
        spacing: ui.c / 2

        NavButton {
            id: home
            objectName: "homeButton"
            icon: "Home.svg"
            // Pressable at home too: the long press saves the current location as home.
            readonly property bool goesHome: !bar.atHome
            enabled: bar.project !== null
            opacity: goesHome ? 1 : 0.3
            onClicked: if (goesHome) bar.go(bar.project.homeLocId)
            onLpressed: bar.confirmSaveHome()
        }

        BackButton {
            id: back
            visible: bar.path.length > 0
            target: bar.backTarget
            onGoBack: bar.go(locId)
        }

        NavButton {
            id: portalBack
            objectName: "portalBackButton"
            icon: "PortalBack.svg"
            visible: typeof logic !== "undefined" && logic.canReturn
            onClicked: logic.gotoPrevious()
        }
    }

    ListView {
        id: crumbs
        objectName: "breadcrumb"
        anchors.left: leftButtons.right
        anchors.leftMargin: ui.c / 2
        anchors.right: rightButtons.left
        anchors.rightMargin: ui.c / 2
        height: parent.height
        orientation: ListView.Horizontal
        spacing: ui.c / 4
        snapMode: ListView.SnapToItem
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentWidth > width
        opacity: bar.enabled ? 1 : 0.5
        model: bar.path

        delegate: LocTreeButton {
            project: bar.project
            locId: modelData
            maxWidth: crumbs.width
            open: bar.openIndex === index
            onToggle: bar.openIndex = open ? -1 : index
            onChosen: bar.go(locId)
        }
    }

    Row {
        id: rightButtons
        objectName: "rightButtons"
        anchors.right: parent.right
        spacing: ui.i

        NavButton {
            objectName: "rotateButton"
            icon: "Rotate.svg"
            visible: bar.location !== null && bar.location.arrangements.length > 1
            onClicked: bar.root.nextArrangement()
        }

        NavButton {
            objectName: "to1DButton"
            icon: "goto1D.svg"
            visible: ClientSettings.enableSwitchTo1D
            onClicked: ClientSettings.start3D = false
        }
    }
}

import QtQuick 2.15
import Orvel 1.0
import "Navigation"
import "Navigation/NavigationWalk.js" as Walk

// The navigation bar of the smaller interface: the breadcrumb's elements drop down a flat list of
// their neighbours, and back climbs one location at a time.
Item {
    id: bar
    objectName: "navigationBarSmall"

    readonly property var root: typeof rootUI !== "undefined" ? rootUI : null
    readonly property var project: root ? root.project : null
    readonly property int locId: root ? root.currentLocId : -1
    readonly property var location: project && locId >= 0 ? project.location(locId) : null
    readonly property var path: Walk.path(project, locId)
    property int openIndex: -1

    function go(id) {
        if (root && id >= 0)
            root.currentLocId = id
        openIndex = -1
    }

    height: ui.c * 1.5 + ui.i
    onPathChanged: {
        openIndex = -1
        Qt.callLater(crumbs.positionViewAtEnd)
    }

    Row {
        id: leftButtons
        spacing: ui.c / 2
        visible: bar.project !== null

        NavButton {
            objectName: "homeButton"
            icon: "Home.svg"
            enabled: bar.project !== null && bar.locId !== bar.project.homeLocId
            onClicked: bar.go(bar.project.homeLocId)
        }

        NavButton {
            objectName: "backButton"
            icon: "Back.svg"
            enabled: bar.project !== null && bar.locId !== bar.project.userLocId
            onClicked: bar.root.navigationBack()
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
        model: bar.path

        delegate: Item {
            id: element
            objectName: "crumb"
            readonly property int crumbId: modelData
            readonly property var siblings: Walk.siblings(bar.project, crumbId)
            readonly property bool open: bar.openIndex === index
            readonly property real listHeight: Math.min(ui.c * 14 + ui.i - height, list.contentHeight)

            width: Math.min(crumbs.width, Math.max(caption.implicitWidth, open ? list.contentItem.childrenRect.width : 0)
                            + 2 * ui.i + (siblings.length > 0 ? ui.c + ui.i : 0))
            height: crumbs.height
            z: open ? 1 : 0
            Behavior on width { NumberAnimation { duration: 500 } }

            Rectangle {
                width: parent.width
                height: element.height + (element.open ? element.listHeight : 0)
                radius: ui.c / 4
                color: Skin.navButtonBackground
                Behavior on height { NumberAnimation { duration: 500 } }
            }

            Text {
                id: caption
                objectName: "caption"
                x: ui.i
                height: element.height
                width: element.width - x - (element.siblings.length > 0 ? ui.c + 2 * ui.i : ui.i)
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: bar.project ? bar.project.locationName(element.crumbId) : ""
                color: Skin.settingsMain
                font.pixelSize: ui.fsb * 0.666

                MouseArea {
                    anchors.fill: parent
                    onClicked: bar.go(element.crumbId)
                }
            }

            Image {
                objectName: "dropDownArrow"
                anchors.right: parent.right
                anchors.rightMargin: ui.i
                y: (element.height - height) / 2
                width: ui.c
                height: ui.c
                visible: element.siblings.length > 0
                rotation: element.open ? 180 : 0
                sourceSize: Qt.size(width, height)
                source: "image://orvel/Classic/Images/SwipeHelper/arrow_down.svg?application.system1=" + Skin.settingsMain

                MouseArea {
                    anchors.fill: parent
                    anchors.margins: -ui.i
                    onClicked: bar.openIndex = element.open ? -1 : index
                }
            }

            ListView {
                id: list
                objectName: "siblingList"
                x: ui.i
                y: element.height
                width: element.width - 2 * ui.i
                height: element.open ? element.listHeight : 0
                clip: true
                visible: height > 0
                model: element.open ? element.siblings : []
                Behavior on height { NumberAnimation { duration: 500 } }

                delegate: Text {
                    objectName: "siblingName"
                    height: ui.c
                    verticalAlignment: Text.AlignVCenter
                    textFormat: Text.PlainText
                    text: bar.project ? bar.project.locationName(modelData) : ""
                    color: Skin.settingsMain
                    font.pixelSize: ui.fsb * 0.666

                    MouseArea {
                        anchors.fill: parent
                        onClicked: bar.go(modelData)
                    }
                }
            }
        }
    }

    Row {
        id: rightButtons
        anchors.right: parent.right
        spacing: ui.i
        visible: bar.project !== null

        NavButton {
            objectName: "rotateButton"
            icon: "Rotate.svg"
            visible: bar.location !== null && bar.location.arrangements.length > 1
            onClicked: bar.root.nextArrangement()
        }
    }
}

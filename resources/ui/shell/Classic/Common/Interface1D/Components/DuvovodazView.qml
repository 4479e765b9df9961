import QtQuick 2.15
import Orvel 1.0

// The base of every subsystem panel of the 1D page: a dark card with the subsystem's header and
// its controls, shown only while the location has the subsystem. The controls work only for an
// editor of the subsystem; the entities check the rights again on every command.
Item {
    id: view

    property var subjData: null
    readonly property var subgShell: subjData ? subjData.subgShell : null
    property alias header: header
    property alias background: background
    property alias content: content
    default property alias contentData: content.data
    readonly property int accessRights: subgShell ? subgShell.accessRights : AccessRights.None
    property bool allowInnerControls: accessRights === AccessRights.Editor

    visible: subgShell !== null
    height: ui.c * 6

    Rectangle {
        id: background
        objectName: "panelBackground"
        anchors.fill: parent
        radius: ui.c / 2
        color: "#1B1C20"
    }

    // A click on the card opens the subsystem's exclusive page, where it has one.
    MouseArea {
        objectName: "panelArea"
        anchors.fill: parent
        onClicked: {
            if (view.subjData && view.subjData.monopolyUrl.toString() !== "" && ClientSettings.p1DEnableMonopoly
                    && typeof page1D !== "undefined")
                page1D.selected = view.subjData.type
        }
    }

    SubjHeader {
        id: header
        objectName: "subjHeader"
        subjData: view.subjData
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.margins: ui.c / 2
    }

    Item {
        id: content
        objectName: "panelContent"
        anchors.fill: parent
        anchors.margins: ui.c / 2
        anchors.topMargin: ui.c / 2 + header.height + ui.i
        enabled: view.allowInnerControls
        opacity: enabled ? 1 : 0.3
    }
}

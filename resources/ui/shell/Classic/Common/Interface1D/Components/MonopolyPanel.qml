import QtQuick 2.15

// A subsystem's exclusive page: always operable, with a close mark that returns to the panels.
DuvovodazView {
    id: panel

    property alias closeButton: closeButton

    allowInnerControls: true
    header.info: "monopoly mode"

    CloseButton {
        id: closeButton
        objectName: "monopolyClose"
        parent: panel
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: ui.c / 2
        onClicked: {
            if (typeof page1D !== "undefined")
                page1D.selected = -1
        }
    }
}

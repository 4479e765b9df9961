import QtQuick 2.15

// A question with its label on the left of a divider a third of the way across; the answer's
// list goes to the right of the divider.
RequestingModalBar {
    id: bar

    property string label: ""
    property alias divider: dividerLine
    // Where the bar's answer starts: one cell right of the divider.
    readonly property real listX: dividerLine.x + dividerLine.width + ui.c

    Rectangle {
        id: dividerLine
        objectName: "divider"
        x: ui.offset(ui.xCells / 3)
        anchors.verticalCenter: parent.verticalCenter
        width: ui.i
        height: ui.c * 14 + ui.i * 13
        color: Skin.divider
    }

    Text {
        id: labelText
        objectName: "label"
        anchors.right: dividerLine.left
        anchors.rightMargin: ui.c
        anchors.verticalCenter: dividerLine.verticalCenter
        text: bar.label
        font.pixelSize: ui.fsb
        color: Skin.settingsMain
        horizontalAlignment: Text.AlignRight
        // Long labels shrink rather than run under the divider.
        readonly property real room: Math.max(0, dividerLine.x - ui.c * 2)
        scale: implicitWidth > room && implicitWidth > 0 ? room / implicitWidth : 1
        transformOrigin: Item.Right
    }
}

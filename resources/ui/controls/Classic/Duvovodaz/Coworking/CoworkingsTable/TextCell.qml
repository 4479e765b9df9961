import QtQuick 2.15
import Orvel 1.0

// A cell of one plain text.
TableCell {
    id: cell
    property string text: ""
    property alias horizontalAlignment: label.horizontalAlignment

    Text {
        id: label
        objectName: "cellText"
        anchors.fill: parent
        verticalAlignment: Text.AlignVCenter
        text: cell.text
        textFormat: Text.PlainText
        font.pixelSize: ui.fsm
        color: Skin.settingsMain
        elide: Text.ElideRight
    }
}

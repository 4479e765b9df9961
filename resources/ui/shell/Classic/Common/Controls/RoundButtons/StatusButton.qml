import QtQuick 2.15
import Orvel 1.0

// One icon of the status bar over its control: highlighted while the control is active, its
// caption under the icon, a click handed to the control.
RoundButton {
    id: button
    objectName: "statusButton"

    property var scenario: null
    readonly property color colour: active ? Skin.buttonBlackBorderHighLight : Skin.window.main
    property alias caption: caption

    active: scenario ? scenario.active : false
    border.visible: false
    img.anchors.bottomMargin: caption.visible ? caption.height + ui.i : ui.i
    img.source: scenario && scenario.logo !== ""
                ? "image://orvel/Classic/Images/Status/" + scenario.logo + "?application.system1=" + colour : ""

    onClicked: if (scenario) scenario.clicked()

    Text {
        id: caption
        objectName: "caption"
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        // Captions come from the project: plain text.
        textFormat: Text.PlainText
        text: button.scenario ? button.scenario.label : ""
        visible: text !== "" && button.text === ""
        font.pixelSize: ui.fst
        color: button.colour
    }
}

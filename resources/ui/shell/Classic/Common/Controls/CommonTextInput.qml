import QtQuick 2.15

// A framed one-line input with its label to the left, outside the frame.
Rectangle {
    id: frame

    property alias value: input.text
    property alias echoMode: input.echoMode
    property alias label: labelText.text
    property alias input: input

    color: "transparent"
    border.width: 2
    border.color: Skin.settingsMain

    TextInput {
        id: input
        objectName: "input"
        anchors.fill: parent
        anchors.margins: ui.i
        font.pixelSize: ui.fsm
        color: Skin.settingsMain
        verticalAlignment: TextInput.AlignVCenter
        clip: true
        opacity: enabled ? 1 : 0.5
    }

    Text {
        id: labelText
        objectName: "label"
        anchors.right: parent.left
        anchors.rightMargin: ui.c / 2
        anchors.verticalCenter: parent.verticalCenter
        font.pixelSize: ui.fsm
        color: Skin.settingsMain
    }
}

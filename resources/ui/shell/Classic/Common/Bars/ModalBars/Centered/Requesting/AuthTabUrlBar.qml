import QtQuick 2.15
import ".."

// A plain request for one line of text, answered with what was typed.
RequestingModalBar {
    id: bar

    Rectangle {
        id: box
        objectName: "urlBox"
        anchors.centerIn: parent
        width: ui.c * 10
        height: ui.c * 1.5
        color: "white"
        border.width: 2
        border.color: "blue"

        TextInput {
            id: urlInput
            objectName: "urlInput"
            anchors.fill: parent
            anchors.margins: 2
            verticalAlignment: TextInput.AlignVCenter
            font.pixelSize: ui.c
            color: "black"
            clip: true
            focus: true
        }
    }

    MouseArea {
        objectName: "okButton"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: box.bottom
        anchors.topMargin: ui.c
        width: ui.c * 4 + ui.i * 3
        height: ui.c * 1.5
        onClicked: bar.done(urlInput.text)

        Text {
            anchors.centerIn: parent
            font.pixelSize: ui.fsm
            color: Skin.settingsMain
            text: "Ok"
        }
    }
}

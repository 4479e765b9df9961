import QtQuick 2.15

// Laid over a whole bar while its resource asks the mail server: it takes every input there.
MouseArea {
    anchors.fill: parent
    z: 100
    hoverEnabled: true
    onWheel: wheel.accepted = true

    Rectangle {
        anchors.fill: parent
        color: Skin.application.gray
        opacity: 0.5
    }
    Text {
        anchors.centerIn: parent
        textFormat: Text.PlainText
        font.pixelSize: ui.fsb
        font.bold: true
        color: "white"
        text: Langpack.engineryCoworkingResWait
    }
}

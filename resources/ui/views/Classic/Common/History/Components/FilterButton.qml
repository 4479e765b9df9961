import QtQuick 2.15

// A chip of what the history is filtered by; a click takes that filter away.
Rectangle {
    id: chip

    property alias text: label.text

    signal clicked()

    implicitWidth: label.implicitWidth + cross.width + ui.i * 4
    implicitHeight: ui.c
    radius: height / 2
    color: area.pressed ? "#5c616b" : "#42454c"

    Text {
        id: label
        anchors.left: parent.left
        anchors.leftMargin: ui.i * 2
        anchors.verticalCenter: parent.verticalCenter
        color: "white"
        font.pixelSize: ui.fss
        textFormat: Text.PlainText
    }
    Image {
        id: cross
        anchors.right: parent.right
        anchors.rightMargin: ui.i * 2
        anchors.verticalCenter: parent.verticalCenter
        width: ui.c / 2
        height: width
        sourceSize: Qt.size(width, height)
        source: "image://orvel/Classic/Images/close.svg?application.system1=#FFFFFF"
    }

    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: chip.clicked()
    }
}

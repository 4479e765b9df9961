import QtQuick 2.15

// A tool bar button of the history frame: a text, an optional icon before it, highlighted while
// it stands for what is in force.
Rectangle {
    id: button

    property alias text: label.text
    property url icon: ""
    property bool isActive: false

    signal clicked()

    implicitWidth: row.implicitWidth + ui.c
    implicitHeight: ui.c * 1.5
    radius: height / 4
    color: isActive ? "#743ce5" : area.pressed ? "#5c616b" : "#42454c"

    Row {
        id: row
        anchors.centerIn: parent
        spacing: ui.i
        Image {
            visible: button.icon != ""
            width: visible ? ui.c * 0.75 : 0
            height: width
            anchors.verticalCenter: parent.verticalCenter
            sourceSize: Qt.size(width, height)
            source: button.icon
        }
        Text {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            color: "white"
            font.pixelSize: ui.fsn
            textFormat: Text.PlainText
        }
    }

    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: button.clicked()
    }
}

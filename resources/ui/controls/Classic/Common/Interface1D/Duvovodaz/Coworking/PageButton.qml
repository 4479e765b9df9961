import QtQuick 2.15

// A 1D button with a caption, greyed while disabled.
MouseArea {
    id: button

    property alias text: label.text
    property color color: "#282A31"

    implicitWidth: label.implicitWidth + ui.c
    implicitHeight: ui.c * 1.5
    opacity: enabled ? 1 : 0.3

    Rectangle {
        anchors.fill: parent
        radius: ui.c / 4
        color: button.pressed ? Qt.lighter(button.color, 1.3) : button.color
    }

    Text {
        id: label
        anchors.centerIn: parent
        textFormat: Text.PlainText
        font.pixelSize: ui.c / 2
        color: "white"
    }
}

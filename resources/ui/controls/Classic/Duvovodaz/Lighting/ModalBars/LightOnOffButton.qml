import QtQuick 2.15

// The round on/off disk in the middle of a light bar. A click counts only inside the circle;
// the bar decides what it does.
Item {
    id: button
    objectName: "lightOnOffButton"

    property color color: "white"
    property alias text: label.text
    property alias label: label
    readonly property alias pressed: area.pressed
    property bool large: pressed

    signal clicked()

    width: large ? ui.c * 9 + ui.i * 8 : ui.c * 8 + ui.i * 7
    height: width

    Behavior on width { NumberAnimation { duration: 500 } }

    Rectangle {
        objectName: "circle"
        anchors.fill: parent
        radius: width / 2
        color: button.color
        border.color: "white"
        border.width: ui.i * 0.8
    }

    Text {
        id: label
        objectName: "label"
        anchors.centerIn: parent
        textFormat: Text.PlainText
        font.pixelSize: ui.fsb
        color: Skin.settingsMain
    }

    MouseArea {
        id: area
        objectName: "area"
        anchors.fill: parent
        onClicked: {
            var dx = mouse.x - width / 2
            var dy = mouse.y - height / 2
            if (dx * dx + dy * dy < (width / 2) * (width / 2))
                button.clicked()
        }
    }
}

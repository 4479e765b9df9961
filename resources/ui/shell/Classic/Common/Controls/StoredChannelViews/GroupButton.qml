import QtQuick 2.15

// A square numbered button of the group editors: no frame of its own unless given a border
// colour, square corners, a tinted background whose opacity tells the edit state.
MouseArea {
    id: button

    property alias caption: number.text
    property color textColor: Skin.settingsMain
    property color fill: "transparent"
    property real fillOpacity: 0
    property color borderColor: "transparent"
    readonly property real captionWidth: number.implicitWidth

    width: ui.c * 1.5 + ui.i
    height: width

    Rectangle {
        objectName: "fill"
        anchors.fill: parent
        color: button.fill
        opacity: button.fillOpacity
    }
    Rectangle {
        objectName: "border"
        anchors.fill: parent
        color: "transparent"
        border.width: button.borderColor.a > 0 ? 2 : 0
        border.color: button.borderColor
    }
    Text {
        id: number
        objectName: "number"
        anchors.centerIn: parent
        textFormat: Text.PlainText
        font.pixelSize: ui.fss * 2
        color: button.textColor
    }
}

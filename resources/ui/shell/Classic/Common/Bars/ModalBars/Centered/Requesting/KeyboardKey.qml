import QtQuick 2.15

// One key of the touch keypad: a transparent square at a cell of the pad's grid showing either
// a text or an icon in the pad's colour.
MouseArea {
    id: key

    property string text
    property string icon
    property int column
    property int row
    property color color

    x: ui.offset(column)
    y: ui.offset(row)
    width: ui.c * 2 + ui.i
    height: width

    Text {
        anchors.centerIn: parent
        visible: key.icon === ""
        text: key.text
        font.pixelSize: ui.fsm
        color: key.color
        opacity: key.enabled ? 1 : 0.3
    }
    Image {
        anchors.fill: parent
        visible: key.icon !== ""
        sourceSize: Qt.size(width, height)
        source: key.icon === "" ? "" : "image://orvel/Classic/Images/" + key.icon + "?application.system1=" + key.color
    }
}

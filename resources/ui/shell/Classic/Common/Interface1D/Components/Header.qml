import QtQuick 2.15

// The earlier panel title: a round coloured icon, a bold caption and a description under it.
Item {
    id: header

    property url icon
    property color color: "white"
    property string caption
    property string description

    width: ui.c * 4
    height: ui.c * 2

    DuvovodazIcon {
        id: round
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        source: header.icon
        color: header.color
    }

    Column {
        anchors.left: round.right
        anchors.leftMargin: ui.c / 2
        anchors.verticalCenter: parent.verticalCenter

        HeaderText {
            font.bold: true
            textFormat: Text.PlainText
            text: header.caption
        }

        HeaderText {
            color: "#868DA2"
            textFormat: Text.PlainText
            text: header.description
            visible: text !== ""
        }
    }
}

import QtQuick 2.15

// One booking beside the dial: its times, then the organizer and the subject.
Rectangle {
    id: cell

    property QtObject meeting: null
    property bool selected: false
    readonly property color lineColor: selected ? Skin.settingsMain : Skin.window.disabled
    signal clicked()

    width: ui.c * 3 + ui.i * 2
    height: ui.c * 1.5 + ui.i
    radius: ui.i
    color: "transparent"
    border.width: 2
    border.color: lineColor

    Column {
        anchors.fill: parent
        anchors.margins: ui.i / 2
        Text {
            objectName: "times"
            width: parent.width
            textFormat: Text.PlainText
            font.pixelSize: ui.fss
            color: cell.lineColor
            elide: Text.ElideRight
            text: cell.meeting ? Qt.formatTime(cell.meeting.start, "hh:mm") + " - " + Qt.formatTime(cell.meeting.end, "hh:mm") : ""
        }
        Rectangle {
            width: parent.width
            height: 1
            color: cell.lineColor
        }
        Text {
            objectName: "organizer"
            width: parent.width
            textFormat: Text.PlainText
            font.pixelSize: ui.fst
            color: cell.lineColor
            elide: Text.ElideRight
            text: cell.meeting && cell.meeting.organizer ? cell.meeting.organizer.name : ""
        }
        Text {
            objectName: "subject"
            width: parent.width
            textFormat: Text.PlainText
            font.pixelSize: ui.fst
            color: cell.lineColor
            elide: Text.ElideRight
            text: cell.meeting ? cell.meeting.subject : ""
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: cell.clicked()
    }
}

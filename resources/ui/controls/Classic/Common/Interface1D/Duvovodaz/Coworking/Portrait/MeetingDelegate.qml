import QtQuick 2.15

// One stretch of the time line: a booking with its times under a red mark, or a free stretch
// with "+" under a green one.
MouseArea {
    id: segment
    objectName: busy ? "meetingSegment" : "freeSegment"

    property bool busy: false
    property alias text: label.text
    readonly property color markColor: busy ? "#FF4444" : "#29BF5A"

    Rectangle {
        anchors.fill: parent
        radius: ui.c / 4
        color: "#282A31"
    }

    Rectangle {
        objectName: "mark"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: ui.c / 8
        height: ui.c / 8
        radius: height / 2
        color: segment.markColor
    }

    Text {
        id: label
        objectName: "segmentText"
        anchors.centerIn: parent
        textFormat: Text.PlainText
        font.pixelSize: ui.c / 2
        color: "white"
    }
}

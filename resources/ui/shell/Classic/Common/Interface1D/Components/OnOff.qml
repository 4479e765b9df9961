import QtQuick 2.15

// A pill switch: the track takes bgColor when on; `mid` parks the handle in the middle, for a
// state that is neither.
MouseArea {
    id: sw

    property bool isOn: false
    property bool mid: false
    property color bgColor: "white"

    width: ui.c * 3
    height: ui.c * 1.6

    Rectangle {
        id: track
        objectName: "track"
        anchors.fill: parent
        radius: height / 2
        color: sw.isOn ? sw.bgColor : "#505561"
    }

    Rectangle {
        id: handle
        objectName: "handle"
        readonly property real gap: (sw.height - height) / 2
        height: sw.height * 0.8
        width: height
        radius: height / 2
        anchors.verticalCenter: parent.verticalCenter
        color: sw.isOn ? "#282A31" : "white"
        x: sw.mid ? (sw.width - width) / 2 : sw.isOn ? sw.width - width - gap : gap
        Behavior on x { NumberAnimation { duration: 100 } }
    }
}

import QtQuick 2.15

// Two white wings either side of a round disk, turned by the slat angle: the slats as the disk
// shows them. Centre it on the disk.
Item {
    id: wings

    // The disk's diameter, the wings' length and the slat angle in degrees.
    property real span: 0
    property real length: ui.c
    property real angle: 0

    width: span + 2 * length
    height: ui.i
    rotation: angle

    Rectangle {
        objectName: "leftWing"
        x: 0
        width: wings.length
        height: wings.height
        color: "white"
    }

    Rectangle {
        objectName: "rightWing"
        x: wings.width - width
        width: wings.length
        height: wings.height
        color: "white"
    }
}

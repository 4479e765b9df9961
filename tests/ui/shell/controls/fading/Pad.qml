import QtQuick 2.15
import Orvel 1.0

// A fading item with a child filling it and a child hanging out of its right edge; each child
// counts the presses it gets.
FadingControl {
    width: 200
    height: 200

    MouseArea {
        objectName: "inner"
        property int presses: 0
        anchors.fill: parent
        onPressed: ++presses
    }

    MouseArea {
        objectName: "outer"
        property int presses: 0
        x: parent.width
        width: 100
        height: parent.height
        onPressed: ++presses
    }
}

import QtQuick 2.15

// A plain lighter card for a group of controls.
Item {
    property alias background: background

    Rectangle {
        id: background
        anchors.fill: parent
        radius: ui.c / 2
        color: "#282A31"
    }
}

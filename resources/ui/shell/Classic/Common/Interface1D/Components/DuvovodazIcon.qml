import QtQuick 2.15
import QtGraphicalEffects 1.0

// A subsystem's icon on a round background, drawn in the subsystem's colour.
Item {
    id: icon

    property url source
    property color color: "white"
    property color background: "#282A31"

    width: ui.c * 1.5
    height: width

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: icon.background
    }

    Image {
        id: image
        anchors.fill: parent
        anchors.margins: parent.width / 6
        sourceSize: Qt.size(width, height)
        fillMode: Image.PreserveAspectFit
        source: icon.source
        visible: false
    }

    ColorOverlay {
        objectName: "iconImage"
        anchors.fill: image
        source: image
        color: icon.color
    }
}

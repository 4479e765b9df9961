import QtQuick 2.15

// A small icon button on a light round-cornered plate; its user sets the icon's source.
Item {
    id: button

    property alias icon: iconImage
    property alias background: plate
    property alias mouseArea: area
    readonly property bool hovered: area.containsMouse
    readonly property bool pressed: area.pressed
    readonly property bool focused: activeFocus
    readonly property bool disabled: !enabled

    signal clicked(var mouse)
    signal doubleClicked(var mouse)

    width: ui.c * 1.5
    height: width
    opacity: enabled ? 1 : 0.3

    Rectangle {
        id: plate
        anchors.fill: parent
        color: "white"
        radius: ui.c / 3
        opacity: 0.7
    }

    Image {
        id: iconImage
        anchors.centerIn: parent
        width: ui.c / 1.5
        height: width
        sourceSize: Qt.size(width, height)
        fillMode: Image.PreserveAspectFit
    }

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: button.clicked(mouse)
        onDoubleClicked: button.doubleClicked(mouse)
    }
}

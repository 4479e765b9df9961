import QtQuick 2.15

// The push button whose face is whatever its user declares inside it; besides the plain
// button it follows the hovering pointer and tells double clicks apart.
Item {
    id: button

    default property alias content: contentArea.data
    property alias background: backgroundRect
    property alias border: frame
    property alias mouseArea: area
    property bool isActive: false
    readonly property bool isHovered: area.containsMouse
    readonly property bool isPressed: area.pressed
    readonly property bool isFocused: activeFocus
    property real radius: ui.c / 8
    property color borderNormal: Skin.buttonGrayBorderNormal
    property color borderHighLight: Skin.ch
    property color backgroundNormal: Skin.cv
    property color backgroundHighlight: Skin.ch

    signal pressed(int mx, int my)
    signal released(int mx, int my)
    signal longPressed(int mx, int my)
    signal clicked(int mx, int my)
    signal doubleClicked(int mx, int my)
    signal moved(int mx, int my)

    width: ui.c * 2 + ui.i
    height: width
    opacity: enabled ? 1 : 0.3

    onClicked: Audio.playTouch()

    Rectangle {
        id: backgroundRect
        anchors.fill: parent
        radius: button.radius
        opacity: 0.5
        color: button.isPressed ? button.backgroundHighlight : button.backgroundNormal
    }

    Item {
        id: contentArea
        anchors.centerIn: parent
        width: childrenRect.width
        height: childrenRect.height
    }

    Rectangle {
        id: frame
        anchors.fill: parent
        radius: button.radius
        color: "transparent"
        border.width: ui.c / 20
        border.color: button.isActive ? button.borderHighLight : button.borderNormal
    }

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onPressed: button.pressed(mouse.x, mouse.y)
        onReleased: button.released(mouse.x, mouse.y)
        onPressAndHold: button.longPressed(mouse.x, mouse.y)
        onPositionChanged: button.moved(mouse.x, mouse.y)
        onClicked: button.clicked(mouse.x, mouse.y)
        onDoubleClicked: button.doubleClicked(mouse.x, mouse.y)
    }
}

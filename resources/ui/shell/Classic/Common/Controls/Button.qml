import QtQuick 2.15

// The square push button of the bars: a tinted background that lights up while pressed, a
// frame that marks the active choice, and either a centred text or an icon filling the button.
Item {
    id: button

    property real radius: ui.c / 8
    property bool active: false
    property bool btnPressed: area.pressed
    property alias backGround: background
    property alias img: icon
    property alias textItem: label
    property alias border: frame
    property alias innerText: label.text
    property alias ma: area
    property color borderNormal: Skin.buttonGrayBorderNormal
    property color borderHighLight: Skin.ch
    property color bgNormal: Skin.cv
    property color bgHighLight: Skin.ch

    signal pressed(int mx, int my)
    signal released(int mx, int my)
    signal lpressed(int mx, int my)
    signal clicked(int mx, int my)
    signal moved(int mx, int my)

    width: ui.c * 2 + ui.i
    height: width
    opacity: enabled ? 1 : 0.3

    Rectangle {
        id: background
        anchors.fill: parent
        radius: button.radius
        opacity: 0.5
        color: button.btnPressed ? button.bgHighLight : button.bgNormal
    }

    Image {
        id: icon
        anchors.fill: parent
        sourceSize: Qt.size(width, height)
        fillMode: Image.PreserveAspectFit
        visible: label.text === ""
    }

    Text {
        id: label
        anchors.fill: parent
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: ui.fss * 2
        color: Skin.cm
    }

    Rectangle {
        id: frame
        anchors.fill: parent
        radius: button.radius
        color: "transparent"
        border.width: ui.c / 20
        border.color: button.active ? button.borderHighLight : button.borderNormal
    }

    MouseArea {
        id: area
        anchors.fill: parent
        onPressed: button.pressed(mouse.x, mouse.y)
        onReleased: button.released(mouse.x, mouse.y)
        onPressAndHold: button.lpressed(mouse.x, mouse.y)
        onPositionChanged: button.moved(mouse.x, mouse.y)
        onClicked: {
            // The sound confirms the touch before whatever the click starts can take time.
            Audio.playTouch()
            button.clicked(mouse.x, mouse.y)
        }
    }
}

import QtQuick 2.15
import Orvel 1.0

// A round button whose highlight shows large on release and shrinks while it fades. The icon is
// shown while there is no text.
FadingControl {
    id: button

    property string text: ""
    property bool active: false
    property real radius: width / 2
    property alias img: icon
    property alias textItem: label
    property alias backGround: highlight
    property alias border: frame
    property alias ma: mouseArea

    signal pressed(int mx, int my)
    signal released(int mx, int my)
    signal lpressed(int mx, int my)
    signal clicked(int mx, int my)
    signal moved(int mx, int my)

    width: 2 * ui.c + ui.i
    height: width
    opacity: enabled ? 1 : 0.3

    Rectangle {
        id: highlight
        objectName: "highlight"
        anchors.fill: parent
        radius: button.radius
        color: Skin.ch
        opacity: button.decay
        scale: 1 + 4 * (0.5 - button.decay)
    }

    Rectangle {
        id: frame
        objectName: "border"
        anchors.fill: parent
        radius: button.radius
        color: "transparent"
        border.width: ui.c / 20
        border.color: button.active ? Skin.ch : Skin.buttonGrayBorderNormal
        visible: button.enabled
    }

    Image {
        id: icon
        objectName: "icon"
        anchors.fill: parent
        anchors.margins: ui.i
        fillMode: Image.PreserveAspectFit
        sourceSize.width: width
        sourceSize.height: height
        visible: button.text === ""
    }

    Text {
        id: label
        objectName: "text"
        anchors.centerIn: parent
        text: button.text
        font.pixelSize: ui.fss
        color: Skin.cm
        visible: button.text !== ""
    }

    MouseArea {
        id: mouseArea
        objectName: "mouseArea"
        anchors.fill: parent
        onPressed: button.pressed(mouse.x, mouse.y)
        onReleased: {
            button.startFading(false)
            button.released(mouse.x, mouse.y)
        }
        onPressAndHold: button.lpressed(mouse.x, mouse.y)
        onPositionChanged: button.moved(mouse.x, mouse.y)
        onClicked: {
            Audio.playTouch()
            button.clicked(mouse.x, mouse.y)
        }
    }
}

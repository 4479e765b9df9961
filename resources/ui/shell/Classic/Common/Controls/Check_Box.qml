import QtQuick 2.15

// A square with a tick and a caption beside it. Its owner decides what a click means: the box
// shows `checked` and never changes it itself.
MouseArea {
    id: box

    property bool checked: false
    property color color: Skin.settingsMain
    property alias caption: captionText
    property alias label: captionText.text
    property alias textColor: captionText.color

    height: ui.c
    implicitWidth: square.width + ui.c / 2 + captionText.implicitWidth
    activeFocusOnTab: true

    Keys.onReturnPressed: box.clicked(null)
    Keys.onEnterPressed: box.clicked(null)

    Rectangle {
        id: square
        objectName: "square"
        width: box.height
        height: box.height
        color: "transparent"
        border.color: box.color
        border.width: ui.i / 2

        OrvelImage {
            objectName: "tick"
            anchors.fill: parent
            anchors.margins: parent.border.width
            visible: box.checked
            source: "image://orvel/Classic/Images/CheckboxOn.svg?application.common=" + box.color
        }
    }

    Text {
        id: captionText
        objectName: "caption"
        anchors.left: square.right
        anchors.leftMargin: ui.c / 2
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        font.pixelSize: ui.fsm
        color: box.color
        elide: Text.ElideRight
    }
}

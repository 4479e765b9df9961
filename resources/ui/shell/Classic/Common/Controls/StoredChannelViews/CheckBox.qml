import QtQuick 2.15
import Orvel 1.0
import ".."

// A true/false value: a tick in a frame, and a caption beside it.
StoredChannelView {
    id: view

    property alias input: caption
    property bool readOnly: false
    readonly property color frameColor: readOnly ? "#555555" : changed ? Skin.window.accent : Skin.settingsMain

    width: caption.x + caption.width
    height: ui.c
    opacity: enabled ? 1.0 : 0.3

    Rectangle {
        id: frame
        objectName: "frame"
        width: height
        height: view.height
        color: "transparent"
        border.width: ui.i / 2
        border.color: view.frameColor

        OrvelImage {
            objectName: "tick"
            anchors.fill: parent
            visible: view.value === true
            // Red while the value cannot be trusted, whatever the edit state.
            source: "image://orvel/Classic/Images/CheckboxOn.svg?application.common="
                    + (view.valid ? view.frameColor : Qt.rgba(1, 0, 0, 1))
        }
    }

    Text {
        id: caption
        objectName: "caption"
        x: frame.width + ui.i
        anchors.verticalCenter: parent.verticalCenter
        textFormat: Text.PlainText
        font.pixelSize: ui.fsn
        color: Skin.settingsMain
    }

    MouseArea {
        objectName: "toggle"
        anchors.fill: parent
        enabled: !view.readOnly
        onClicked: view.value = !view.value
    }
}

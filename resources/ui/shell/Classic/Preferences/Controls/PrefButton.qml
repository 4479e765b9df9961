import QtQuick 2.15

// The text button of the settings pages: a half-transparent plate that shows a frame while it
// is held.
MouseArea {
    id: button

    property alias text: label.text

    width: ui.c * 7 + ui.i * 6
    height: ui.c * 1.5 + ui.i
    opacity: enabled ? 1 : 0.3
    onClicked: Audio.playTouch()

    Rectangle {
        anchors.fill: parent
        color: Skin.commonBar.preferencesBarSectionDivider
        opacity: 0.5
    }
    Rectangle {
        objectName: "frame"
        anchors.fill: parent
        color: "transparent"
        border.width: button.pressed ? 2 : 0
        border.color: Skin.settingsMain
    }
    Text {
        id: label
        anchors.fill: parent
        anchors.margins: ui.i
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
        font.pixelSize: ui.fsm
        color: Skin.settingsMain
    }
}

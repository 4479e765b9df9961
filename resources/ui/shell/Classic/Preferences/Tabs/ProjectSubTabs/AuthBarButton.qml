import QtQuick 2.15

// A text button of the sign-in bars: framed while it has the keyboard focus, pressed by a click,
// Enter or Return.
MouseArea {
    id: button

    property alias text: caption.text

    width: ui.c * 4 + ui.i * 3
    height: ui.c * 1.5 + ui.i
    activeFocusOnTab: true
    opacity: enabled ? 1 : 0.5

    Keys.onReturnPressed: button.clicked(null)
    Keys.onEnterPressed: button.clicked(null)

    Rectangle {
        anchors.fill: parent
        color: "transparent"
        border.width: button.activeFocus ? 1 : 0
        border.color: Skin.commonBar.preferencesBarSelectedTabName
    }

    Text {
        id: caption
        anchors.fill: parent
        anchors.margins: ui.i
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: ui.fsn
        color: Skin.settingsMain
        elide: Text.ElideRight
    }
}

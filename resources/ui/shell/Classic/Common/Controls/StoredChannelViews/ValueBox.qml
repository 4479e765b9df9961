import QtQuick 2.15

// The value box at the right end of a selector: a frame with the shown value centred in it,
// shrunk when it does not fit.
Rectangle {
    id: box

    property bool changed: false
    property bool editable: true
    property alias text: shown.text
    property alias textAnchors: shown.anchors
    property real fontSize: ui.fsn
    property color frameColor: !editable ? "#555555" : changed ? Skin.window.accent : Skin.settingsMain
    property color textColor: !editable ? "#909090" : changed ? Skin.window.accent : Skin.settingsMain
    property bool fit: false

    width: ui.c * 2 + ui.i
    height: parent.height
    anchors.right: parent.right
    color: "transparent"
    border.width: 2
    border.color: frameColor

    Text {
        id: shown
        objectName: "valueText"
        anchors.centerIn: parent
        textFormat: Text.PlainText
        font.pixelSize: box.fontSize
        color: box.textColor
        scale: box.fit ? Math.min(1, box.width / (implicitWidth + 2 * ui.i)) : 1
    }
}

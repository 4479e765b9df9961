import QtQuick 2.15
import "../../../Common/Controls/StoredChannelViews" as Views

// A percent level of the light bars' DALI column: the common number slider on no channel of its
// own, whole percent from 0 to 100, its caption bold and right-aligned before the value.
Views.Slider {
    id: slider

    property alias underline: line

    ignoreChannel: true
    min: 0
    max: 100
    step: 1
    viewPrecision: 0
    curveType: none
    width: ui.c * 7 + ui.i * 6
    label.horizontalAlignment: Text.AlignRight
    label.font.bold: true

    Rectangle {
        id: line
        objectName: "underline"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: Math.max(1, ui.i / 4)
        color: Skin.settingsMain
        visible: slider.editable
    }
}

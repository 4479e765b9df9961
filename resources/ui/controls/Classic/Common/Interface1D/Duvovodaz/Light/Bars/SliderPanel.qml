import QtQuick 2.15
import "../../../Components"

// A captioned card with one slider of a light's value: it shows `current` while not pressed and
// reports the finger's value on release; what the value means and where it goes is the bar's.
ControlsPanel {
    id: panel

    property alias caption: title.text
    property alias slider: slider
    property real min: 0
    property real max: 100
    property real step: 1
    property real current: 0
    property bool valid: false
    // The slider's caption for a value.
    property var format: function(value) { return "" }

    signal released(real value)

    width: parent ? parent.width : 0
    height: title.height + slider.height + ui.c + ui.i

    Text {
        id: title
        objectName: "panelCaption"
        x: ui.c / 2
        y: ui.c / 2
        font.pixelSize: ui.c / 2
        color: "white"
        textFormat: Text.PlainText
    }

    Slider {
        id: slider
        objectName: "panelSlider"
        anchors.top: title.bottom
        anchors.topMargin: ui.i
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: ui.c / 2
        anchors.rightMargin: ui.c / 2
        min: panel.min
        max: panel.max
        step: panel.step
        current: panel.current
        // A range of one point leaves no value to choose.
        enabled: panel.valid && panel.max > panel.min
        caption: panel.format(pressed ? visualValue : current)
        onReleased: {
            var value = visualValue
            // The shown value is the light's again, which changes when the light reports it.
            current = Qt.binding(function() { return panel.current })
            panel.released(value)
        }
    }
}

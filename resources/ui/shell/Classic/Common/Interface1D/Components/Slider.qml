import QtQuick 2.15
import QtGraphicalEffects 1.0
import Orvel 1.0

// A level slider of a stored channel: the fill follows the finger while pressed and shows the
// current value otherwise; the value a release writes is the finger's position rounded up to
// the step.
MouseArea {
    id: slider

    property real min: 0
    property real max: 100
    property real step: 1
    property real current: 0
    property var target: null
    property string caption

    readonly property real positions: step > 0 ? (max - min) / step : 1
    readonly property real fingerX: width > 0 ? Math.max(0, Math.min(1, mouseX / width)) : 0
    readonly property real visualValue: min + (max - min) * Math.ceil(positions * fingerX) / positions
    readonly property real shownFraction: pressed ? fingerX
                                                  : max > min ? Math.max(0, Math.min(1, (current - min) / (max - min))) : 0
    readonly property string percentText: (max > min ? (current - min) / (max - min) * 100 : 0).toFixed(1)
    // What the right-hand figure reads; a slider in other units than percent says its own.
    property string valueText: percentText

    enabled: target !== null && target !== undefined && target.state === StoreType.IsValid
    height: ui.c * 2 + ui.i

    onReleased: {
        current = visualValue
        if (target)
            target.value = visualValue
    }

    Item {
        id: track
        anchors.fill: parent
        visible: false

        Rectangle {
            anchors.fill: parent
            color: "#282A31"
        }

        Rectangle {
            objectName: "fill"
            width: parent.width * slider.shownFraction
            height: parent.height
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: "#687A82" }
                GradientStop { position: 1; color: "#79898E" }
            }
        }
    }

    Rectangle {
        id: shape
        anchors.fill: parent
        radius: ui.c / 2
        visible: false
    }

    OpacityMask {
        objectName: "sliderFill"
        anchors.fill: parent
        source: track
        maskSource: shape
    }

    Text {
        objectName: "sliderCaption"
        anchors.left: parent.left
        anchors.leftMargin: ui.c / 2
        anchors.verticalCenter: parent.verticalCenter
        font.pixelSize: ui.c / 2
        color: "white"
        textFormat: Text.PlainText
        text: slider.caption
    }

    Text {
        objectName: "sliderPercent"
        anchors.right: parent.right
        anchors.rightMargin: ui.c / 2
        anchors.verticalCenter: parent.verticalCenter
        font.pixelSize: ui.c
        color: "white"
        text: slider.valueText
    }
}

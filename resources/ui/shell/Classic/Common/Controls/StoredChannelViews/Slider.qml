import QtQuick 2.15
import Orvel 1.0
import "Curve.js" as Curve

// A number, chosen from min..max by step on the number bar; shown scaled, with its suffix, or as
// the mask caption.
StoredChannelView {
    id: view

    property alias label: labelText
    property alias input: box
    property alias inputText: box.text
    property alias inputTextAnchors: box.textAnchors
    property real min: 0
    property real max: 255
    property real step: 1
    property real mask: NaN
    property real viewMul: 1
    property int viewPrecision: 0
    property string suffix: ""
    property real inputFontSize: ui.fsn
    property string maskCaption: "MASK"
    readonly property int log: Curve.log
    readonly property int linear: Curve.linear
    readonly property int none: Curve.none
    property int curveType: 2
    property alias editable: area.enabled

    function powerValue(arc) {
        return Curve.powerValue(arc, curveType)
    }

    function shownValue() {
        if (!(valid || (ignoreChannel && Curve.isDefined(value))))
            return "..."
        if (value === mask)
            return maskCaption
        return (viewMul * powerValue(value)).toFixed(viewPrecision) + suffix
    }

    function selectValue() {
        if (!Curve.isDefined(value))
            return
        var bar = rootUI.createBar("Classic/Common/Bars/ModalBars/Centered/Selecting/SelectNumberBar", {
            "current": value,
            "values": Curve.levels(min, max, step, curveType),
            "viewMul": viewMul,
            "viewPrecision": viewPrecision,
            "mask": mask,
            "maskCaption": maskCaption,
            "label": labelText.text
        })
        if (!bar)
            return
        bar.done.connect(function(res) { view.value = res })
        bar.open()
    }

    width: ui.c * 6 + ui.i * 5
    height: ui.c
    opacity: enabled ? 1.0 : 0.3

    Text {
        id: labelText
        objectName: "label"
        width: box.x - ui.i
        anchors.verticalCenter: parent.verticalCenter
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        font.pixelSize: ui.fsn
        color: Skin.settingsMain
    }

    ValueBox {
        id: box
        objectName: "box"
        changed: view.changed
        editable: area.enabled
        fontSize: view.inputFontSize
        text: view.shownValue()
    }

    MouseArea {
        id: area
        objectName: "area"
        anchors.fill: parent
        onClicked: view.selectValue()
    }
}

import QtQuick 2.15
import Orvel 1.0
import "Curve.js" as Curve

// An index into a list of texts, chosen on the list bar.
StoredChannelView {
    id: view

    property var model: []
    property real spacing: ui.i
    property alias input: box
    property alias label: labelText
    property real inputFontSize: ui.fsn
    property alias inputText: box.text
    property alias editable: area.enabled

    function shownValue() {
        if ((valid || ignoreChannel) && value >= 0 && value < model.length)
            return String(model[value])
        return "..."
    }

    function select() {
        if (!Curve.isDefined(value))
            return
        var bar = rootUI.createBar("Classic/Common/Bars/ModalBars/Centered/Selecting/SelectListBar", {
            "label": labelText.text,
            "model": model,
            "currentIndex": value,
            "spacing": spacing
        })
        if (!bar)
            return
        bar.done.connect(function(result) {
            if (result)
                view.value = bar.currentIndex
        })
        bar.open()
    }

    width: ui.c * 8 + ui.i * 7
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
        fit: true
        text: view.shownValue()
    }

    MouseArea {
        id: area
        objectName: "area"
        anchors.fill: parent
        onClicked: view.select()
    }
}

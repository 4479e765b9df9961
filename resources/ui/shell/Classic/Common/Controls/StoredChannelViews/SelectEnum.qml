import QtQuick 2.15
import Orvel 1.0
import "Curve.js" as Curve

// A key of a dictionary of captions, chosen on the enumeration bar.
StoredChannelView {
    id: view

    property var dictionary: ({})
    property real spacing: ui.i
    property alias input: box
    property alias label: labelText

    function shownValue() {
        if ((valid || ignoreChannel) && Curve.isDefined(value) && dictionary[value] !== undefined)
            return String(dictionary[value])
        return "..."
    }

    function select() {
        if (!Curve.isDefined(value))
            return
        var bar = rootUI.createBar("Classic/Common/Bars/ModalBars/Centered/Selecting/SelectEnumBar", {
            "control": view,
            "label": labelText.text,
            "dictionary": dictionary,
            "value": String(value)
        })
        if (!bar)
            return
        bar.done.connect(function(bOk) {
            if (!bOk)
                return
            // The bar lists keys as texts; a numeric value stays a number.
            view.value = typeof view.current === "number" ? Number(bar.value) : bar.value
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
        frameColor: view.changed ? Skin.window.accent : "#909090"
        textColor: Skin.settingsMain
        fit: true
        text: view.shownValue()

        MouseArea {
            objectName: "area"
            anchors.fill: parent
            onClicked: view.select()
        }
    }
}

import QtQuick 2.15

// A port number shown in a frame. It is never typed in place: a click, Enter or Return opens the
// port keyboard, and only a confirmed answer replaces the text.
Rectangle {
    id: frame

    property alias value: valueText.text
    property color innerColor: Skin.settingsMain
    readonly property string keyboardBar: "Classic/Common/Bars/ModalBars/Centered/Requesting/Keyboards/PortKeyboardModalBar"

    function openKeyboard() {
        var bar = rootUI.createBar(keyboardBar, {})
        if (!bar)
            return
        bar.data = frame.value
        bar.done.connect(function(result) {
            if (result)
                frame.value = bar.data
            bar.close()
            frame.forceActiveFocus()
        })
        bar.open()
    }

    color: "transparent"
    border.width: 2
    border.color: Skin.settingsMain
    activeFocusOnTab: true

    Keys.onReturnPressed: openKeyboard()
    Keys.onEnterPressed: openKeyboard()

    Text {
        id: valueText
        objectName: "value"
        anchors.fill: parent
        anchors.margins: ui.i
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: ui.fss * 2
        color: frame.innerColor
        elide: Text.ElideRight
    }

    MouseArea {
        objectName: "area"
        anchors.fill: parent
        onClicked: frame.openKeyboard()
    }
}

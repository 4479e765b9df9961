import QtQuick 2.15
import ".."

// A port number typed on the pad: the text never becomes empty (it falls back to "0"), and a
// digit that would take it out of the range is refused, so done() always carries a valid port.
VeskKeyboardModalBar {
    id: bar

    property string data: "0"
    property int valMin: 0
    property int valMax: 65535

    function acceptable(text) {
        if (!/^[0-9]+$/.test(text))
            return false
        var value = Number(text)
        return value >= valMin && value <= valMax
    }
    function edit(text, cursor) {
        data = text
        input.cursorPosition = cursor
    }

    dotVisible: false
    header: TextInput {
        id: input
        objectName: "portInput"
        anchors.fill: parent
        horizontalAlignment: TextInput.AlignHCenter
        verticalAlignment: TextInput.AlignVCenter
        font.pixelSize: ui.fsb
        color: Skin.settingsMain
        text: bar.data
        validator: IntValidator { bottom: bar.valMin; top: bar.valMax }
        activeFocusOnPress: false
        cursorVisible: true
        cursorDelegate: Rectangle {
            width: 2
            color: Skin.ch
        }
        onTextChanged: cursorPosition = text.length

        MouseArea {
            anchors.fill: parent
            onClicked: input.cursorPosition = input.positionAt(mouse.x, mouse.y)
        }
    }

    onPushDigit: {
        var at = input.cursorPosition
        if (data === "0")
            return edit(d, 1)
        var text = data.slice(0, at) + d + data.slice(at)
        if (acceptable(text))
            edit(text, at + 1)
    }
    onDelChar: {
        var at = input.cursorPosition
        if (at === 0)
            return
        var text = data.slice(0, at - 1) + data.slice(at)
        edit(text === "" ? "0" : text, Math.max(1, at - 1))
    }
    onMoveLeft: input.cursorPosition = Math.max(0, input.cursorPosition - 1)
    onMoveRight: input.cursorPosition = Math.min(data.length, input.cursorPosition + 1)
    onClear: edit("0", 1)
    onDonePressed: done(data)
}

import QtQuick 2.15
import ".."

// An IPv4 address typed on the pad as four byte fields. The fields never become empty and never
// leave 0..255, so ip() is always a complete dotted address; the cursor runs over the dots from
// one field into the next.
VeskKeyboardModalBar {
    id: bar

    property int curInput: 0
    property color textColor: Skin.settingsMain
    // The four inputs, filled in as the header makes them.
    property Item field0
    property Item field1
    property Item field2
    property Item field3
    readonly property var fields: [field0, field1, field2, field3]

    function setHost(host) {
        var parts = host ? String(host).split(".") : []
        for (var n = 0; n < 4; ++n)
            fields[n].text = n < parts.length && isByte(parts[n]) ? parts[n] : "0"
        select(0, fields[0].text.length)
    }
    function ip() {
        return fields.map(function (field) { return field.text }).join(".")
    }
    function isByte(text) {
        return /^[0-9]{1,3}$/.test(text) && Number(text) <= 255
    }
    function select(index, cursor) {
        curInput = index
        fields[index].cursorPosition = cursor
    }
    function current() {
        return fields[curInput]
    }
    function toNext() {
        if (curInput < 3)
            select(curInput + 1, 0)
    }
    function toPrevious() {
        if (curInput > 0)
            select(curInput - 1, fields[curInput - 1].text.length)
    }

    // Placed by hand rather than by a Row, so the fields stand where they belong before the
    // first frame is drawn.
    header: Item {
        id: address
        readonly property real fieldWidth: ui.c * 1.5 + ui.i
        readonly property real dotWidth: ui.c / 2
        anchors.centerIn: parent
        width: fieldWidth * 4 + dotWidth * 3
        height: parent.height

        Repeater {
            model: 4
            Item {
                x: index * (address.fieldWidth + address.dotWidth)
                width: address.fieldWidth
                height: parent.height
                Text {
                    anchors.right: parent.left
                    width: address.dotWidth
                    anchors.verticalCenter: parent.verticalCenter
                    horizontalAlignment: Text.AlignHCenter
                    visible: index > 0
                    text: "."
                    font.pixelSize: ui.fsb
                    color: bar.textColor
                }
                TextInput {
                    id: field
                    objectName: "ipField" + index
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    horizontalAlignment: TextInput.AlignHCenter
                    font.pixelSize: ui.fsb
                    color: bar.textColor
                    text: "0"
                    validator: IntValidator { bottom: 0; top: 255 }
                    activeFocusOnPress: false
                    cursorVisible: bar.curInput === index
                    cursorDelegate: Rectangle {
                        width: 2
                        color: Skin.ch
                    }
                    Component.onCompleted: bar["field" + index] = field

                    MouseArea {
                        anchors.fill: parent
                        onClicked: bar.select(index, field.positionAt(mouse.x, mouse.y))
                    }
                }
            }
        }
    }

    onPushDigit: {
        var field = current()
        var at = field.cursorPosition
        if (field.text === "0") {
            field.text = d
            field.cursorPosition = 1
            return
        }
        var text = field.text.slice(0, at) + d + field.text.slice(at)
        if (!isByte(text))
            return
        field.text = text
        field.cursorPosition = at + 1
    }
    onDot: toNext()
    onMoveRight: {
        var field = current()
        if (field.cursorPosition < field.text.length)
            field.cursorPosition += 1
        else
            toNext()
    }
    onMoveLeft: {
        var field = current()
        if (field.cursorPosition > 0)
            field.cursorPosition -= 1
        else
            toPrevious()
    }
    onDelChar: {
        var field = current()
        var at = field.cursorPosition
        if (at === 0 || field.text === "0")
            return toPrevious()
        var text = field.text.slice(0, at - 1) + field.text.slice(at)
        field.text = text === "" ? "0" : text
        field.cursorPosition = Math.max(0, at - 1)
    }
    onClear: {
        for (var n = 0; n < 4; ++n)
            fields[n].text = "0"
        select(0, 1)
    }
    onDonePressed: done(current().text)
}

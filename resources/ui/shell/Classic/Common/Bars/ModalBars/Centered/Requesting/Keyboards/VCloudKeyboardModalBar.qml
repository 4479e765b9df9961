import QtQuick 2.15
import ".."

// A cloud project code of twelve digits in three groups of four, edited one character at a time
// like a form with fixed boxes: a digit overwrites the current box and moves on, the dashes are
// never selected. Save and Load end the bar; OK and the Enter keys do nothing here, so a code is
// never taken by accident before the user chose what to do with it.
VeskKeyboardModalBar {
    id: bar

    property bool doLoad: false
    property var chars: emptyCode()
    property int curChar: 0

    function emptyCode() {
        return "0000-0000-0000".split("")
    }
    function isDash(position) {
        return position === 4 || position === 9
    }
    function tId() {
        return chars.filter(function (c, position) { return !isDash(position) }).join("")
    }
    // The digits of a code with or without its dashes; missing or foreign characters read "0".
    function fill(code) {
        var digits = String(code).replace(/-/g, "")
        var next = emptyCode()
        var n = 0
        for (var position = 0; position < 14; ++position) {
            if (isDash(position))
                continue
            var c = digits.charAt(n++)
            next[position] = /[0-9]/.test(c) ? c : "0"
        }
        chars = next
    }
    function setCloudId(id) {
        fill(id)
        curChar = 0
    }
    function step(direction) {
        var position = curChar + direction
        if (isDash(position))
            position += direction
        if (position >= 0 && position <= 13)
            curChar = position
    }
    function doDone() {
        done({ doLoad: bar.doLoad, tId: bar.tId() })
    }

    dotVisible: false
    doneButton.visible: false
    copy.visible: true
    pasteKey.visible: true
    pasteKey.enabled: Global.clipBoardCloudKey !== ""

    header: Item {
        anchors.fill: parent

        // Placed by hand rather than by a Row, so the boxes stand where they belong before the
        // first frame is drawn.
        Item {
            id: code
            readonly property real charWidth: ui.c / 2 + ui.i
            anchors.centerIn: parent
            width: charWidth * 14
            height: parent.height

            Repeater {
                model: 14
                Item {
                    objectName: "cloudChar" + index
                    x: index * code.charWidth
                    width: code.charWidth
                    height: parent.height

                    Rectangle {
                        anchors.fill: parent
                        anchors.topMargin: ui.i
                        anchors.bottomMargin: ui.i
                        visible: bar.curChar === index
                        color: Skin.ch
                        radius: ui.i / 2
                    }
                    Text {
                        anchors.centerIn: parent
                        text: bar.chars[index]
                        font.pixelSize: ui.fsb
                        color: Skin.settingsMain
                    }
                    MouseArea {
                        anchors.fill: parent
                        enabled: !bar.isDash(index)
                        onClicked: bar.curChar = index
                    }
                }
            }
        }

        Item {
            id: finish
            readonly property real buttonWidth: ui.c * 4 + ui.i * 3
            anchors.right: parent.right
            y: ui.offset(12)
            width: buttonWidth * 2 + ui.i
            height: ui.c * 1.5 + ui.i

            Repeater {
                model: [
                    { name: "saveButton", label: Langpack.barSelectServerSaveLabel, load: false },
                    { name: "loadButton", label: Langpack.barSelectServerLoadLabel, load: true }
                ]
                MouseArea {
                    objectName: modelData.name
                    x: index * (finish.buttonWidth + ui.i)
                    width: finish.buttonWidth
                    height: finish.height
                    onClicked: {
                        bar.doLoad = modelData.load
                        bar.doDone()
                    }

                    Rectangle {
                        anchors.fill: parent
                        color: "transparent"
                        border.width: 1
                        border.color: Skin.settingsMain
                        radius: ui.c / 8
                    }
                    Text {
                        anchors.centerIn: parent
                        text: modelData.label
                        font.pixelSize: ui.fsn
                        color: Skin.settingsMain
                    }
                }
            }
        }
    }

    onPushDigit: {
        var next = chars.slice()
        next[curChar] = d
        chars = next
        step(1)
    }
    onDelChar: {
        var next = chars.slice()
        next[curChar] = "0"
        chars = next
        step(-1)
    }
    onMoveLeft: step(-1)
    onMoveRight: step(1)
    onClear: chars = emptyCode()
    onPaste: fill(Global.clipBoardCloudKey)

    Connections {
        target: bar.copy
        function onClicked() {
            Global.clipBoardCloudKey = bar.tId()
        }
    }
}

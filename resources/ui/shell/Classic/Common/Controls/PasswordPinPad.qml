import QtQuick 2.15
import "RoundButtons"

// The numeric PIN pad of the sign-in page. The PIN only ever lives in `pwd`: it is shown as
// stars and never written anywhere else.
Item {
    id: pad

    property string pwd: ""
    property bool wrongPass: false
    property color btnsColor: Skin.cm
    readonly property int maxLength: 15
    readonly property real key: ui.c * 2 + ui.i
    readonly property real step: (ui.c + ui.i) * 2

    signal done()

    function typeDigit(digit) {
        if (wrongPass) {
            pwd = ""
            wrongPass = false
        }
        if (pwd.length < maxLength)
            pwd += digit
    }
    function deleteLeft() {
        if (wrongPass) {
            clear()
            return
        }
        pwd = pwd.slice(0, -1)
    }
    function clear() {
        pwd = ""
        wrongPass = false
    }

    width: ui.c * 8 + ui.i * 7
    height: ui.c * 11 + ui.i * 10
    focus: true

    Keys.onPressed: {
        if (event.key >= Qt.Key_0 && event.key <= Qt.Key_9)
            typeDigit(String(event.key - Qt.Key_0))
        else if (event.key === Qt.Key_Backspace)
            deleteLeft()
        else if (event.key === Qt.Key_Delete)
            clear()
        else if (event.key === Qt.Key_Enter || event.key === Qt.Key_Return)
            done()
        else
            return
        event.accepted = true
    }

    Rectangle {
        id: header
        objectName: "header"
        width: pad.width
        height: pad.key
        color: "transparent"
        border.width: ui.i / 3
        border.color: pad.wrongPass ? "#FF0000" : Skin.settingsMain

        Text {
            objectName: "stars"
            anchors.fill: parent
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: ui.fsm
            color: pad.btnsColor
            text: "*".repeat(pad.pwd.length)
        }
    }

    Repeater {
        // Column and row in steps of two cells, then what the key does.
        model: [
            { name: "1", col: 0, row: 3 }, { name: "2", col: 1, row: 3 }, { name: "3", col: 2, row: 3 },
            { name: "deleteLeft", col: 3, row: 3, icon: "ico_delete_left.svg" },
            { name: "4", col: 0, row: 5 }, { name: "5", col: 1, row: 5 }, { name: "6", col: 2, row: 5 },
            { name: "clear", col: 3, row: 5, icon: "ico_delete.svg" },
            { name: "7", col: 0, row: 7 }, { name: "8", col: 1, row: 7 }, { name: "9", col: 2, row: 7 },
            { name: "0", col: 0, row: 9 },
            { name: "ok", col: 3, row: 9, icon: "ico_ok.svg" }
        ]

        RoundButton {
            objectName: "key_" + modelData.name
            x: modelData.col * pad.step
            y: modelData.row * (ui.c + ui.i)
            text: modelData.icon ? "" : modelData.name
            textItem.font.pixelSize: ui.fsm
            textItem.color: pad.btnsColor
            img.source: modelData.icon ? "image://orvel/Classic/Images/" + modelData.icon + "?iconSystem1=" + pad.btnsColor : ""
            onClicked: {
                if (modelData.name === "deleteLeft")
                    pad.deleteLeft()
                else if (modelData.name === "clear")
                    pad.clear()
                else if (modelData.name === "ok")
                    pad.done()
                else
                    pad.typeDigit(modelData.name)
            }
        }
    }
}

import QtQuick 2.15
import "../../../Controls/RoundButtons"

// The four-digit entry both PIN bars are built on: a strip that fills a quarter per digit, the
// ten digit keys and a reset key, and the keyboard's digits and Delete. A fifth digit starts a
// new PIN; the bar that owns the pad checks what `entered` reports and marks a wrong PIN by
// clearing `correct`, which any change of the digits sets again. The digits live only in `pwd`.
Column {
    id: pad

    property string pwd: ""
    property bool correct: true
    property color btnsColor: Skin.settingsMain
    property color fillColor: Skin.commonBar.pinpadProgressCorrect
    // Round buttons with their own highlight, or flat keys that show a thin frame while pressed.
    property bool roundKeys: false
    property real digitSize: ui.fsb
    readonly property int pinLength: 4
    readonly property real key: ui.c * 2 + ui.i
    readonly property string resetIcon: "image://orvel/Classic/Images/Pinpad/Reset.svg?iconSystem1=" + btnsColor

    signal entered(string pin)

    function addDigit(d) {
        if (pwd.length >= pinLength) {
            pwd = ""
            correct = true
        }
        pwd += d
    }
    function reset() {
        pwd = ""
        correct = true
    }
    function press(name) {
        if (name === "reset")
            reset()
        else
            addDigit(name)
    }

    spacing: ui.i
    focus: true

    onPwdChanged: {
        correct = true
        if (pwd.length === pinLength)
            entered(pwd)
    }

    Keys.onPressed: {
        if (event.key >= Qt.Key_0 && event.key <= Qt.Key_9)
            addDigit(String(event.key - Qt.Key_0))
        else if (event.key === Qt.Key_Delete)
            reset()
        else
            return
        event.accepted = true
    }

    Rectangle {
        objectName: "strip"
        width: keys.width
        height: ui.c / 2
        color: Skin.commonBar.pinpadProgressUnknown

        Rectangle {
            objectName: "stripFill"
            width: parent.width * Math.min(pad.pwd.length, pad.pinLength) / pad.pinLength
            height: parent.height
            color: pad.fillColor
        }
        Rectangle {
            objectName: "stripWrong"
            x: parent.width * 3 / 4
            width: parent.width / 4
            height: parent.height
            color: Skin.commonBar.pinpadProgressWrong
            visible: !pad.correct
        }
    }

    Item {
        id: keys
        width: pad.key * 3 + ui.i * 2
        height: pad.key * 4 + ui.i * 3

        // 1 2 3, 4 5 6, 7 8 9, then 0 and the reset key over the last two columns.
        Repeater {
            model: ["1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "reset"]

            Loader {
                readonly property string name: modelData
                readonly property int column: index < 9 ? index % 3 : index - 9

                objectName: "key_" + name
                x: column * (pad.key + ui.i)
                y: Math.floor(index / 3) * (pad.key + ui.i)
                width: name === "reset" ? pad.key * 2 + ui.i : pad.key
                height: pad.key
                sourceComponent: pad.roundKeys ? roundKey : flatKey
            }
        }
    }

    Component {
        id: flatKey

        MouseArea {
            id: flat

            readonly property string name: parent ? parent.name : ""

            onClicked: pad.press(name)

            Rectangle {
                objectName: "frame"
                anchors.fill: parent
                radius: ui.i
                color: "transparent"
                border.width: 1
                border.color: pad.btnsColor
                visible: flat.pressed
            }
            Text {
                anchors.centerIn: parent
                visible: flat.name !== "reset"
                text: flat.name
                font.pixelSize: pad.digitSize
                color: pad.btnsColor
            }
            Image {
                anchors.centerIn: parent
                width: parent.height
                height: parent.height
                sourceSize: Qt.size(width, height)
                visible: flat.name === "reset"
                source: visible ? pad.resetIcon : ""
            }
        }
    }

    Component {
        id: roundKey

        RoundButton {
            readonly property string name: parent ? parent.name : ""

            text: name === "reset" ? "" : name
            textItem.font.pixelSize: pad.digitSize
            textItem.color: pad.btnsColor
            img.source: name === "reset" ? pad.resetIcon : ""
            onClicked: pad.press(name)
        }
    }
}

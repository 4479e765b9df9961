import QtQuick 2.15
import ".."

// The touch keypad the keyboards for ports, addresses and cloud codes share: digits, arrows,
// delete keys and OK under a header the keyboard fills with what it edits. The keys only say
// what was pressed; the keyboard built on it gives them meaning, so the same pad can edit a
// number, four bytes or a fixed-width code.
RequestingModalBar {
    id: bar

    property bool devVisible: true
    property bool dotVisible: true
    property alias copy: copyKey
    // The Paste key cannot be called "paste": a property of that name would hide the signal.
    property alias pasteKey: pasteKey
    property alias doneButton: okKey
    property Item header: null
    property color btnsColor: Skin.settingsMain

    signal dot()
    signal pushDigit(string d)
    signal delChar()
    signal moveLeft()
    signal moveRight()
    signal clear()
    signal paste()
    signal donePressed()

    // The pad is the editor of the bar; what the keys of a real keyboard do follows it.
    function pressKey(event) {
        var key = event.key
        if (key >= Qt.Key_0 && key <= Qt.Key_9)
            bar.pushDigit(String(key - Qt.Key_0))
        else if (key === Qt.Key_Left)
            bar.moveLeft()
        else if (key === Qt.Key_Right)
            bar.moveRight()
        else if (key === Qt.Key_Delete)
            bar.clear()
        else if (key === Qt.Key_Backspace) {
            if (bar.devVisible)
                bar.delChar()
        } else if (key === Qt.Key_Period) {
            if (bar.dotVisible)
                bar.dot()
        } else if (key === Qt.Key_Enter || key === Qt.Key_Return) {
            if (okKey.visible)
                bar.donePressed()
        } else
            return
        event.accepted = true
    }

    caption.text: Langpack.barPinpadTitle

    onHeaderChanged: {
        if (header)
            header.parent = headerArea
    }
    onOpened: keysArea.forceActiveFocus()

    Item {
        id: keysArea
        objectName: "keyboard"
        anchors.centerIn: parent
        width: ui.c * 9 + ui.i * 8
        height: ui.c * 13 + ui.i * 12
        focus: true
        Keys.onPressed: bar.pressKey(event)

        Item {
            id: headerArea
            objectName: "keyboardHeader"
            width: parent.width
            height: ui.c * 2 + ui.i
        }

        Repeater {
            model: 9
            KeyboardKey {
                objectName: "key" + (index + 1)
                text: String(index + 1)
                color: bar.btnsColor
                column: 2 * (index % 3)
                row: 3 + 2 * Math.floor(index / 3)
                onClicked: bar.pushDigit(text)
            }
        }
        KeyboardKey { color: bar.btnsColor; objectName: "key0"; text: "0"; column: 2; row: 9; onClicked: bar.pushDigit(text) }
        KeyboardKey { color: bar.btnsColor; objectName: "keyDot"; text: "."; column: 0; row: 9; visible: bar.dotVisible; onClicked: bar.dot() }
        KeyboardKey { id: copyKey; color: bar.btnsColor; objectName: "keyCopy"; text: "Copy"; column: 0; row: 9; visible: false }
        KeyboardKey { id: pasteKey; color: bar.btnsColor; objectName: "keyPaste"; text: "Paste"; column: 4; row: 9; visible: false; onClicked: bar.paste() }
        KeyboardKey { color: bar.btnsColor; objectName: "keyLeft"; icon: "ico_left.svg"; column: 7; row: 3; onClicked: bar.moveLeft() }
        KeyboardKey { color: bar.btnsColor; objectName: "keyRight"; icon: "ico_right.svg"; column: 7; row: 5; onClicked: bar.moveRight() }
        KeyboardKey { color: bar.btnsColor; objectName: "keyDelLeft"; icon: "ico_delete_left.svg"; column: 7; row: 7; visible: bar.devVisible; onClicked: bar.delChar() }
        KeyboardKey { color: bar.btnsColor; objectName: "keyClear"; icon: "ico_delete.svg"; column: 7; row: 9; onClicked: bar.clear() }
        KeyboardKey {
            id: okKey
            color: bar.btnsColor
            objectName: "keyOk"
            icon: "ico_ok.svg"
            row: 11
            x: (keysArea.width - width) / 2
            onClicked: bar.donePressed()
        }
    }
}

import QtQuick 2.15
import Orvel 1.0

// Served in place of the port keyboard: it holds the text it was given, counts how often it was
// opened and closed, and answers when the test makes it.
ModalBar {
    objectName: "portKeyboard"
    parent: rootUI
    property var data
    property int opens: 0
    property int closes: 0
    signal done(var result)
    onVisibleChanged: if (visible) opens++
    onBeforeClose: closes++
}

import QtQuick 2.15
import Orvel 1.0

// A bar in place of the program's: it tells the test's log that it was made, with what, and
// stands for the entity inspector's selection as well.
ModalBar {
    property QtObject control: null
    property QtObject object: null
    property string kind: ""
    property QtObject inspector: lightTestLog

    Component.onCompleted: lightTestLog.made(this, kind)
}

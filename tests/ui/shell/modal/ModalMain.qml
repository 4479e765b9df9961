import QtQuick 2.15
import QtQuick.Window 2.15
import Orvel 1.0
import "qrc:/Classic/Common/Bars"

// The main window as the shell builds it, reduced to what the bars need: the root UI control,
// the centre bars container filling it and the lock area over everything.
Window {
    width: 1920
    height: 1080

    RootUIControl {
        id: mainInterface
        anchors.fill: parent

        CenterModalBarsContainer {
            id: barsContainer
            anchors.fill: parent
        }

        MouseArea {
            id: _LockArea
            objectName: "lockArea"
            anchors.fill: parent
            visible: false
        }
    }
}

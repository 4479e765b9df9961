import QtQuick 2.15
import QtQuick.Window 2.15
import Orvel 1.0
import "qrc:/Classic/Common/Bars"

// The window the history pages open in: the root UI control and the centre bars container.
Window {
    width: 1280
    height: 800
    color: "black"

    RootUIControl {
        id: mainInterface
        anchors.fill: parent

        CenterModalBarsContainer {
            id: barsContainer
            anchors.fill: parent
        }
    }
}

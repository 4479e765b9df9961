import QtQuick 2.15
import QtQuick.Window 2.15
import Orvel 1.0
import "qrc:/Classic/Common/Bars"

// The bars' frame, as small as the widest bar allows: the root UI control and the centre bars
// container filling the window.
Window {
    width: 1280
    height: 720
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

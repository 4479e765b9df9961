import QtQuick 2.15
import QtQuick.Window 2.15
import Orvel 1.0
import "qrc:/Classic/Common/Bars"

// The part of the main window the help bar needs: the root UI control with the centre bars
// container filling it.
Window {
    width: 1920
    height: 1080
    color: "black"

    RootUIControl {
        id: mainInterface
        anchors.fill: parent

        CenterModalBarsContainer {
            anchors.fill: parent
        }
    }
}

import QtQuick 2.15
import QtQuick.Window 2.15
import Orvel 1.0
import "qrc:/Classic/Common/Bars"

// The frame the multi-graph bar opens in: the root UI control and the centre bars container
// filling the window.
Window {
    width: 960
    height: 540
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

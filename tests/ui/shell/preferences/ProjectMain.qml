import QtQuick 2.15
import Orvel 1.0
import "qrc:/Classic/Common/Bars"

// Served as the main window of the project page's tests: the root UI control with the centre bars
// container the preferences and their requesting bars open in, and the parts the engine host looks
// for by name.
OrvelWindow {
    width: 1024
    height: 640

    RootUIControl {
        id: mainInterface
        objectName: "mainInterface"
        anchors.fill: parent

        CenterModalBarsContainer {
            anchors.fill: parent
        }

        Item { objectName: "EventsBar"; function clear() {} }
        Item { objectName: "AlarmsBar"; function clear() {} }
        Item { objectName: "eventsFilterSelector" }
    }
}

import QtQuick 2.15
import Orvel 1.0
import "qrc:/Classic/Common/Bars"

// Served as the main window of the side bars' run: the root UI with the real bars container,
// whose enginery-groups slot holds the manager, and the parts the engine host looks for by name.
OrvelWindow {
    width: 960
    height: 640
    color: "black"

    RootUIControl {
        id: mainInterface
        objectName: "mainInterface"
        anchors.fill: parent

        CenterModalBarsContainer {
            id: barsContainer
            anchors.fill: parent
        }

        Item { objectName: "EventsBar"; function clear() {} }
        Item { objectName: "AlarmsBar"; function clear() {} }
        Item { objectName: "eventsFilterSelector" }
    }
}

import QtQuick 2.15
import Orvel 1.0
import "qrc:/Classic/Common/Bars"

// Served as the main window of the location filter's run: what the engine host looks for by
// name, and a black ground the filters are put on.
OrvelWindow {
    width: 800
    height: 600
    color: "black"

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

import QtQuick 2.15
import Orvel 1.0
import "qrc:/Classic/Common/Bars"

// Served as the main window: the root UI control with the centre bars container, and the named
// items the engine host looks up when the window exists. A quarter of a full-HD screen: the grid
// scales with the window, and each frame of the software rasteriser costs by its pixels.
OrvelWindow {
    width: 960
    height: 540

    RootUIControl {
        objectName: "mainInterface"
        anchors.fill: parent

        CenterModalBarsContainer {
            anchors.fill: parent
        }

        // A project change clears the alert bars; nothing else reaches them here.
        Item { objectName: "EventsBar"; function clear() {} }
        Item { objectName: "AlarmsBar"; function clear() {} }
        Item { objectName: "eventsFilterSelector" }
    }
}

import QtQuick 2.15
import Orvel 1.0

// The main window of the scene's runs: the root UI control and the alert bars the engine host
// looks for by name. The tests put their own scene items on the root UI.
OrvelWindow {
    width: 1280
    height: 800

    RootUIControl {
        objectName: "mainInterface"
        anchors.fill: parent

        Item { objectName: "EventsBar"; function clear() {} }
        Item { objectName: "AlarmsBar"; function clear() {} }
    }
}

import QtQuick 2.15
import Orvel 1.0

// The main window of the light bars' test: the root UI control with the bars container the
// bars open in, the scene item the dimming slider goes onto, and the alert bars the engine host
// looks for by name.
OrvelWindow {
    width: 1280
    height: 800

    RootUIControl {
        objectName: "mainInterface"
        anchors.fill: parent

        Dadod {
            objectName: "Dadod"
            anchors.fill: parent
        }

        Item {
            objectName: "CenterBarContainer"
            anchors.fill: parent
        }

        Item { objectName: "EventsBar"; function clear() {} }
        Item { objectName: "AlarmsBar"; function clear() {} }
    }
}

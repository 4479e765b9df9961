import QtQuick 2.15
import Orvel 1.0
import "qrc:/Classic/Common/Bars"

// Served as the main window of the load tests: the parts the engine host looks for by name and
// the centre bars container the loading and message bars open in. The smallest window the
// program allows: every frame is drawn in software.
OrvelWindow {
    width: 800
    height: 600

    RootUIControl {
        id: mainInterface
        objectName: "mainInterface"
        anchors.fill: parent

        CenterModalBarsContainer {
            anchors.fill: parent
        }

        // The alert bars as far as the controllers use them here: a project change clears them.
        Item { objectName: "EventsBar"; function clear() {} }
        Item { objectName: "AlarmsBar"; function clear() {} }
        Item { objectName: "eventsFilterSelector" }
    }
}

import QtQuick 2.15
import QtQuick.Controls 2.15
import Orvel 1.0
import ".."

// The notification area: a tab for the events and one for the alarms over a page each. Hidden
// while neither bar has anything to show, and while a page covers the window (`covered`): the
// area stands above the bars and would be drawn over the page.
Item {
    id: area
    objectName: "NotificationArea"

    property var dadod3D: null
    property bool covered: false
    readonly property alias eventsBar: eventsBar
    readonly property alias alarmsBar: alarmsBar
    readonly property alias pages: pages

    width: ui.c * 20 + ui.i * 19
    height: tabs.height + pages.height
    visible: !covered && (eventsBar.shown || alarmsBar.shown)

    Item {
        id: tabs
        objectName: "tabs"
        width: area.width
        height: ui.c

        Repeater {
            model: ["Non Acceptable Alarms", "Acceptable Alarms"]

            MouseArea {
                objectName: "tab" + index
                x: index * width
                width: area.width / 2
                height: ui.c
                onClicked: pages.currentIndex = index

                Text {
                    objectName: "caption"
                    anchors.centerIn: parent
                    text: modelData
                    font.pixelSize: ui.fsn
                    color: pages.currentIndex === index ? "#FF564C" : "#9A9A9A"
                }
            }
        }
    }

    SwipeView {
        id: pages
        objectName: "pages"
        anchors.top: tabs.bottom
        width: area.width
        height: currentItem ? currentItem.implicitHeight : 0
        clip: true

        EventsBar {
            id: eventsBar
            width: area.width
            dadod3D: area.dadod3D
        }

        AlarmsBar {
            id: alarmsBar
            width: area.width
            dadod3D: area.dadod3D
        }
    }
}

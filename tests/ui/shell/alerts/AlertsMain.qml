import QtQuick 2.15
import QtQuick.Window 2.15
import Orvel 1.0
import "qrc:/Classic/Common/Bars/Notifications" as Notifications

// The main window reduced to the notification area, placed as the main window places it: centred,
// its bottom two cells and a gap above the bottom.
Window {
    width: 1920
    height: 1080

    RootUIControl {
        id: mainInterface
        anchors.fill: parent

        Notifications.Bar {
            objectName: "notifications"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: ui.c * 2 + ui.i
        }
    }
}

import QtQuick 2.15
import "qrc:/Classic/Duvovodaz"

// A family's side bar as the tests register it: one small button in the bar's content that
// counts its clicks.
SideExpandBar {
    id: testBar
    property int presses: 0

    MouseArea {
        objectName: "testButton"
        width: ui.c / 2
        height: ui.c / 2
        onClicked: testBar.presses++
    }
}

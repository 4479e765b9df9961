import QtQuick 2.15
import Orvel 1.0
import ".."
import "../../Common/Controls"

// The coworking side bar: its icon opens the table of meeting rooms; a click elsewhere moves the
// bar between expanded and full page, and only at full page do the rooms show on the plan.
SideExpandBar {
    id: bar
    objectName: "CoworkingSideBar"
    expandedWidth: ui.c * 3 + ui.i * 2
    monopolyWidth: ui.c * 4 + ui.i * 3

    readonly property string tableBar: "Classic/Duvovodaz/Coworking/CoworkingsTable/Bar"

    function openTable() {
        var made = rootUI.createBar(tableBar, {})
        if (made)
            made.open()
        return made
    }

    OrvelImage {
        objectName: "icon"
        width: ui.c * 2 + ui.i
        height: width
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        source: "image://orvel/Classic/Images/Duvovodaz/Coworking/coworking.svg?application.system1=" + Skin.coworking.main

        MouseArea {
            objectName: "iconArea"
            anchors.fill: parent
            onClicked: bar.openTable()
        }
    }
}

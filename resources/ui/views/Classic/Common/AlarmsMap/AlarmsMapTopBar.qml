import QtQuick 2.15
import Orvel 1.0
import "qrc:/Classic/Common/Bars/ModalBars/Centered"
import "qrc:/Classic/Common/Controls"
import "Components"

// Every alarm of the project's indicators in one table. Demo mode would raise and clear alarms
// while the operator reads them, so it is held off for as long as the bar is open.
SelfDestructiveModalBar {
    id: bar
    objectName: "alarmsMapTopBar"

    readonly property alias map: mapModel
    readonly property alias table: mapTable

    caption.text: Langpack.barAlarmsMapCaption
    caption.textFormat: Text.PlainText
    caption.font.bold: true
    caption.color: "white"

    onOpened: sessionSettings.setEnableDemoMode(false)
    onClosed: sessionSettings.setEnableDemoMode(true)

    VeskAlarmsMap {
        id: mapModel
        Component.onCompleted: init(alarmsMapObject)
        Component.onDestruction: exit(alarmsMapObject)
    }

    Rectangle {
        id: panel
        objectName: "alarmsMapPanel"
        anchors.fill: parent
        color: "#202020"
        radius: ui.c / 2

        // One box per status, checked while the table shows that status.
        component StatusBox: Check_Box {
            property int status
            objectName: "statusBox" + status
            // Six boxes share one line above the table.
            caption.font.pixelSize: ui.fsn
            checked: mapTable.proxy.filterStatuses.includes(status)
            onClicked: mapTable.proxy.invertFilter(status)
        }

        Row {
            id: leftBoxes
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.margins: ui.c
            spacing: ui.c / 2

            StatusBox { status: AlarmsMapStatus.Alarmed; label: Langpack.enumAlarmsMapStatusAlarmed }
            StatusBox { status: AlarmsMapStatus.Normal; label: Langpack.enumAlarmsMapStatusNormal }
        }

        Row {
            id: rightBoxes
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: ui.c
            spacing: ui.c / 2

            StatusBox { status: AlarmsMapStatus.Accepted; label: Langpack.enumAlarmsMapStatusAccepted }
            StatusBox { status: AlarmsMapStatus.Unaccepted; label: Langpack.enumAlarmsMapStatusUnaccepted }
            StatusBox { status: AlarmsMapStatus.Invalid; label: Langpack.enumAlarmsMapStatusInvalid }
            StatusBox { status: AlarmsMapStatus.Empty; label: Langpack.enumAlarmsMapStatusEmpty }
        }

        AlarmsMapTable {
            id: mapTable
            anchors.top: leftBoxes.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: ui.c
            grid: mapModel.grid
        }
    }
}

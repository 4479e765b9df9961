import QtQuick 2.15
import Orvel 1.0

// The alarms of the loaded project, each accepted with the button at the end of its row.
AlertBar {
    id: bar
    objectName: "AlarmsBar"
    width: ui.c * 20 + ui.i * 19
    hidden: ClientSettings.alarmsHideBar

    readonly property AlertsModel model: rows

    delegate: Item {
        id: entry
        objectName: "row"
        width: ListView.view ? ListView.view.width : 0
        height: ui.c

        Rectangle {
            objectName: "divider"
            visible: index > 0
            y: -ui.i
            width: entry.width
            height: ui.i
            color: Skin.commonBar.eventsBarDivider
        }

        AlertRow {
            id: cells
            entity: _object ? _object.entity : null
            text: _text
            date: _date
            eventDate: _eventDate
            icon: _isAlarmed ? "image://orvel/Classic/Images/Icons/Alarmed.svg"
                             : "image://orvel/Classic/Images/Icons/Unaccepted.svg"
            textColor: _isAlarmed ? "#FF564C" : "#FAFA33"
            showStatus: true
            status: _isAlarmed ? bar.lang.acceptStatusNotAccepted : bar.lang.acceptStatusMissed

            MouseArea {
                anchors.fill: parent
                onClicked: bar.navigate(_object, _funit)
            }
        }

        MouseArea {
            id: accept
            objectName: "accept"
            anchors.right: entry.right
            anchors.verticalCenter: entry.verticalCenter
            width: ui.c * 0.75
            height: width
            enabled: bar.mayAccept(_object)
            opacity: enabled ? 1 : 0.4
            onClicked: {
                if (_object)
                    _object.acceptMessage(_funit)
            }

            Image {
                anchors.fill: parent
                sourceSize: Qt.size(width, height)
                source: "image://orvel/Classic/Images/ico_ok.svg?application.system1=" + Skin.settingsMain
            }
        }
    }
}

import QtQuick 2.15
import Orvel 1.0
import "rules1D.js" as Rules

// What the room offers: its capacity, then an icon and a caption per piece of its equipment.
Flow {
    id: devices
    objectName: "roomDevices"

    property var room: null
    readonly property bool hasCapacity: !!room && !!room.capacity && room.capacity.state === StoreType.IsValid
    readonly property int mask: room && room.equipment && room.equipment.state === StoreType.IsValid
                                ? Number(room.equipment.value) : 0
    readonly property var marks: Rules.equipment.filter(function(mark) { return (devices.mask & mark.flag) !== 0 })
    readonly property string folder: "qrc:/Classic/Common/Interface1D/Duvovodaz/Coworking/Images/"

    spacing: ui.c / 2

    Row {
        objectName: "capacity"
        visible: devices.hasCapacity
        spacing: ui.c / 4

        Image {
            anchors.verticalCenter: parent.verticalCenter
            width: ui.c
            height: width
            sourceSize: Qt.size(width, height)
            source: "qrc:/Classic/Common/Interface1D/Duvovodaz/Coworking/Images/MeetingMember.svg"
        }
        Text {
            objectName: "capacityText"
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            font.pixelSize: ui.c / 2
            color: "white"
            text: devices.hasCapacity ? String(devices.room.capacity.value) : ""
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            font.pixelSize: ui.c / 2
            color: "white"
            text: "Вместимость"
        }
    }

    Repeater {
        model: devices.marks
        delegate: Row {
            objectName: "equipment"
            readonly property string image: modelData.image
            readonly property string caption: modelData.caption
            spacing: ui.c / 4

            Image {
                anchors.verticalCenter: parent.verticalCenter
                width: ui.c
                height: width
                sourceSize: Qt.size(width, height)
                source: devices.folder + "RoomParams/" + modelData.image
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                font.pixelSize: ui.c / 2
                color: "white"
                text: modelData.caption
            }
        }
    }
}

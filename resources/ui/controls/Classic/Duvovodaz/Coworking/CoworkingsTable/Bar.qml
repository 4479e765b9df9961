import QtQuick 2.15
import Orvel 1.0
import "qrc:/Classic/Common/Bars/ModalBars/Centered"
import "qrc:/Classic/Duvovodaz/Coworking/cwUtils.js" as CwUtils

// The project's meeting rooms (workplaces are not listed) in one table: name, whether a booking
// runs now, the time to the next change, capacity, equipment, and a button to the room's booking
// bar. The times refresh once a second while there are rows.
SelfDestructiveModalBar {
    id: bar
    objectName: "coworkingTable"

    readonly property QtObject cwObject: findCoworking()
    readonly property var rooms: cwObject ? cwObject.meetingRooms : []
    readonly property string bookingBar: "Classic/Duvovodaz/Coworking/CoworkingResModalBar"
    readonly property string paramsFolder: "qrc:/Classic/Common/Interface1D/Duvovodaz/Coworking/Images/RoomParams/"
    // The equipment flags in the order their marks are shown.
    readonly property var equipmentMarks: [
        { flag: 64, image: "Audio.svg" }, { flag: 8, image: "InteractivDisplay.svg" },
        { flag: 32, image: "MarkerDesk.svg" }, { flag: 16, image: "ProjectorDesk.svg" },
        { flag: 2, image: "Projector.svg" }, { flag: 4, image: "Screen.svg" },
        { flag: 512, image: "SmartLight.svg" }, { flag: 1, image: "TV.svg" }, { flag: 128, image: "WebCam.svg" }]
    readonly property real rowHeight: ui.c * 2 + ui.i
    readonly property var widths: [ui.c * 15 + ui.i * 14, ui.c * 5 + ui.i * 4, ui.c * 5 + ui.i * 4,
                                   ui.c * 5 + ui.i * 4, ui.c * 5 + ui.i * 4]
    property alias ticker: ticker

    function findCoworking() {
        if (typeof currentProject === "undefined" || !currentProject || !currentProject.entities)
            return null
        var subsystems = currentProject.entities.duvovodazObjects
        for (var n = 0; n < subsystems.length; ++n)
            if (subsystems[n] && subsystems[n].type === DuvovodazType.Coworking)
                return subsystems[n]
        return null
    }
    function columnX(n) {
        var x = 0
        for (var k = 0; k < n; ++k)
            x += widths[k]
        return x
    }
    function marksOf(room) {
        var out = []
        var value = room && room.equipment && room.equipment.state === StoreType.IsValid ? Number(room.equipment.value) : 0
        for (var n = 0; n < equipmentMarks.length; ++n)
            if (value & equipmentMarks[n].flag)
                out.push(equipmentMarks[n].image)
        return out
    }
    // A row's status and time to its next change from a single look for the booking in progress:
    // every look reads the room's bookings anew, which is most of what a tick costs.
    function rowTexts(room) {
        var current = CwUtils.findCurrentMeeting(room)
        var target = current ? current.end : null
        if (!target) {
            var next = CwUtils.findNearMeeting(room)
            target = next ? next.start : null
        }
        return { status: current ? Langpack.barCWTableRoomBusy : Langpack.barCWTableRoomFree,
                 time: target ? CwUtils.formatSpan(target.getTime() - CwUtils.now().getTime()) : "" }
    }
    function navigate(room) {
        var made = rootUI.createBar(bookingBar, {"object": room})
        if (made)
            made.open()
        return made
    }

    caption.text: Langpack.barCWTableCaption
    caption.textFormat: Text.PlainText

    Timer {
        id: ticker
        objectName: "ticker"
        interval: 1000
        repeat: true
        running: bar.rooms.length > 0
    }

    Item {
        id: header
        objectName: "header"
        x: ui.c
        width: parent.width - ui.c * 2
        height: bar.rowHeight
        Repeater {
            model: [Langpack.barCWTableMeetingRoom, Langpack.barCWTableStatus, Langpack.barCWTableRemainsTime,
                    Langpack.barCWTableCapacity, Langpack.barCWTableEquipment, Langpack.barCWTableNavigate]
            HeaderText {
                x: bar.columnX(index)
                width: index < 5 ? bar.widths[index] : header.width - bar.columnX(5)
                height: header.height
                horizontalAlignment: index < 5 ? Text.AlignLeft : Text.AlignRight
                text: modelData
            }
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: ui.i / 2
            color: Skin.application.gray
        }
    }

    Column {
        id: rows
        objectName: "rows"
        x: header.x
        y: header.y + header.height + ui.i
        width: header.width
        spacing: ui.i
        Repeater {
            objectName: "rowRepeater"
            model: bar.rooms
            Item {
                id: row
                objectName: "row"
                readonly property QtObject room: modelData
                width: rows.width
                height: bar.rowHeight
                TextCell {
                    objectName: "nameCell"
                    width: bar.widths[0]
                    text: row.room ? row.room.name : ""
                }
                // The status cell's tick fills the time cell too.
                TextCell {
                    objectName: "statusCell"
                    x: bar.columnX(1)
                    width: bar.widths[1]
                    timer: ticker
                    onUpdateData: {
                        var texts = bar.rowTexts(row.room)
                        text = texts.status
                        timeCell.text = texts.time
                    }
                }
                TextCell {
                    id: timeCell
                    objectName: "timeCell"
                    x: bar.columnX(2)
                    width: bar.widths[2]
                }
                TextCell {
                    objectName: "capacityCell"
                    x: bar.columnX(3)
                    width: bar.widths[3]
                    text: row.room && row.room.capacity && row.room.capacity.state === StoreType.IsValid
                          ? String(row.room.capacity.value) : ""
                }
                TableCell {
                    objectName: "equipmentCell"
                    x: bar.columnX(4)
                    width: bar.widths[4]
                    Row {
                        anchors.verticalCenter: parent.verticalCenter
                        Repeater {
                            objectName: "marks"
                            model: bar.marksOf(row.room)
                            Image {
                                width: ui.c * 0.6
                                height: width
                                sourceSize: Qt.size(width, height)
                                source: bar.paramsFolder + modelData
                            }
                        }
                    }
                }
                Image {
                    objectName: "navigateButton"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: ui.c
                    height: width
                    sourceSize: Qt.size(width, height)
                    source: "image://orvel/Classic/Images/ico_right.svg?application.system1=" + Skin.settingsMain
                    MouseArea {
                        anchors.fill: parent
                        onClicked: bar.navigate(row.room)
                    }
                }
            }
        }
    }
}

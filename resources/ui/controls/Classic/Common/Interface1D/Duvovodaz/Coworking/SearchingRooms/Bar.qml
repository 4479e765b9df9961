import QtQuick 2.15
import Orvel 1.0
import "../../../Components"
import "qrc:/Classic/Duvovodaz/Coworking" as Cw
import "qrc:/Classic/Duvovodaz/Coworking/cwUtils.js" as CwUtils
import "../cw1DUtils.js" as Rules

// The 1D room search: every meeting room of the project, whichever subsystem holds it, filtered
// by size, each with its state, its devices and its time line; a tap on a room opens its booking
// bar with the booking under way. The state lines are renewed by the bar's own second timer,
// which goes with the bar.
FullScreenBar {
    id: bar
    objectName: "searchingRoomsBar1D"

    readonly property var project: typeof currentProject !== "undefined" ? currentProject : null
    // The project's meeting rooms in the registry's order.
    readonly property var rooms: {
        var out = []
        var all = project && project.entities ? project.entities.engineryObjects : []
        for (var n = 0; n < all.length; ++n)
            if (all[n] && all[n].type === EngineryType.MeetingRoom)
                out.push(all[n])
        return out
    }
    readonly property var filters: Rules.capacityFilters(rooms.map(capacityOf), Langpack.engineryCoworkingCapacityAll,
                                                         Langpack.engineryCoworkingCapacityAndMore)
    readonly property int chosenCapacity: filterCombo.currentVal !== undefined ? filterCombo.currentVal : 0
    readonly property var shownRooms: rooms.filter(function(room) { return Rules.listedUnder(capacityOf(room), chosenCapacity) })
    property date now: CwUtils.now()
    property alias ticker: ticker
    // Where the rows' devices and time lines come from, beside this folder.
    property url devicesUrl: Qt.resolvedUrl("../RoomDevices.qml")
    property url timeLineUrl: Qt.resolvedUrl("../Portrait/TimeLine.qml")

    function capacityOf(room) {
        return room && room.capacity ? Number(room.capacity.value) : 0
    }

    // Over the same parent as the search, so that closing the booking comes back here.
    function openBooking(room) {
        var component = Qt.createComponent("../NewMeeting/Bar.qml")
        if (component.status !== Component.Ready) {
            console.error(component.errorString())
            return null
        }
        return component.createObject(bar.parent, { meetingRoom: room, meeting: CwUtils.findCurrentMeeting(room, CwUtils.now()) })
    }

    Timer {
        id: ticker
        objectName: "searchTicker"
        interval: 1000
        repeat: true
        running: true
        onTriggered: bar.now = CwUtils.now()
    }

    Column {
        id: column
        objectName: "searchColumn"
        width: ui.c * 13 + ui.i * 12
        spacing: ui.c / 2

        Text {
            objectName: "filterCaption"
            font.pixelSize: ui.c / 2
            color: "#868DA2"
            text: Langpack.engineryCoworkingCapacity
        }

        ComboBox {
            id: filterCombo
            objectName: "capacityCombo"
            width: column.width
            model: bar.filters
            current: 0
        }

        Repeater {
            objectName: "roomRows"
            model: bar.shownRooms
            delegate: MouseArea {
                id: row
                objectName: "roomRow"
                readonly property var room: modelData
                readonly property string stateText: Rules.searchState(room, bar.now, Langpack)
                width: column.width
                height: rowColumn.height + ui.c / 2
                onClicked: bar.openBooking(room)

                Rectangle {
                    anchors.fill: parent
                    radius: ui.c / 2
                    color: "#1B1C20"
                }

                Column {
                    id: rowColumn
                    x: ui.c / 4
                    y: ui.c / 4
                    width: parent.width - ui.c / 2
                    spacing: ui.i

                    Text {
                        objectName: "roomName"
                        width: parent.width
                        elide: Text.ElideRight
                        font.pixelSize: ui.c * 0.75
                        color: "white"
                        // A name from the project.
                        textFormat: Text.PlainText
                        text: Rules.roomCaption(row.room)
                    }

                    Text {
                        objectName: "roomState"
                        width: parent.width
                        elide: Text.ElideRight
                        font.pixelSize: ui.c / 2
                        color: "#868DA2"
                        textFormat: Text.PlainText
                        text: row.stateText
                    }

                    Loader {
                        objectName: "roomDevices"
                        width: parent.width
                        source: bar.devicesUrl
                        onLoaded: item.room = Qt.binding(function() { return row.room })
                    }

                    Loader {
                        objectName: "roomTimeLine"
                        width: parent.width
                        source: bar.timeLineUrl
                        onLoaded: item.room = Qt.binding(function() { return row.room })
                    }
                }

                Cw.BusyCover {
                    objectName: "roomBusy"
                    visible: row.room !== null && row.room.busy === true
                }
            }
        }
    }
}

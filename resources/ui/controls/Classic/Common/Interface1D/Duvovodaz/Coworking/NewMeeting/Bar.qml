import QtQuick 2.15
import Orvel 1.0
import "../../../Components"
import "qrc:/Classic/Duvovodaz/Coworking" as Cw
import "qrc:/Classic/Duvovodaz/Coworking/cwUtils.js" as CwUtils
import "../cw1DUtils.js" as Rules

// The 1D booking bar of a meeting room: an existing booking, read-only, with its prolong, delete
// and new-booking buttons; or a new booking from a start and a duration. A calendar refresh may
// replace the booking it was opened with, so the bar keeps only its uid and finds it again in the
// room's list each time. The enabled states follow the rights for the eye; the room checks them
// again on every command.
FullScreenBar {
    id: bar
    objectName: "newMeetingBar1D"

    // The room, and optionally the booking the bar opens with.
    property var meetingRoom: null
    property var meeting: null
    // A new booking's first start (the time line's free segment); invalid: now.
    property date startDate: new Date(NaN)

    property string uid: ""
    readonly property var booking: findBooking(meetingRoom && meetingRoom.events ? meetingRoom.events : [], uid)
    readonly property bool isNew: uid === ""
    readonly property bool editor: booking !== null && booking.editMode === CoworkingEditMode.Editor
    // The new booking's own date: now without seconds, or the start it was given.
    property date barDate: new Date()
    property var startList: []
    property var durationList: []
    property var prolongList: []
    readonly property real chosenStart: isNew ? (startCombo.currentVal !== undefined ? startCombo.currentVal : NaN)
                                              : (booking ? booking.start.getTime() : NaN)
    readonly property int chosenMinutes: durationCombo.currentVal !== undefined ? durationCombo.currentVal : 0
    readonly property bool canCreate: isNew && meetingRoom !== null && !isNaN(chosenStart) && chosenMinutes > 0
                                      && CwUtils.isIntervalFree(meetingRoom, new Date(chosenStart),
                                                                new Date(chosenStart + chosenMinutes * 60000))
    // Prolong is offered while some extension fits beside the room's other bookings.
    readonly property bool canProlong: editor && Rules.prolongEntries(meetingRoom, booking, "").some(function(e) { return e.enabled })
    property alias topic: topicInput.text
    property alias prolongPopup: prolongPopup

    function findBooking(events, key) {
        if (key === "")
            return null
        for (var n = 0; n < events.length; ++n)
            if (events[n] && events[n].uid === key)
                return events[n]
        return null
    }

    // The start list again (the room's calendar changed, or the bar turned into a new booking):
    // the previous choice stays while it is listed and enabled.
    function rebuildStarts() {
        if (!isNew) {
            startList = booking ? [{ text: Rules.hhmm(booking.start), value: booking.start.getTime(), enabled: true }] : []
            startCombo.current = startList.length > 0 ? 0 : -1
            return
        }
        var previous = startCombo.currentVal
        startList = Rules.startEntries(meetingRoom, barDate, Langpack.subjCoworkingCurrentTime)
        startCombo.current = Rules.keptChoice(startList, previous)
    }

    function rebuildDurations() {
        if (!isNew) {
            var minutes = booking ? Math.round((booking.end.getTime() - booking.start.getTime()) / 60000) : 0
            durationList = [{ text: minutes + Langpack.subjCoworkingminutes, value: minutes, enabled: true }]
            durationCombo.current = 0
            return
        }
        var current = durationCombo.current
        var chosen = startCombo.current >= 0 && startCombo.current < startList.length ? startList[startCombo.current].value : NaN
        durationList = Rules.durationEntries(meetingRoom, chosen, Langpack)
        durationCombo.current = current >= 0 ? current : 0
    }

    // The booking given up for a new one from now, on the same room.
    function turnNew() {
        uid = ""
        barDate = Rules.minuteOf(CwUtils.now())
        topicInput.text = Langpack.subjCoworkingTopicSubject
        durationCombo.current = 0
        rebuildStarts()
        rebuildDurations()
    }

    function create() {
        if (!canCreate)
            return
        var start = new Date(chosenStart)
        meetingRoom.addMeeting(topicInput.text, start, new Date(chosenStart + chosenMinutes * 60000), false, [], [])
        close()
    }

    function release() {
        if (!booking || !editor)
            return
        meetingRoom.releaseMeeting(booking.uid, booking.enableImpersonatingEdit)
        close()
    }

    function prolong(end) {
        if (!booking)
            return
        meetingRoom.changeMeeting(booking.uid, new Date(NaN), new Date(end), booking.enableImpersonatingEdit)
        close()
    }

    function openProlong() {
        prolongList = Rules.prolongEntries(meetingRoom, booking, Langpack.subjCoworkingminutes)
        prolongPopup.visible = true
    }

    function roomGone() {
        return !meetingRoom || !meetingRoom.valid
    }

    Component.onCompleted: {
        // Not while its maker is still making it.
        if (roomGone()) {
            Qt.callLater(close)
            return
        }
        uid = meeting ? String(meeting.uid) : ""
        // The opener's reference may not outlive the next refresh.
        meeting = null
        if (!isNew && !booking) {
            Qt.callLater(close)
            return
        }
        var given = startDate
        barDate = !isNaN(given.getTime()) ? given : Rules.minuteOf(CwUtils.now())
        topicInput.text = booking ? booking.subject : Langpack.subjCoworkingTopicSubject
        rebuildStarts()
        rebuildDurations()
        if (booking)
            meetingRoom.fillMembers(uid, true, false)
    }

    Connections {
        target: bar.meetingRoom ? bar.meetingRoom : null
        function onValidChanged() {
            if (bar.roomGone())
                bar.close()
        }
        function onEventsChanged() {
            bar.rebuildStarts()
        }
    }
    onMeetingRoomChanged: if (roomGone()) close()
    // A booking the refresh dropped leaves nothing to show.
    onBookingChanged: if (!isNew && !booking) close()

    Column {
        id: column
        objectName: "newMeetingColumn"
        width: ui.c * 13 + ui.i * 12
        spacing: ui.c / 3

        Text {
            objectName: "barCaption"
            anchors.horizontalCenter: parent.horizontalCenter
            font.pixelSize: ui.c * 0.8
            color: "white"
            text: bar.isNew ? Langpack.subjCoworkingNewBooking : Langpack.subjCoworkingBooking
        }

        FieldCaption { text: Langpack.subjCoworkingSelectedRoom }
        FieldText {
            objectName: "roomField"
            text: bar.meetingRoom ? bar.meetingRoom.displayName : ""
        }

        FieldCaption { visible: !bar.isNew; text: Langpack.subjCoworkingOrganizer }
        FieldText {
            objectName: "organizerField"
            visible: !bar.isNew
            text: bar.booking && bar.booking.organizer ? bar.booking.organizer.name : ""
        }

        FieldCaption { text: Langpack.subjCoworkingTopic }
        Rectangle {
            width: column.width
            height: ui.c * 1.6
            radius: ui.c / 2
            color: "#282A31"

            TextInput {
                id: topicInput
                objectName: "topicField"
                anchors.fill: parent
                anchors.leftMargin: ui.c / 2
                anchors.rightMargin: ui.c / 2
                verticalAlignment: TextInput.AlignVCenter
                clip: true
                readOnly: !bar.isNew
                font.pixelSize: ui.c * 0.75
                color: "white"
            }
        }

        FieldCaption { text: Langpack.subjCoworkingMeetingDate }
        FieldText {
            objectName: "dateField"
            text: Rules.ddMMyyyy(!isNaN(bar.chosenStart) ? new Date(bar.chosenStart) : bar.barDate)
        }

        Row {
            spacing: ui.c / 2

            Column {
                width: (column.width - ui.c / 2) / 2
                spacing: ui.c / 3
                FieldCaption { text: Langpack.subjCoworkingMeetingStartTime }
                ComboBox {
                    id: startCombo
                    objectName: "startCombo"
                    width: parent.width
                    enabled: bar.isNew
                    model: bar.startList
                    onCurrentChanged: if (bar.isNew) bar.rebuildDurations()
                }
            }

            Column {
                width: (column.width - ui.c / 2) / 2
                spacing: ui.c / 3
                FieldCaption { text: Langpack.subjCoworkingMeetingDuration }
                ComboBox {
                    id: durationCombo
                    objectName: "durationCombo"
                    width: parent.width
                    enabled: bar.isNew
                    model: bar.durationList
                    onOpened: bar.rebuildDurations()
                }
            }
        }

        FieldCaption { text: Langpack.subjCoworkingMeetingMembers }
        Column {
            objectName: "members"
            width: column.width
            spacing: ui.i

            // The required members, then the optional ones.
            Repeater {
                model: ["required", "optional"]
                delegate: Column {
                    readonly property string listName: modelData
                    spacing: ui.i

                    Repeater {
                        objectName: parent.listName + "Members"
                        model: bar.booking ? bar.booking[parent.listName] : []
                        delegate: Row {
                            objectName: "member"
                            spacing: ui.c / 3
                            height: ui.c * 1.2

                            Image {
                                objectName: "memberPhoto"
                                width: ui.c * 1.2
                                height: width
                                sourceSize: Qt.size(width, height)
                                source: modelData.image ? "data:" + modelData.imageType + ";base64," + modelData.image
                                                        : "qrc:/Classic/Common/Interface1D/Duvovodaz/Coworking/Images/MeetingMember.svg"
                            }

                            Text {
                                objectName: "memberName"
                                anchors.verticalCenter: parent.verticalCenter
                                width: column.width - ui.c * 1.6
                                elide: Text.ElideRight
                                font.pixelSize: ui.c * 0.6
                                color: "white"
                                textFormat: Text.PlainText
                                text: modelData.name
                            }
                        }
                    }
                }
            }
        }

        // With a booking: a new one, prolong, delete, close; for a new one: cancel and create.
        Grid {
            columns: 2
            spacing: ui.c / 2

            BarButton {
                objectName: "createButton"
                text: Langpack.subjCoworkingCreateMeeting
                enabled: bar.isNew ? bar.canCreate : true
                onClicked: bar.isNew ? bar.create() : bar.turnNew()
            }
            BarButton {
                objectName: "cancelButton"
                visible: bar.isNew
                text: Langpack.subjCoworkingCancel
                onClicked: bar.close()
            }
            BarButton {
                objectName: "prolongButton"
                visible: !bar.isNew
                text: Langpack.subjCoworkingProlongMeeting
                enabled: bar.canProlong
                onClicked: bar.openProlong()
            }
            BarButton {
                objectName: "deleteButton"
                visible: !bar.isNew
                text: Langpack.subjCoworkingDeleteMeeting
                enabled: bar.editor
                onClicked: bar.release()
            }
            BarButton {
                objectName: "closeButton"
                visible: !bar.isNew
                text: Langpack.subjCoworkingClose
                onClicked: bar.close()
            }
        }
    }

    // The extensions over the card; a tap outside the list closes it.
    MouseArea {
        id: prolongPopup
        objectName: "prolongPopup"
        parent: bar
        anchors.fill: parent
        z: 50
        visible: false
        onClicked: visible = false

        Rectangle {
            anchors.centerIn: parent
            width: ui.c * 8
            height: prolongColumn.height + ui.c
            radius: ui.c / 2
            color: "#282A31"

            MouseArea {
                anchors.fill: parent
            }

            Column {
                id: prolongColumn
                anchors.centerIn: parent
                spacing: ui.i

                Repeater {
                    model: bar.prolongList
                    delegate: BarButton {
                        objectName: "prolongEntry"
                        width: ui.c * 7
                        text: modelData.text
                        enabled: modelData.enabled && bar.editor
                        onClicked: {
                            prolongPopup.visible = false
                            bar.prolong(modelData.value)
                        }
                    }
                }
            }
        }
    }

    Cw.BusyCover {
        objectName: "busyCover"
        parent: bar
        visible: bar.meetingRoom !== null && bar.meetingRoom.busy === true
    }

    component FieldCaption: Text {
        font.pixelSize: ui.c / 2
        color: "#868DA2"
        textFormat: Text.PlainText
    }

    component FieldText: Text {
        width: column.width
        elide: Text.ElideRight
        font.pixelSize: ui.c * 0.75
        color: "white"
        // Names and subjects come from the project and the mail server.
        textFormat: Text.PlainText
    }

    component BarButton: MouseArea {
        id: button
        property alias text: label.text
        width: (column.width - ui.c / 2) / 2
        height: ui.c * 1.6
        opacity: enabled ? 1 : 0.3

        Rectangle {
            anchors.fill: parent
            radius: ui.c / 2
            color: "#1B1C20"
        }
        Text {
            id: label
            anchors.centerIn: parent
            width: parent.width - ui.c / 2
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            font.pixelSize: ui.c * 0.6
            color: "white"
            textFormat: Text.PlainText
        }
    }
}

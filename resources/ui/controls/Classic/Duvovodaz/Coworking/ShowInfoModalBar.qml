import QtQuick 2.15
import "qrc:/Classic/Common/Bars/ModalBars/Centered"
import "qrc:/Classic/Duvovodaz/Coworking/cwUtils.js" as CwUtils

// One booking's details and attendees. A calendar refresh may replace or drop the booking it was
// opened with, so the bar keeps only the uid, finds the booking again in the resource's list on
// every change and closes once the uid is gone.
SelfDestructiveModalBar {
    id: bar
    objectName: "showInfoBar"

    property var meeting: null
    property string uid: ""
    readonly property QtObject booking: findBooking(object ? object.events : [], uid)
    property alias busyOverlay: busyOverlay

    function findBooking(events, key) {
        if (key === "")
            return null
        for (var n = 0; n < events.length; ++n)
            if (events[n] && events[n].uid === key)
                return events[n]
        return null
    }

    caption.text: object ? object.displayName : ""
    caption.textFormat: Text.PlainText

    onBookingChanged: if (uid !== "" && !booking) close()
    Component.onCompleted: {
        uid = meeting ? String(meeting.uid) : ""
        // Drops the opener's reference: the booking it names may not outlive the next refresh.
        meeting = null
        if (object && uid !== "")
            object.fillMembers(uid, true, false)
    }

    Column {
        id: left
        objectName: "details"
        width: parent.width / 3
        spacing: ui.i
        Row {
            spacing: ui.c / 2
            Text {
                objectName: "times"
                textFormat: Text.PlainText
                font.pixelSize: ui.fsb
                color: Skin.settingsMain
                text: bar.booking ? Qt.formatTime(bar.booking.start, "hh:mm") + " - " + Qt.formatTime(bar.booking.end, "hh:mm") : ""
            }
            Text {
                objectName: "duration"
                anchors.baseline: parent.children[0].baseline
                textFormat: Text.PlainText
                font.pixelSize: ui.fsb
                color: Skin.window.disabled
                text: bar.booking ? CwUtils.durationText(bar.booking.start, bar.booking.end, Langpack.subjCoworkingHrs,
                                                         Langpack.subjCoworkingMin) : ""
            }
        }
        Text {
            textFormat: Text.PlainText
            font.pixelSize: ui.fsm
            color: Skin.window.disabled
            text: Langpack.barMeetingInfoOrganizer
        }
        MemberRow {
            objectName: "organizer"
            width: parent.width
            name: bar.booking && bar.booking.organizer ? bar.booking.organizer.name : ""
            email: bar.booking && bar.booking.organizer ? bar.booking.organizer.email : ""
            image: bar.booking && bar.booking.organizer ? bar.booking.organizer.image : ""
            imageType: bar.booking && bar.booking.organizer ? bar.booking.organizer.imageType : ""
        }
        Text {
            objectName: "subjectCaption"
            visible: subject.text !== ""
            textFormat: Text.PlainText
            font.pixelSize: ui.fsm
            color: Skin.window.disabled
            text: Langpack.barMeetingInfoSubject
        }
        Text {
            id: subject
            objectName: "subject"
            width: parent.width
            visible: text !== ""
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            font.pixelSize: ui.fsm
            color: Skin.settingsMain
            text: bar.booking ? bar.booking.subject : ""
        }
    }

    Item {
        anchors.left: left.right
        anchors.leftMargin: ui.c
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        Text {
            id: attendeesCaption
            textFormat: Text.PlainText
            font.pixelSize: ui.fsm
            color: Skin.window.disabled
            text: Langpack.barMeetingInfoAttendees
        }
        Repeater {
            model: [{ key: "barMeetingInfoRequired", name: "required" }, { key: "barMeetingInfoOptional", name: "optional" }]
            Column {
                x: index * parent.width / 2
                y: attendeesCaption.height + ui.i
                width: parent.width / 2 - ui.c / 2
                spacing: ui.i
                Text {
                    textFormat: Text.PlainText
                    font.pixelSize: ui.fsm
                    color: Skin.settingsMain
                    text: Langpack[modelData.key]
                }
                Repeater {
                    objectName: modelData.name + "List"
                    model: bar.booking ? bar.booking[modelData.name] : []
                    MemberRow {
                        width: parent.width
                        name: modelData.name
                        email: modelData.email
                        image: modelData.image
                        imageType: modelData.imageType
                    }
                }
            }
        }
    }

    BusyCover {
        id: busyOverlay
        objectName: "busyOverlay"
        parent: bar
        visible: !!bar.object && bar.object.busy
    }
}

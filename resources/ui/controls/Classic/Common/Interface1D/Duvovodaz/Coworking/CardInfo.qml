import QtQuick 2.15
import "rules1D.js" as Rules

// The card of a meeting: its subject, its times, its organizer and how many take part.
Rectangle {
    id: card
    objectName: "cardInfo"

    property var meeting: null
    readonly property int members: Rules.membersOf(meeting)

    visible: meeting !== null
    height: column.height + ui.c
    radius: ui.c / 2
    color: "#33000000"

    Column {
        id: column
        x: ui.c / 2
        y: ui.c / 2
        width: card.width - ui.c
        spacing: ui.c / 8

        Text {
            objectName: "cardSubject"
            width: column.width
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: ui.c * 0.7
            font.bold: true
            color: "white"
            text: card.meeting ? card.meeting.subject : ""
        }
        Text {
            objectName: "cardTimes"
            textFormat: Text.PlainText
            font.pixelSize: ui.c / 2
            color: "white"
            text: card.meeting ? Qt.formatTime(card.meeting.start, "hh:mm") + "-" + Qt.formatTime(card.meeting.end, "hh:mm") : ""
        }
        Text {
            objectName: "cardOrganizer"
            width: column.width
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: ui.c / 2
            color: "white"
            text: card.meeting && card.meeting.organizer ? card.meeting.organizer.name : ""
        }
        Text {
            objectName: "cardMembers"
            visible: card.members > 0
            textFormat: Text.PlainText
            font.pixelSize: ui.c / 2
            color: "white"
            text: card.members + " участников"
        }
    }
}

import QtQuick 2.15
import Orvel 1.0

// The meeting-room door screen: whether the location's first meeting room is free, the current
// or next meeting, the time and the rest of the day. The meeting-room pages bring the room and
// the two functions that find its current and next meeting; the screen loads them by address.
Rectangle {
    id: korv
    objectName: "korvCity"
    color: "black"

    // A document whose root has findCurrentMeeting(room, now) and findNearMeeting(room, now): by
    // default the meeting-room pages' finder, which their controls register with the shell.
    property url meetingUtilsUrl: typeof rootUI !== "undefined" && rootUI ? rootUI.meetingFinderFile() : ""
    property var utils: null
    readonly property var location: typeof rootUI !== "undefined" && rootUI && rootUI.project && rootUI.currentLocId >= 0
                                    ? rootUI.project.location(rootUI.currentLocId) : null
    readonly property var coworking: location ? location.duvovodazByType(DuvovodazType.Coworking) : null
    property var meetingRoom: coworking && coworking.meetingRooms && coworking.meetingRooms.length > 0
                              ? coworking.meetingRooms[0] : null
    readonly property bool roomValid: meetingRoom !== null && meetingRoom !== undefined && meetingRoom.valid === true

    property date now: new Date()
    property string stateText: ""
    property color stateColour: "#808080"
    property var shownMeeting: null
    property bool shownIsCurrent: false

    function refresh() {
        var current = null
        var near = null
        if (roomValid && utils) {
            current = utils.findCurrentMeeting(meetingRoom, now)
            near = utils.findNearMeeting(meetingRoom, now)
        }
        if (!roomValid) {
            stateText = ""
            stateColour = "#808080"
        } else if (current) {
            stateText = "Встреча идет"
            stateColour = "#DA4844"
        } else if (near && (new Date(near.start).getTime() - now.getTime()) / 1000 < 600) {
            stateText = "Осталось " + Math.round((new Date(near.start).getTime() - now.getTime()) / 60000) + " минут"
            stateColour = "#FBA733"
        } else {
            stateText = "Свободно"
            stateColour = "#5FC5AB"
        }
        shownMeeting = current || near
        shownIsCurrent = current !== null && current !== undefined
        timeline.meetings = roomValid && meetingRoom.events ? meetingRoom.events : []
        timeline.now = now
        timeline.rebuild()
    }

    function formatSpan(meeting) {
        return meeting ? Qt.formatTime(new Date(meeting.start), "hh:mm") + " - "
                         + Qt.formatTime(new Date(meeting.end), "hh:mm") : ""
    }

    onNowChanged: refresh()
    onMeetingRoomChanged: refresh()
    onUtilsChanged: refresh()

    Component.onCompleted: {
        if (meetingUtilsUrl.toString() === "") {
            refresh()
            return
        }
        var component = Qt.createComponent(meetingUtilsUrl)
        if (component.status === Component.Ready)
            utils = component.createObject(korv)
        else
            console.warn("the door screen has no meeting finder:", component.errorString())
        refresh()
    }

    // A room that changes its meetings or its validity is shown again at once.
    Connections {
        target: korv.meetingRoom !== undefined ? korv.meetingRoom : null
        ignoreUnknownSignals: true
        function onEventsChanged() { korv.refresh() }
        function onValidChanged() { korv.refresh() }
    }

    Timer {
        objectName: "korvClock"
        interval: 1000
        repeat: true
        running: true
        onTriggered: korv.now = new Date()
    }

    Item {
        id: frame
        anchors.fill: parent
        anchors.margins: ui.c / 2

        Rectangle {
            id: statusPanel
            objectName: "StatusPanel"
            anchors.top: parent.top
            anchors.left: parent.left
            width: (parent.width - infoPanel.width - ui.c / 2)
            height: (parent.height - timeline.height - ui.c) / 2
            radius: ui.c / 2
            color: korv.stateColour

            Image {
                objectName: "clockIcon"
                anchors.left: parent.left
                anchors.top: parent.top
                anchors.margins: ui.c / 2
                width: ui.c
                height: width
                sourceSize: Qt.size(width, height)
                source: "image://orvel/Classic/Images/period.svg?application.system1=#FFFFFF"
            }

            KorvText {
                objectName: "stateText"
                anchors.left: parent.left
                anchors.top: parent.top
                anchors.leftMargin: ui.c * 2
                anchors.topMargin: ui.c / 2
                font.pixelSize: ui.c
                opacity: 0.5
                text: korv.stateText
            }

            KorvText {
                objectName: "roomName"
                anchors.left: parent.left
                anchors.bottom: parent.bottom
                anchors.margins: ui.c / 2
                font.pixelSize: ui.c * 2.25
                font.weight: Font.DemiBold
                text: korv.meetingRoom && korv.meetingRoom.displayName ? korv.meetingRoom.displayName : ""
            }

            Image {
                objectName: "customerLogo"
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.margins: ui.c / 2
                width: ui.c * 3.2
                height: ui.c * 1.95
                sourceSize: Qt.size(width, height)
                source: "Images/Logo.svg"

                MouseArea {
                    objectName: "customerLogoArea"
                    anchors.fill: parent
                    pressAndHoldInterval: 5000
                    onPressAndHold: {
                        var bar = mainInterface.createPreferencesBar()
                        if (bar)
                            bar.open()
                    }
                }
            }
        }

        Rectangle {
            id: meetingPanel
            objectName: "MeetingPanel"
            anchors.top: statusPanel.bottom
            anchors.topMargin: ui.c / 2
            anchors.left: parent.left
            width: statusPanel.width
            height: statusPanel.height
            radius: ui.c / 2
            color: "#333f48"

            KorvText {
                objectName: "meetingSpan"
                anchors.left: parent.left
                anchors.top: parent.top
                anchors.margins: ui.c / 2
                font.pixelSize: ui.c
                opacity: 0.5
                text: korv.formatSpan(korv.shownMeeting)
            }

            KorvText {
                objectName: "meetingKind"
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: ui.c / 2
                horizontalAlignment: Text.AlignRight
                lineHeight: 1.1
                font.pixelSize: ui.c * 0.6
                text: !korv.shownMeeting ? "" : korv.shownIsCurrent ? "Текущая\nвстреча" : "Следующая\nвстреча"
            }

            KorvText {
                objectName: "meetingSubject"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                anchors.margins: ui.c / 2
                elide: Text.ElideRight
                font.pixelSize: ui.c * 1.5
                font.weight: Font.DemiBold
                text: korv.shownMeeting && korv.shownMeeting.subject ? korv.shownMeeting.subject : ""
            }

            KorvText {
                objectName: "meetingOrganizer"
                anchors.left: parent.left
                anchors.bottom: parent.bottom
                anchors.margins: ui.c / 2
                font.pixelSize: ui.c * 0.6
                text: korv.shownMeeting && korv.shownMeeting.organizer ? korv.shownMeeting.organizer.name : ""
            }
        }

        Column {
            id: infoPanel
            objectName: "InfoPanel"
            anchors.top: parent.top
            anchors.right: parent.right
            width: ui.c * 4

            KorvText {
                objectName: "korvTime"
                font.pixelSize: ui.c * 1.4
                font.weight: Font.Medium
                text: Qt.formatTime(korv.now, "hh:mm")
            }

            KorvText {
                objectName: "korvDate"
                font.pixelSize: ui.c * 0.6
                text: korv.now.toLocaleDateString(Qt.locale(), "d MMMM")
            }
        }

        TimeLine {
            id: timeline
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            enabled: korv.roomValid
        }
    }
}

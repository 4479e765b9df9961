import QtQuick 2.15

// Stands in for a meeting room of the meeting-room entities: its name, whether it is valid and
// its meetings ({subject, organizer, startTime, endTime, isCancelled}).
QtObject {
    property bool isValid: true
    property string displayName: "Room 7"
    property var meetings: []
}

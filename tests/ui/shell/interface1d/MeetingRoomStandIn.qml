import QtQuick 2.15

// Stands in for a meeting room of the meeting-room entities: its name, whether its calendar is
// valid and its bookings ({subject, organizer: {name}, start, end, isCancelled}).
QtObject {
    property bool valid: true
    property string displayName: "Room 7"
    property var events: []
}

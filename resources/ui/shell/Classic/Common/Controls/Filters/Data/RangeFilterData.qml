import QtQuick 2.15

// The state of a filter over a span of time: `selectedRange` holds its "from" and "to" dates.
QtObject {
    property bool enabled: false
    property var selectedRange: ({})
}

import QtQuick 2.15

// The cells of one alert row: icon, device name, message, an optional status, event day and
// event time. Names and raw texts come from the project or a peer: shown as plain text.
Row {
    id: row

    property var entity: null
    property string text: ""
    property var date
    property var eventDate
    property url icon
    property color textColor
    property string status: ""
    property bool showStatus: false

    height: ui.c
    spacing: ui.i

    function format(value, pattern) {
        if (!value || isNaN(value.getTime()))
            return ""
        return value.toLocaleString(currentLocale, pattern)
    }

    Image {
        objectName: "icon"
        width: ui.c
        height: ui.c
        sourceSize: Qt.size(width, height)
        source: row.icon
    }

    Text {
        objectName: "name"
        width: ui.c * 3 + ui.i * 2
        height: row.height
        textFormat: Text.PlainText
        text: row.entity ? row.entity.entityName : ""
        wrapMode: Text.WordWrap
        clip: true
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: ui.fss
        color: row.textColor
    }

    Text {
        objectName: "message"
        width: ui.c * 8 + ui.i * 7
        height: row.height
        textFormat: Text.PlainText
        readonly property string when: row.format(row.date, "d MMMM hh:mm")
        text: when.length > 0 ? row.text + " " + when : row.text
        wrapMode: Text.WordWrap
        clip: true
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: ui.fss
        color: row.textColor
    }

    Text {
        objectName: "status"
        visible: row.showStatus
        width: ui.c * 3 + ui.i * 2
        height: row.height
        text: row.status
        wrapMode: Text.WordWrap
        clip: true
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: ui.fss
        color: row.textColor
    }

    Text {
        objectName: "day"
        width: ui.c * 2 + ui.i
        height: row.height
        text: row.format(row.eventDate, "dd MMMM")
        wrapMode: Text.WordWrap
        clip: true
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: ui.fss
        color: row.textColor
    }

    Text {
        objectName: "time"
        width: ui.c * 2 + ui.i
        height: row.height
        text: row.format(row.eventDate, "hh:mm")
        wrapMode: Text.WordWrap
        clip: true
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: ui.fss
        color: row.textColor
    }
}

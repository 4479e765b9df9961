import QtQuick 2.15
import "rules1D.js" as Rules

// The room's name, sized by its length, and the line under it: how long the running meeting
// still lasts, or how long the room stays free before the next one.
Column {
    id: info
    objectName: "roomInfo"

    property var room: null
    property var current: null
    property var next: null
    property date now
    readonly property string name: room ? room.displayName : ""
    readonly property var size: Rules.nameSize(name.length)

    spacing: ui.c / 4

    function stateLine() {
        if (current)
            return Langpack.subjCoworkingFreeIn + Rules.spanText(current.end.getTime() - now.getTime(), Langpack.subjCoworkingminutes)
                    + Qt.formatTime(current.end, Langpack.subjCoworkingFreeInTime)
        if (next)
            return Langpack.subjCoworkingFreeFor + Rules.spanText(next.start.getTime() - now.getTime(), Langpack.subjCoworkingminutes)
                    + " (" + Langpack.subjCoworkingFreeUntil + Qt.formatTime(next.start, "hh:mm") + ")"
        return ""
    }

    Text {
        objectName: "roomName"
        width: info.width
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.pixelSize: ui.c * info.size[0]
        lineHeightMode: Text.FixedHeight
        lineHeight: ui.c * info.size[1]
        font.bold: true
        color: "white"
        text: info.name
    }

    Text {
        objectName: "stateLine"
        width: info.width
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        font.pixelSize: ui.c * 0.6
        color: "white"
        text: info.stateLine()
    }
}

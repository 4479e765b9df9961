import QtQuick 2.15
import "Timeline.js" as Timeline

// The rest of the day up to 19:00: meetings in red, free time in green, each as wide as its share
// of the span and never narrower than its label.
Item {
    id: line
    objectName: "TimeLine"

    property var meetings: []
    property date now: new Date()
    // The entries shown: start, end, busy, label and share (of the line's width).
    property var model: []

    // The Repeater makes its entries anew only when their number changes: each second the line
    // moves on, and reading the new values into the entries it has costs a fraction of making
    // them again.
    property int count: 0

    function rebuild() {
        var list = Timeline.entries(meetings, now, Timeline.dayEnd(now))
        var span = list.length > 0 ? list[list.length - 1].end - list[0].start : 1
        // An entry that keeps its start and end keeps its label, formatted once.
        var known = {}
        for (var k = 0; k < model.length; ++k)
            known[model[k].start + "-" + model[k].end] = model[k].label
        var locale = null
        for (var n = 0; n < list.length; ++n) {
            var entry = list[n]
            entry.share = (entry.end - entry.start) / span
            entry.label = known[entry.start + "-" + entry.end]
            if (entry.label === undefined) {
                if (!locale)
                    locale = Qt.locale()
                entry.label = new Date(entry.start).toLocaleTimeString(locale, "hh:mm") + "-"
                              + new Date(entry.end).toLocaleTimeString(locale, "hh:mm")
            }
        }
        // Fewer entries go before the list shrinks, more come after it has grown: no entry ever
        // reads past its end.
        if (list.length < count)
            count = list.length
        model = list
        count = list.length
    }

    height: ui.c * 2

    // One face for every label: the timeline is rebuilt each second.
    FontLoader {
        id: face
        source: "KorvDisplay.otf"
    }

    Row {
        id: row
        anchors.fill: parent

        Repeater {
            model: line.count
            delegate: Item {
                objectName: "timeEntry"
                readonly property var entry: line.model[index]
                readonly property bool busy: entry.busy
                readonly property string label: entry.label
                width: Math.max(line.width * entry.share, caption.implicitWidth + ui.c)
                height: row.height

                Text {
                    id: caption
                    objectName: "timeLabel"
                    font.family: face.name
                    color: "white"
                    textFormat: Text.PlainText
                    anchors.bottom: bar.top
                    anchors.bottomMargin: ui.i
                    anchors.left: parent.left
                    font.pixelSize: ui.c / 2
                    text: parent.label
                }

                Rectangle {
                    id: bar
                    objectName: "timeBar"
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: ui.c / 10
                    color: parent.busy ? "#DA4844" : "#5FC5AB"
                }
            }
        }
    }
}

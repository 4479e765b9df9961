import QtQuick 2.15
import "Timeline.js" as Timeline

// The rest of the day up to 19:00: meetings in red, free time in green, each as wide as its share
// of the span and never narrower than its label.
Item {
    id: line
    objectName: "TimeLine"

    property var meetings: []
    property date now: new Date()
    property var model: []

    // The span the entries share, set with them so that no entry reads the whole list.
    property real span: 1

    function rebuild() {
        var list = Timeline.entries(meetings, now, Timeline.dayEnd(now))
        for (var n = 0; n < list.length; ++n)
            list[n].label = new Date(list[n].start).toLocaleTimeString(Qt.locale(), "hh:mm") + "-"
                            + new Date(list[n].end).toLocaleTimeString(Qt.locale(), "hh:mm")
        span = list.length > 0 ? list[list.length - 1].end - list[0].start : 1
        model = list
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
            model: line.model
            delegate: Item {
                objectName: "timeEntry"
                readonly property bool busy: modelData.busy
                readonly property string label: modelData.label
                width: Math.max(line.width * (modelData.end - modelData.start) / line.span, caption.implicitWidth + ui.c)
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

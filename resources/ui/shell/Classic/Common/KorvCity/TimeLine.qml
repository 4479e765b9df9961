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

    function rebuild() {
        model = Timeline.entries(meetings, now, Timeline.dayEnd(now))
    }

    height: ui.c * 2

    Row {
        id: row
        anchors.fill: parent

        Repeater {
            model: line.model
            delegate: Item {
                objectName: "timeEntry"
                readonly property bool busy: modelData.busy
                readonly property real span: line.model.length > 0
                                             ? line.model[line.model.length - 1].end - line.model[0].start : 1
                readonly property string label: new Date(modelData.start).toLocaleTimeString(Qt.locale(), "hh:mm") + "-"
                                                + new Date(modelData.end).toLocaleTimeString(Qt.locale(), "hh:mm")
                width: Math.max(line.width * (modelData.end - modelData.start) / span, caption.implicitWidth + ui.c)
                height: row.height

                KorvText {
                    id: caption
                    objectName: "timeLabel"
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

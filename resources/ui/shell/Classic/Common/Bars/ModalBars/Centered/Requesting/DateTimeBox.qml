import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4

// One end of an interval: whether it is set, its day on a month calendar and its time of day.
// An unset end is an invalid date. The box shows dateTime and reports every change the user makes
// through edited(), leaving it to its owner to take it over.
Rectangle {
    id: box

    signal edited(var d)

    property var dateTime: new Date()
    property bool canInvalidate: false
    readonly property bool isSet: valid(dateTime)
    property alias timeInput: timeField

    // Dates handed over from C++ arrive as date-times that are no Date objects of this engine.
    function valid(d) {
        return d !== undefined && d !== null && d !== "" && !isNaN(new Date(d).getTime())
    }

    function pad(n) {
        return (n < 10 ? "0" : "") + n
    }

    function timeText(d) {
        if (!valid(d))
            return "00:00:00"
        var t = new Date(d)
        return pad(t.getHours()) + ":" + pad(t.getMinutes()) + ":" + pad(t.getSeconds())
    }

    function withTime(shown, text) {
        var day = new Date(shown)
        var parts = text.split(":")
        return new Date(day.getFullYear(), day.getMonth(), day.getDate(),
                        Math.min(23, Number(parts[0]) || 0), Math.min(59, Number(parts[1]) || 0),
                        Math.min(59, Number(parts[2]) || 0), 0)
    }

    // The typed time on the shown day; the day stays as it is.
    function takeTime() {
        if (isSet)
            edited(withTime(dateTime, timeField.text))
    }

    function setChecked(checked) {
        if (!canInvalidate || checked === isSet)
            return
        if (checked) {
            var now = new Date()
            edited(new Date(now.getFullYear(), now.getMonth(), now.getDate(), 0, 0, 0, 0))
        } else {
            edited(new Date(NaN))
        }
    }

    width: ui.c * 8 + ui.i * 7
    height: ui.c * 12 + ui.i * 7
    color: "transparent"
    radius: ui.c / 2
    border.color: "#45444C"
    border.width: 1

    onDateTimeChanged: {
        if (!isSet)
            return
        timeField.text = timeText(dateTime)
        calendar.selectedDate = new Date(dateTime)
    }
    Component.onCompleted: {
        if (isSet) {
            timeField.text = timeText(dateTime)
            calendar.selectedDate = new Date(dateTime)
        }
    }

    MouseArea {
        id: checkBox
        objectName: "checkBox"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.margins: ui.i
        width: ui.c
        height: ui.c
        enabled: box.canInvalidate
        onClicked: box.setChecked(!box.isSet)

        Image {
            anchors.fill: parent
            sourceSize: Qt.size(width, height)
            opacity: checkBox.enabled ? 1 : 0.4
            source: "image://orvel/Classic/Images/" + (box.isSet ? "CheckboxOn.svg" : "CheckboxOff.svg")
                    + "?application.system1=" + Skin.settingsMain
        }
    }

    Calendar {
        id: calendar
        objectName: "calendar"
        visible: box.isSet
        anchors.top: checkBox.bottom
        anchors.topMargin: ui.i
        anchors.horizontalCenter: parent.horizontalCenter
        width: ui.c * 8 + ui.i * 7
        height: width
        frameVisible: false
        dayOfWeekFormat: Locale.ShortFormat
        onClicked: box.edited(box.withTime(date, timeField.text))

        style: CalendarStyle {
            gridVisible: false
            background: Item {}
            navigationBar: Item {
                implicitHeight: ui.c
                Repeater {
                    model: [{name: "previousMonth", icon: "arrow_left.svg"}, {name: "nextMonth", icon: "arrow_right.svg"}]
                    delegate: MouseArea {
                        objectName: modelData.name
                        x: index === 0 ? 0 : parent.width - width
                        width: ui.c
                        height: ui.c
                        onClicked: index === 0 ? control.showPreviousMonth() : control.showNextMonth()
                        Rectangle {
                            anchors.fill: parent
                            radius: width / 2
                            color: "#45444C"
                        }
                        Image {
                            anchors.fill: parent
                            anchors.margins: ui.c / 4
                            sourceSize: Qt.size(width, height)
                            source: "image://orvel/Classic/Images/SwipeHelper/" + modelData.icon
                                    + "?application.system1=" + Skin.settingsMain
                        }
                    }
                }
                Text {
                    anchors.centerIn: parent
                    text: styleData.title
                    font.pixelSize: ui.fss
                    color: Skin.settingsMain
                }
            }
            dayOfWeekDelegate: Text {
                height: ui.c / 2
                horizontalAlignment: Text.AlignHCenter
                text: control.locale.dayName(styleData.dayOfWeek, control.dayOfWeekFormat)
                font.pixelSize: ui.fss
                color: "#969A9C"
            }
            dayDelegate: Item {
                Rectangle {
                    anchors.centerIn: parent
                    width: Math.min(parent.width, parent.height)
                    height: width
                    radius: width / 2
                    color: "#6D63E6"
                    visible: styleData.selected
                }
                Text {
                    objectName: styleData.visibleMonth ? "day" + styleData.date.getDate() : ""
                    anchors.centerIn: parent
                    text: styleData.date.getDate()
                    font.pixelSize: ui.fss
                    color: styleData.date > control.maximumDate ? "#45444C" : Skin.settingsMain
                    opacity: styleData.visibleMonth ? 1 : 0.5
                }
            }
        }
    }

    // Hours, minutes and seconds, each from 00 up.
    TextField {
        id: timeField
        objectName: "timeInput"
        visible: box.isSet
        anchors.top: calendar.bottom
        anchors.topMargin: ui.i
        anchors.horizontalCenter: parent.horizontalCenter
        width: ui.c * 3 + ui.i * 2
        height: ui.c
        inputMask: "99:99:99"
        horizontalAlignment: TextInput.AlignHCenter
        font.pixelSize: ui.fsn
        textColor: Skin.settingsMain
        onEditingFinished: box.takeTime()
        style: TextFieldStyle {
            textColor: Skin.settingsMain
            background: Rectangle {
                color: "transparent"
                radius: ui.i
                border.color: "#45444C"
            }
        }
    }
}

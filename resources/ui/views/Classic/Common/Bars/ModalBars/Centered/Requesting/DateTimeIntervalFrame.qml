import QtQuick 2.15
import Orvel 1.0

// The interval a chart is to show: a start and an end, each a day and a time, either of them
// possibly unset where the caller allows it.
Rectangle {
    id: frame

    property int curInterval: VeskCharts.Hour
    property bool enableInvalidateStart: false
    property bool enableInvalidateEnd: false
    property var startDt: new Date()
    property var endDt: new Date()
    property bool customInterval: false
    readonly property bool showEnabled: !(startBox.isSet && endBox.isSet && new Date(startDt).getTime() >= new Date(endDt).getTime())

    signal apply(var data)
    signal cancel()

    color: "#202020"
    radius: ui.c / 2

    Row {
        objectName: "boxes"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: buttons.top
        anchors.bottomMargin: ui.c
        spacing: ui.c * 2

        Row {
            spacing: ui.c / 2
            Text {
                objectName: "fromLabel"
                text: Langpack.barGraphIntervalDateFrom
                font.pixelSize: ui.fsm
                color: Skin.settingsMain
            }
            DateTimeBox {
                id: startBox
                objectName: "startBox"
                canInvalidate: frame.enableInvalidateStart
                dateTime: frame.startDt
                onEdited: frame.startDt = d
            }
        }
        Row {
            spacing: ui.c / 2
            Text {
                objectName: "toLabel"
                text: Langpack.barGraphIntervalDateTo
                font.pixelSize: ui.fsm
                color: Skin.settingsMain
            }
            DateTimeBox {
                id: endBox
                objectName: "endBox"
                canInvalidate: frame.enableInvalidateEnd
                dateTime: frame.endDt
                onEdited: frame.endDt = d
            }
        }
    }

    Row {
        id: buttons
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: ui.c
        spacing: ui.c

        Repeater {
            model: [{name: "showButton", key: "barGraphIntervalShowLabel"}, {name: "closeButton", key: "barGraphIntervalCloseLabel"}]
            delegate: MouseArea {
                id: button
                objectName: modelData.name
                readonly property color tint: enabled ? Skin.settingsMain : "#FF0000"
                property alias label: buttonText
                width: ui.c * 8 + ui.i * 7
                height: ui.c
                enabled: index === 0 ? frame.showEnabled : true
                onClicked: {
                    if (index === 0) {
                        startBox.takeTime()
                        endBox.takeTime()
                        frame.customInterval = true
                        frame.apply({startDt: frame.startDt, endDt: frame.endDt,
                                     customInterval: frame.customInterval, curInterval: frame.curInterval})
                    } else {
                        frame.cancel()
                    }
                }
                Rectangle {
                    objectName: "border"
                    anchors.fill: parent
                    color: "transparent"
                    radius: height / 2
                    border.color: button.tint
                }
                Text {
                    id: buttonText
                    objectName: "text"
                    anchors.centerIn: parent
                    text: Langpack[modelData.key]
                    font.pixelSize: ui.fsn
                    color: button.tint
                }
            }
        }
    }
}

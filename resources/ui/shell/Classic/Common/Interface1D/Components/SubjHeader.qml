import QtQuick 2.15
import Orvel 1.0

// A panel's title: the subsystem's icon, its name and a line of information under it.
Item {
    id: header

    property var subjData: null
    property string info
    property bool alarm: false
    readonly property int type: subjData ? subjData.type : DuvovodazType.Unknown
    property alias name: name

    width: ui.c * 4
    height: ui.c * 2

    DuvovodazIcon {
        id: icon
        objectName: "subjIcon"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        source: header.subjData ? header.subjData.icon : ""
        color: header.subjData ? header.subjData.color : "white"

        Rectangle {
            objectName: "alarmMark"
            visible: header.alarm
            width: parent.width / 3
            height: width
            radius: width / 2
            anchors.top: parent.top
            anchors.right: parent.right
            color: "#DA4844"
        }
    }

    Column {
        anchors.left: icon.right
        anchors.leftMargin: ui.c / 2
        anchors.verticalCenter: parent.verticalCenter

        Text {
            id: name
            objectName: "subjName"
            font.pixelSize: ui.c * 0.75
            font.bold: true
            color: "white"
            text: Langpack.subgineries.get(header.type) || ""
        }

        Text {
            objectName: "subjInfo"
            font.pixelSize: ui.c * 0.75
            color: "#868DA2"
            // Panels may pass texts of the project here.
            textFormat: Text.PlainText
            text: header.info
            visible: text !== ""
        }
    }
}

import QtQuick 2.15
import Orvel 1.0

// The critical records of this run in four columns. The message column takes what the other
// three leave, so the four fit the table's width.
SelfDestructiveModalBar {
    id: bar
    objectName: "logBar"

    readonly property real typeWidth: ui.c * 4 + ui.i * 3
    readonly property real contextWidth: ui.c * 4 + ui.i * 3
    readonly property real dtWidth: ui.c * 6 + ui.i * 5
    readonly property real messageWidth: table.width - (ui.c * 14 + ui.i * 13) - 1
    readonly property var columns: [
        { title: "Type", role: "type", width: typeWidth },
        { title: "Context", role: "context", width: contextWidth },
        { title: "Message", role: "message", width: messageWidth },
        { title: "Dt", role: "dt", width: dtWidth }
    ]
    property alias table: table
    property alias saveButton: saveButton
    property alias sendMailButton: sendMailButton

    caption.textFormat: Text.PlainText
    onOpened: table.model = typeof logContainer !== "undefined" && logContainer ? logContainer.errors() : []

    Row {
        id: header
        objectName: "logHeader"
        anchors.top: parent.top
        anchors.left: table.left
        Repeater {
            model: bar.columns
            Rectangle {
                objectName: "header_" + modelData.role
                width: modelData.width
                height: ui.c
                color: Skin.settingsMain
                Text {
                    x: ui.i
                    anchors.verticalCenter: parent.verticalCenter
                    text: modelData.title
                    font.pixelSize: ui.fss
                }
            }
        }
    }

    ListView {
        id: table
        objectName: "logTable"
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: buttons.top
        clip: true
        delegate: Rectangle {
            id: row
            readonly property var record: modelData
            objectName: "logRow_" + index
            width: table.width
            height: ui.c
            color: index % 2 === 0 ? "lightgray" : "gray"
            Row {
                Repeater {
                    model: bar.columns
                    Text {
                        objectName: "cell_" + modelData.role
                        width: modelData.width
                        height: ui.c
                        leftPadding: ui.i
                        verticalAlignment: Text.AlignVCenter
                        text: row.record[modelData.role] !== undefined ? String(row.record[modelData.role]) : ""
                        // Messages carry whatever the program was given: never markup.
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pixelSize: ui.fss
                    }
                }
            }
        }
    }

    Row {
        id: buttons
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        spacing: ui.i
        height: saveButton.visible || sendMailButton.visible ? ui.c : 0
        Rectangle {
            id: saveButton
            objectName: "saveButton"
            visible: false
            width: ui.c * 3
            height: ui.c
            color: Skin.settingsMain
            Text { anchors.centerIn: parent; text: "Save"; font.pixelSize: ui.fss }
            MouseArea { anchors.fill: parent; onClicked: logContainer.save() }
        }
        Rectangle {
            id: sendMailButton
            objectName: "sendMailButton"
            visible: false
            width: ui.c * 3
            height: ui.c
            color: Skin.settingsMain
            Text { anchors.centerIn: parent; text: "Send Mail"; font.pixelSize: ui.fss }
            MouseArea { anchors.fill: parent; onClicked: logContainer.sendMail() }
        }
    }
}

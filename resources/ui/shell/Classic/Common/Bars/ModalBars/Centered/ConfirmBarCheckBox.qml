import QtQuick 2.15

// A question with a check box under it (for example "do not ask again") and an OK button.
CenterModalBar {
    id: bar

    signal confirm()
    property alias message: messageText.text
    property alias checkBoxLabel: checkBoxText.text
    property alias checkBoxChecked: checkBox.checked
    property var userData

    Column {
        anchors.centerIn: parent
        width: bar.width * 0.8
        spacing: ui.c

        Text {
            id: messageText
            objectName: "message"
            anchors.horizontalCenter: parent.horizontalCenter
            width: ui.c * 13 + ui.i * 12
            font.pixelSize: ui.fsb
            wrapMode: Text.Wrap
            // Messages may carry what a server or a project says.
            textFormat: Text.PlainText
            color: Skin.settingsMain
        }

        MouseArea {
            id: checkBox
            objectName: "checkBox"
            property bool checked: false
            anchors.horizontalCenter: parent.horizontalCenter
            width: messageText.width
            height: ui.c * 1.5
            onClicked: checked = !checked

            Image {
                id: checkBoxMark
                anchors.verticalCenter: parent.verticalCenter
                height: parent.height
                width: height
                sourceSize: Qt.size(width, height)
                source: "image://orvel/Classic/Images/" + (checkBox.checked ? "CheckboxOn.svg" : "CheckboxOff.svg")
                        + "?application.system1=" + Skin.settingsMain + ";application.common=" + Skin.settingsMain
            }
            Text {
                id: checkBoxText
                anchors.left: checkBoxMark.right
                anchors.leftMargin: ui.i
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                font.pixelSize: ui.fsn
                elide: Text.ElideRight
                color: Skin.settingsMain
                text: Langpack.applicationErrorProjectFileVersionConfirm
            }
        }

        MouseArea {
            objectName: "okButton"
            anchors.horizontalCenter: parent.horizontalCenter
            width: ui.c * 6 + ui.i * 5
            height: ui.c * 2 + ui.i
            onClicked: bar.confirm()

            Image {
                anchors.centerIn: parent
                height: parent.height
                width: height
                sourceSize: Qt.size(width, height)
                source: "image://orvel/Classic/Images/ico_ok.svg?application.system1=" + Skin.settingsMain
            }
        }
    }
}

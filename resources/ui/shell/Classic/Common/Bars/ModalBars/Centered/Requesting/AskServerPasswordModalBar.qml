import QtQuick 2.15
import ".."
import "../../../../Controls"

// Asks for the password of an application server. The servers page that opens it reads
// `password` and `savePass` once the user presses the load button.
RequestingModalBar {
    id: bar

    property bool invalidPass: false
    property alias password: passwordInput.text
    property bool savePass: false

    Column {
        anchors.centerIn: parent
        spacing: ui.c / 2

        Text {
            objectName: "invalidNote"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: bar.invalidPass
            font.pixelSize: ui.fsm
            color: Skin.settingsMain
            text: Langpack.barPreferencesTabProjectLabelServerInvalidPassword
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: ui.c / 2

            Text {
                objectName: "passwordLabel"
                anchors.verticalCenter: parent.verticalCenter
                font.pixelSize: ui.fsm
                color: Skin.settingsMain
                text: Langpack.barPreferencesTabProjectLabelServerPassword
            }

            Rectangle {
                objectName: "passwordBox"
                width: ui.c * 8 + ui.i * 7
                height: ui.c * 1.5 + ui.i
                color: "#01000000"
                border.width: 1
                border.color: Skin.settingsMain

                TextInput {
                    id: passwordInput
                    objectName: "passwordInput"
                    anchors.fill: parent
                    anchors.margins: ui.i
                    horizontalAlignment: TextInput.AlignHCenter
                    verticalAlignment: TextInput.AlignVCenter
                    echoMode: TextInput.Password
                    font.pixelSize: ui.fss * 2
                    color: Skin.settingsMain
                    clip: true
                    focus: true
                }
            }
        }

        Check_Box {
            objectName: "savePassBox"
            anchors.horizontalCenter: parent.horizontalCenter
            checked: bar.savePass
            label: Langpack.barAskServerPasswordRememberPassword
            onClicked: bar.savePass = !bar.savePass
        }

        MouseArea {
            objectName: "loadButton"
            anchors.horizontalCenter: parent.horizontalCenter
            width: ui.c * 4 + ui.i * 3
            height: ui.c * 1.5 + ui.i
            onClicked: bar.done(true)

            Text {
                anchors.fill: parent
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: ui.fsn
                color: "white"
                elide: Text.ElideRight
                text: Langpack.barPreferencesTabProjectButtonLoadProjectCode
            }
        }
    }
}

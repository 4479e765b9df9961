import QtQuick 2.15
import "../../../Common/Bars/ModalBars/Centered"

// Asks for the login and the password of a sign-in server. It stays open while the caller signs
// in with the answer and closes it when that is over, so the inputs stay disabled meanwhile.
SelfDestructiveModalBar {
    id: bar

    objectName: "authLoginBar"

    property string url: ""

    signal done(var model)

    function submit() {
        if (!loginInput.enabled)
            return
        loginInput.enabled = false
        passwordInput.enabled = false
        bar.done({login: loginInput.text, pass: passwordInput.text})
    }

    onOpened: loginInput.forceActiveFocus()

    Text {
        objectName: "urlText"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: column.top
        anchors.bottomMargin: ui.c
        visible: bar.url !== ""
        font.pixelSize: ui.fsm
        color: Skin.settingsMain
        // An address as the user typed it: shown as it is.
        textFormat: Text.PlainText
        text: Langpack.barPreferencesTabProjectLabelAuthUrl + " " + bar.url
    }

    Column {
        id: column
        anchors.centerIn: parent
        spacing: ui.i

        Row {
            spacing: ui.i

            Text {
                width: ui.c * 4 + ui.i * 3
                height: loginBox.height
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: ui.fsm
                color: Skin.settingsMain
                elide: Text.ElideRight
                text: Langpack.barPreferencesTabProjectLabelAuthLogin
            }

            Rectangle {
                id: loginBox
                objectName: "loginBox"
                width: ui.c * 6 + ui.i * 5
                height: ui.c * 1.5 + ui.i
                color: "transparent"
                border.width: 1
                border.color: loginInput.activeFocus ? Skin.commonBar.preferencesBarSelectedTabName : Skin.settingsMain

                TextInput {
                    id: loginInput
                    objectName: "loginInput"
                    anchors.fill: parent
                    anchors.margins: ui.i
                    verticalAlignment: TextInput.AlignVCenter
                    font.pixelSize: ui.fsm
                    color: loginBox.border.color
                    clip: true
                    KeyNavigation.tab: passwordInput
                    KeyNavigation.down: passwordInput
                }
            }
        }

        Row {
            spacing: ui.i

            Text {
                width: ui.c * 4 + ui.i * 3
                height: passwordBox.height
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: ui.fsm
                color: Skin.settingsMain
                elide: Text.ElideRight
                text: Langpack.barPreferencesTabProjectLabelAuthPassword
            }

            Rectangle {
                id: passwordBox
                objectName: "passwordBox"
                width: ui.c * 6 + ui.i * 5
                height: ui.c * 1.5 + ui.i
                color: "transparent"
                border.width: 1
                border.color: passwordInput.activeFocus ? Skin.commonBar.preferencesBarSelectedTabName : Skin.settingsMain

                TextInput {
                    id: passwordInput
                    objectName: "passwordInput"
                    anchors.fill: parent
                    anchors.margins: ui.i
                    verticalAlignment: TextInput.AlignVCenter
                    font.pixelSize: ui.fsm
                    color: passwordBox.border.color
                    echoMode: TextInput.Password
                    clip: true
                    KeyNavigation.up: loginInput
                    KeyNavigation.backtab: loginInput
                    Keys.onReturnPressed: bar.submit()
                    Keys.onEnterPressed: bar.submit()
                }
            }
        }

        AuthBarButton {
            objectName: "signInButton"
            width: column.width
            enabled: loginInput.enabled
            text: Langpack.barPreferencesTabProjectLabelAuthSaveAndLoad
            onClicked: bar.submit()
        }
    }
}

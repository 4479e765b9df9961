import QtQuick 2.15
import ".."
import "../../../../Controls"

// A meeting-room account of the exchange server, new or edited. The accounts page reads the
// fields once OK is pressed; closing the bar otherwise leaves the accounts as they are.
RequestingModalBar {
    id: bar

    property bool editMode: false
    property alias login: loginInput.value
    property alias password: passwordInput.value
    property bool impersonate: false
    property alias host: hostInput.value
    property alias domain: domainInput.value
    property bool passwordShown: false

    Column {
        anchors.centerIn: parent
        spacing: ui.c / 2

        CommonTextInput {
            id: loginInput
            objectName: "loginInput"
            width: ui.c * 8 + ui.i * 7
            height: ui.c * 1.5 + ui.i
            label: Langpack.barEWSAccountLoginCaption
            input.focus: true
        }

        CommonTextInput {
            id: passwordInput
            objectName: "passwordInput"
            width: ui.c * 8 + ui.i * 7
            height: ui.c * 1.5 + ui.i
            label: Langpack.barEWSAccountPasswordCaption
            echoMode: bar.passwordShown ? TextInput.Normal : TextInput.Password
            input.anchors.rightMargin: eye.width + ui.i

            MouseArea {
                id: eye
                objectName: "passwordEye"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: parent.height
                height: parent.height
                onClicked: bar.passwordShown = !bar.passwordShown

                OrvelImage {
                    anchors.fill: parent
                    anchors.margins: ui.i
                    source: "image://orvel/Classic/Images/" + (bar.passwordShown ? "PassVisible" : "PassHidden")
                            + ".svg?application.system1=" + Skin.settingsMain
                }
            }
        }

        Check_Box {
            objectName: "impersonateBox"
            width: ui.c * 8 + ui.i * 7
            checked: bar.impersonate
            label: Langpack.barEWSAccountImpersonateCaption
            onClicked: bar.impersonate = !bar.impersonate
        }

        CommonTextInput {
            id: hostInput
            objectName: "hostInput"
            width: ui.c * 8 + ui.i * 7
            height: ui.c * 1.5 + ui.i
            label: Langpack.barEWSAccountHostCaption
        }

        CommonTextInput {
            id: domainInput
            objectName: "domainInput"
            width: ui.c * 8 + ui.i * 7
            height: ui.c * 1.5 + ui.i
            label: Langpack.barEWSAccountDomainCaption
        }

        MouseArea {
            objectName: "okButton"
            anchors.horizontalCenter: parent.horizontalCenter
            width: ui.c * 2 + ui.i
            height: width
            onClicked: bar.done(true)

            OrvelImage {
                anchors.fill: parent
                source: "image://orvel/Classic/Images/ico_ok.svg?application.system1=" + Skin.settingsMain
            }
        }
    }
}

import QtQuick 2.15
import "../../../Common/Bars/ModalBars/Centered"

// Asks for the address of a sign-in server; the answer says whether to sign in at once.
RequestingModalBar {
    id: bar
    objectName: "authUrlBar"

    function answer(doLoad) {
        bar.done({url: urlInput.text, doLoad: doLoad})
    }

    onOpened: urlInput.forceActiveFocus()

    Column {
        anchors.centerIn: parent
        spacing: ui.i

        Row {
            spacing: ui.i

            Text {
                objectName: "urlCaption"
                width: ui.c * 5 + ui.i * 3
                height: urlBox.height
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: ui.fsm
                color: Skin.settingsMain
                elide: Text.ElideRight
                text: Langpack.barPreferencesTabProjectLabelAuthUrl
            }

            Rectangle {
                id: urlBox
                objectName: "urlBox"
                width: ui.c * 10 + ui.i * 9
                height: ui.c * 1.5 + ui.i
                color: "transparent"
                border.width: 1
                border.color: urlInput.activeFocus ? Skin.commonBar.preferencesBarSelectedTabName : Skin.settingsMain

                TextInput {
                    id: urlInput
                    objectName: "urlInput"
                    anchors.fill: parent
                    anchors.margins: ui.i
                    verticalAlignment: TextInput.AlignVCenter
                    font.pixelSize: ui.fsm
                    color: Skin.settingsMain
                    clip: true
                    focus: true
                    KeyNavigation.down: saveAndLoad
                }
            }
        }

        Row {
            anchors.right: parent.right
            spacing: ui.i

            AuthBarButton {
                id: saveAndLoad
                objectName: "saveAndLoadButton"
                text: Langpack.barPreferencesTabProjectLabelAuthSaveAndLoad
                KeyNavigation.right: save
                KeyNavigation.left: save
                onClicked: bar.answer(true)
            }

            AuthBarButton {
                id: save
                objectName: "saveButton"
                text: Langpack.barPreferencesTabProjectLabelAuthSave
                KeyNavigation.right: saveAndLoad
                KeyNavigation.left: saveAndLoad
                KeyNavigation.tab: urlInput
                onClicked: bar.answer(false)
            }
        }
    }
}

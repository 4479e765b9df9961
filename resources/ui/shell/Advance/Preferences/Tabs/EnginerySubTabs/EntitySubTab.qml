import QtQuick 2.15
import "qrc:/Classic/Preferences/Controls"
import "qrc:/Classic/Common/Controls"

// The client's identity and the entry points to the project's inner workings, in one column.
Item {
    id: page

    objectName: "EntitySubTab"

    Column {
        anchors.fill: parent
        spacing: ui.i

        PrefButton {
            objectName: "propertiesButton"
            width: ui.c * 7 + ui.i * 6
            height: ui.c * 1.5 + ui.i
            text: Langpack.barPreferencesTabProjectSettingsLabelProperties
            // The inspector opens at the project; the tab is locked without the configuration login.
            onClicked: {
                var name = typeof inspectorBarName !== "undefined" ? inspectorBarName : ""
                var bar = name !== "" ? rootUI.createBar(name) : null
                if (bar)
                    bar.open()
                else
                    console.log("no inspector bar to open")
            }
        }

        Check_Box {
            objectName: "disableDeviceControl"
            width: parent.width
            checked: ClientSettings.disableDeviceControl
            label: Langpack.barPreferencesTabEngineryDisableDeviceControl
            onClicked: ClientSettings.disableDeviceControl = !ClientSettings.disableDeviceControl
        }

        Text {
            font.pixelSize: ui.fsm
            color: Skin.settingsMain
            text: Langpack.barPreferencesTabEngineryClientNameCaption
        }

        Row {
            spacing: ui.i

            CommonTextInput {
                id: nameInput
                objectName: "clientName"
                width: ui.c * 8 + ui.i * 7
                height: ui.c * 1.5 + ui.i
                value: ClientSettings.clientName
            }
            PrefButton {
                objectName: "applyButton"
                width: ui.c * 3 + ui.i * 2
                height: ui.c * 1.5 + ui.i
                text: Langpack.barPreferencesTabEngineryApplyCaption
                enabled: nameInput.value !== ClientSettings.clientName
                onClicked: ClientSettings.clientName = nameInput.value
            }
        }

        PrefButton {
            objectName: "logButton"
            width: ui.c * 7 + ui.i * 6
            height: ui.c * 1.5 + ui.i
            text: Langpack.barPreferencesTabProjectSettingsShowLog
            onClicked: {
                var bar = rootUI.createBar("Classic/Common/Bars/ModalBars/Centered/LogModalBar")
                if (bar)
                    bar.open()
                else
                    console.log("no log bar to open")
            }
        }
    }
}

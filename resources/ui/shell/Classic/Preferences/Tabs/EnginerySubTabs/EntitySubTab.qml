import QtQuick 2.15
import "../../Controls"
import "../../../Common/Controls"

// The client's own identity and the entry points to the project's inner workings.
Item {
    id: page

    objectName: "EntitySubTab"

    Column {
        anchors.fill: parent
        spacing: ui.c / 2

        Row {
            spacing: ui.i

            PrefButton {
                objectName: "propertiesButton"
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
            PrefButton {
                objectName: "logButton"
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
                width: ui.c * 7 + ui.i * 6
                height: ui.c * 1.5 + ui.i
                value: ClientSettings.clientName
            }
            PrefButton {
                objectName: "applyButton"
                text: Langpack.barPreferencesTabEngineryApplyCaption
                enabled: nameInput.value !== ClientSettings.clientName
                onClicked: ClientSettings.clientName = nameInput.value
            }
        }

        Check_Box {
            objectName: "disableDeviceControl"
            width: parent.width
            checked: ClientSettings.disableDeviceControl
            label: Langpack.barPreferencesTabEngineryDisableDeviceControl
            onClicked: ClientSettings.disableDeviceControl = !ClientSettings.disableDeviceControl
        }
    }
}

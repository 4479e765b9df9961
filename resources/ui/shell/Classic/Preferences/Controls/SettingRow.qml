import QtQuick 2.15
import QtQuick.Controls 2.15 as Controls
import "../../Common/Controls"

// One line of a settings page, described by `row`:
//   {"kind": "check", "key", "caption", "inverted"}     a box showing and toggling ClientSettings[key]
//   {"kind": "slider", "key", "caption", "from", "to", "step"}     writes the value when moved
//   {"kind": "choice", "key", "caption", "entries", "values"}      entry k writes values[k]; a
//                                                        stored value not among them selects none
//   {"kind": "button", "name", "caption"}                reports its name through acted()
// Any row may add "shown" (false: left out). Whether it takes input now is its owner's to say, in
// `allowed`.
Item {
    id: setting

    property var row: ({})
    property bool allowed: true

    signal acted(string name)
    readonly property string kind: row.kind || "check"
    readonly property var stored: row.key ? ClientSettings[row.key] : undefined

    objectName: row.key || row.name || ""
    width: parent ? parent.width : 0
    height: kind === "button" ? ui.c * 1.5 + ui.i : ui.c
    visible: row.shown !== false
    enabled: allowed
    opacity: enabled ? 1 : 0.3

    Loader {
        anchors.fill: parent
        active: setting.kind === "check"
        sourceComponent: Check_Box {
            objectName: "check"
            checked: setting.row.inverted ? !setting.stored : !!setting.stored
            label: setting.row.caption || ""
            onClicked: ClientSettings[setting.row.key] = !setting.stored
        }
    }

    Loader {
        anchors.fill: parent
        active: setting.kind === "slider"
        sourceComponent: Item {
            Controls.Slider {
                id: slider
                objectName: "slider"
                width: ui.c * 7 + ui.i * 6
                height: parent.height
                padding: 0
                from: setting.row.from
                to: setting.row.to
                stepSize: setting.row.step || 1
                snapMode: Controls.Slider.SnapAlways
                value: Number(setting.stored)
                onMoved: ClientSettings[setting.row.key] = value

                background: Rectangle {
                    y: (slider.height - height) / 2
                    width: slider.width
                    height: ui.i
                    radius: ui.i / 2
                    color: Skin.application.gray
                    Rectangle {
                        width: slider.visualPosition * parent.width
                        height: parent.height
                        radius: parent.radius
                        color: Skin.settingsMain
                    }
                }
                handle: Rectangle {
                    x: slider.visualPosition * (slider.width - width)
                    y: (slider.height - height) / 2
                    width: ui.c / 2
                    height: ui.c / 2
                    radius: ui.c / 4
                    color: Skin.settingsMain
                }
            }
            Text {
                objectName: "caption"
                anchors.left: slider.right
                anchors.leftMargin: ui.c / 2
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                font.pixelSize: ui.fsm
                color: Skin.settingsMain
                elide: Text.ElideRight
                text: setting.row.caption + ": " + Math.round(slider.value)
            }
        }
    }

    Loader {
        anchors.fill: parent
        active: setting.kind === "choice"
        sourceComponent: Item {
            readonly property int selectedIndex: setting.row.values ? setting.row.values.indexOf(setting.stored) : -1

            Row {
                id: choices
                spacing: ui.i
                height: parent.height

                Repeater {
                    model: setting.row.entries || []
                    MouseArea {
                        objectName: "choice" + index
                        readonly property bool selected: index === selectedIndex
                        width: Math.max(ui.c, entryText.implicitWidth + ui.i * 2)
                        height: choices.height
                        onClicked: ClientSettings[setting.row.key] = setting.row.values[index]

                        Rectangle {
                            anchors.fill: parent
                            color: parent.selected ? Skin.commonBar.preferencesBarSelectedTabName : "transparent"
                            border.width: ui.i / 2
                            border.color: Skin.settingsMain
                        }
                        Text {
                            id: entryText
                            anchors.centerIn: parent
                            font.pixelSize: ui.fsm
                            color: Skin.settingsMain
                            text: modelData
                        }
                    }
                }
            }
            Text {
                objectName: "caption"
                anchors.left: choices.right
                anchors.leftMargin: ui.c / 2
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                font.pixelSize: ui.fsm
                color: Skin.settingsMain
                elide: Text.ElideRight
                text: setting.row.caption || ""
            }
        }
    }

    Loader {
        active: setting.kind === "button"
        width: ui.c * 7 + ui.i * 6
        height: parent.height
        sourceComponent: PrefButton {
            objectName: "button"
            text: setting.row.caption || ""
            onClicked: setting.acted(setting.row.name)
        }
    }
}

import QtQuick 2.15
import Orvel 1.0
import "../../Components"

// The full lighting panel of the 1D page: the level with the areas' switch, the scenes and one
// button per light, scrolled when longer than the page. Its description comes from the
// compact panel (the 1D page hands it over). The level, switch and scenes work only for an
// editor of the subsystem; each light's own rights rule its button.
MonopolyPanel {
    id: panel
    objectName: "lightPanelMonopoly1D"

    readonly property var light: subgShell
    readonly property bool editor: accessRights === AccessRights.Editor
    readonly property int lightCount: lights.count

    header.info: level.caption

    Flickable {
        id: flick
        objectName: "monopolyFlick"
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: column.height
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            width: flick.width
            spacing: ui.c / 2

            Item {
                width: parent.width
                height: Math.max(caption.height, autoRow.height)
                enabled: panel.editor
                opacity: enabled ? 1 : 0.3

                Text {
                    id: caption
                    objectName: "brightnessCaption"
                    anchors.verticalCenter: parent.verticalCenter
                    font.pixelSize: ui.c / 2
                    color: "white"
                    text: Langpack.subjLightBrightness
                }

                Row {
                    id: autoRow
                    objectName: "autoRow"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: ui.c / 4
                    visible: panel.light !== null && panel.light.hasLightingAreas

                    Text {
                        objectName: "autoLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        font.pixelSize: ui.c * 0.8
                        color: areas.isOn ? "white" : "#868DA2"
                        text: Langpack.subjLightAuto
                    }

                    LightOnOffState {
                        id: areas
                        light: panel.light
                        background: "#FEDF1A"
                    }
                }
            }

            LightLevelSlider {
                id: level
                width: parent.width
                light: panel.light
                // Disabled by its channel as well.
                opacity: panel.editor ? 1 : 0.3
                enabled: panel.editor && channelValid
            }

            ScenesRow {
                width: parent.width
                light: panel.light
                enabled: panel.editor
                opacity: enabled ? 1 : 0.3
            }

            Text {
                objectName: "lightsCaption"
                visible: panel.lightCount > 0
                font.pixelSize: ui.c / 2
                color: "white"
                text: Langpack.subjLightLignts
            }

            Lights {
                id: lights
                width: parent.width
                visible: count > 0
                light: panel.light
            }
        }
    }
}

import QtQuick 2.15
import "../../../Common/Controls/RoundButtons"

// The settings last saved from a bar of this kind, shown above the disk for loading back: one
// text row per entry of `info`, the preset's disk, and the copy button. Hidden while there is no
// preset.
Row {
    id: control
    objectName: "presetControl"

    property var preset: ({})
    // {key, caption}: the preset's value under key, captioned.
    property var info: []
    readonly property bool hasPreset: preset !== null && preset !== undefined && typeof preset === "object"
                                      && Object.keys(preset).length > 0

    signal loadPreset()

    function entryText(key) {
        var v = hasPreset ? preset[key] : undefined
        return v === undefined || v === null ? "..." : String(v)
    }

    visible: hasPreset
    spacing: ui.i

    Column {
        objectName: "info"
        anchors.verticalCenter: parent.verticalCenter
        spacing: ui.i / 2

        Repeater {
            model: control.info
            delegate: Text {
                objectName: "infoRow_" + index
                text: modelData.caption + ": " + control.entryText(modelData.key)
                textFormat: Text.PlainText
                font.pixelSize: ui.fsn
                color: Skin.settingsMain
            }
        }
    }

    Rectangle {
        id: circle
        objectName: "presetDisk"
        width: ui.c * 2 + ui.i
        height: width
        radius: width / 2
        color: control.hasPreset && control.preset.captionColor !== undefined ? control.preset.captionColor
                                                                              : Skin.settingsMain
        border.color: "white"
        border.width: 4

        Text {
            objectName: "presetText"
            anchors.centerIn: parent
            text: control.hasPreset && control.preset.captionText !== undefined ? String(control.preset.captionText) : ""
            textFormat: Text.PlainText
            font.pixelSize: ui.fss
            color: "white"
            style: Text.Outline
            styleColor: "black"
        }

        MouseArea {
            objectName: "presetDiskArea"
            anchors.fill: parent
            onClicked: control.loadPreset()
        }
    }

    RoundButton {
        objectName: "presetButton"
        width: ui.c * 2 + ui.i
        img.source: "image://orvel/Classic/Images/LightSideScenes/CopyLumSettings.svg?application.system1=" + Skin.settingsMain
        onClicked: control.loadPreset()
    }
}

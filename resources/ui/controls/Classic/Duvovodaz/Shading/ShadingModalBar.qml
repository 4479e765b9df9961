import QtQuick 2.15
import Orvel 1.0
import "../../Common/Bars/ModalBars/Centered"
import "../../Common/Controls/RoundButtons"
import "../Lighting/Controls"
import "../Lighting/ModalBars"

// The bar of one second-generation shade, opened by a still hold on its scene control with
// `object` (the shade) and `control` (the control, which the bar does not use). The opening is
// set on the slider right of the disk, a blind's slat angle with the handle on the disk's rim;
// each sends once, on release, and only a value that changed. What the user set is kept, on
// closing, as the preset of the shade's kind for the run of the program, shown above the disk for
// loading onto the next shade of that kind.
SelfDestructiveModalBar {
    id: bar
    objectName: "shadingModalBar"

    // The user moved the slider or the slat handle.
    property bool changed: false
    readonly property bool useRotation: object !== null && object.type === EngineryType.Blind
    readonly property string presetKey: !object ? ""
                                      : object.type === EngineryType.Blind ? "blindPreset"
                                      : object.type === EngineryType.Curtain ? "curtainPreset" : "shutterPreset"
    readonly property var preset: presetKey !== "" ? sessionSettings[presetKey] : ({})
    readonly property color main: Skin.shading.main
    // The disk's slat angle in whole degrees: the shade's until the user turns the handle.
    property int angle: 0
    readonly property int reportedAngle: useRotation && object.positionAngle ? Qt.rawToVal(object.positionAngle.value) : 0
    readonly property alias slider: openingSlider
    readonly property alias disk: diskItem
    readonly property alias slatHandle: handleItem
    readonly property alias presetControl: presetRow
    readonly property alias inspectorButton: inspector

    function angleToString(a) {
        return (a > 0 ? "+" : "") + a + "°"
    }

    function getColor(val, a) {
        var alpha = val / 100 * (useRotation ? Math.abs(a / 90) : 1)
        return Qt.rgba(main.r, main.g, main.b, Math.max(0, Math.min(1, alpha)))
    }

    // Only what differs from the shade's angle goes out.
    function setPositionAngle(newAngle) {
        if (!object || !object.positionAngle)
            return
        var raw = Qt.valToRaw(newAngle)
        if (raw !== Number(object.positionAngle.value))
            object.positionAngle.value = raw
    }

    function setOpeningValue(newValue) {
        if (object)
            object.positionLevel.value = Qt.valToRaw(newValue)
    }

    // A preset's fields the bar cannot read are left out rather than sent as something else.
    function loadPreset(p) {
        if (!p)
            return
        if (useRotation && typeof p.rotation === "number") {
            angle = p.rotation
            setPositionAngle(p.rotation)
        }
        if (typeof p.opening === "number") {
            openingSlider.value = p.opening
            setOpeningValue(p.opening)
        }
    }

    // The angle of a pointer at (x, y) in the disk's coordinates: below the centre as far round
    // as it points, above it the end on its side.
    function angleAt(x, y) {
        var dx = x - diskItem.width / 2
        var dy = y - diskItem.height / 2
        var d = Math.sqrt(dx * dx + dy * dy)
        if (d === 0)
            return angle
        var vx = dx / d
        var vy = dy / d
        if (vy > 0)
            return Math.round(Math.acos(vx) * 180 / Math.PI - 90)
        return vx < 0 ? 90 : -90
    }

    caption.text: Langpack.barShadingCaption
    caption.textFormat: Text.PlainText

    onReportedAngleChanged: {
        if (!handleArea.pressed)
            angle = reportedAngle
    }
    Component.onCompleted: angle = reportedAngle
    onClosed: {
        if (!changed || presetKey === "")
            return
        var p = {"opening": openingSlider.value}
        if (useRotation)
            p.rotation = angle
        sessionSettings[presetKey] = p
    }

    Row {
        id: presetRow
        objectName: "presetControl"

        readonly property bool hasPreset: bar.preset !== null && bar.preset !== undefined
                                          && typeof bar.preset === "object" && Object.keys(bar.preset).length > 0
        readonly property real opening: hasPreset && typeof bar.preset.opening === "number" ? bar.preset.opening : 0
        readonly property real rotation: hasPreset && typeof bar.preset.rotation === "number" ? bar.preset.rotation : 0

        visible: hasPreset
        spacing: ui.i
        anchors.horizontalCenter: parent.horizontalCenter
        y: parent.height / 2 - (ui.c * 6 + ui.i * 5) - height

        Text {
            objectName: "presetAngle"
            visible: bar.useRotation
            anchors.verticalCenter: parent.verticalCenter
            text: bar.angleToString(presetRow.rotation)
            textFormat: Text.PlainText
            font.pixelSize: ui.fsn
            color: Skin.settingsMain
        }

        Rectangle {
            objectName: "presetDisk"
            width: ui.c * 2 + ui.i
            height: width
            radius: width / 2
            color: bar.getColor(presetRow.opening, presetRow.rotation)
            border.color: "white"
            border.width: 2

            ShadingWings {
                anchors.centerIn: parent
                span: parent.width
                length: ui.c / 2
                angle: presetRow.rotation
                visible: bar.useRotation
            }

            Text {
                objectName: "presetText"
                anchors.centerIn: parent
                text: presetRow.opening + "%"
                textFormat: Text.PlainText
                font.pixelSize: ui.fss
                color: "white"
                style: Text.Outline
                styleColor: "black"
            }

            MouseArea {
                objectName: "presetDiskArea"
                anchors.fill: parent
                onClicked: bar.loadPreset(bar.preset)
            }
        }

        RoundButton {
            objectName: "presetButton"
            width: ui.c * 2 + ui.i
            img.source: "image://orvel/Classic/Images/LightSideScenes/CopyLumSettings.svg?application.system1=" + Skin.settingsMain
            onClicked: bar.loadPreset(bar.preset)
        }
    }

    LightOnOffButton {
        id: diskItem
        objectName: "disk"
        anchors.centerIn: parent
        color: bar.getColor(openingSlider.value, bar.angle)
        text: openingSlider.value + "%"
        large: openingSlider.pressed

        Text {
            objectName: "closeCaption"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: diskItem.label.top
            text: Langpack.barShadingClosePosition
            textFormat: Text.PlainText
            font.pixelSize: ui.fsn
            color: Skin.settingsMain
        }

        Column {
            objectName: "angleColumn"
            visible: bar.useRotation
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: diskItem.label.bottom

            Text {
                objectName: "angleCaption"
                anchors.horizontalCenter: parent.horizontalCenter
                text: Langpack.barShadingLamellaeAngle
                textFormat: Text.PlainText
                font.pixelSize: ui.fsn
                color: Skin.settingsMain
            }

            Text {
                objectName: "angleText"
                anchors.horizontalCenter: parent.horizontalCenter
                text: bar.angleToString(bar.angle)
                textFormat: Text.PlainText
                font.pixelSize: ui.fsn
                color: Skin.settingsMain
            }
        }
    }

    ShadingWings {
        objectName: "wings"
        anchors.centerIn: diskItem
        span: diskItem.width
        length: handleArea.pressed ? ui.c * 1.5 + ui.i : ui.c
        angle: bar.angle
        visible: bar.useRotation

        Behavior on length { NumberAnimation { duration: 500 } }
    }

    Rectangle {
        id: handleItem
        objectName: "slatHandle"

        readonly property real turn: (bar.angle + 90) * Math.PI / 180

        visible: bar.useRotation
        width: ui.c * 2 + ui.i
        height: width
        radius: width / 2
        x: diskItem.x + diskItem.width / 2 * (1 + Math.cos(turn)) - width / 2
        y: diskItem.y + diskItem.height / 2 * (1 + Math.sin(turn)) - height / 2
        color: Qt.rgba(bar.main.r, bar.main.g, bar.main.b, Math.abs(bar.angle / 90))
        border.color: "white"
        border.width: ui.i / 2

        MouseArea {
            id: handleArea
            objectName: "slatArea"
            anchors.fill: parent
            onPositionChanged: {
                if (!pressed)
                    return
                bar.changed = true
                var at = mapToItem(diskItem, mouse.x, mouse.y)
                bar.angle = bar.angleAt(at.x, at.y)
            }
            onReleased: bar.setPositionAngle(bar.angle)
        }
    }

    LightDimmer {
        id: openingSlider
        objectName: "openingSlider"
        anchors.centerIn: parent
        anchors.horizontalCenterOffset: ui.c * 7 + ui.i * 6
        topValue: 0
        bottomValue: 100
        ctrlLevel: bar.object ? Qt.rawToVal(bar.object.positionLevel.value) : 0
        handle.color: Qt.rgba(bar.main.r, bar.main.g, bar.main.b, Math.max(0, value) / 100)
        onNewValue: {
            bar.changed = true
            bar.setOpeningValue(val)
        }
    }

    RoundButton {
        id: inspector
        objectName: "inspectorButton"
        anchors.horizontalCenter: parent.horizontalCenter
        y: parent.height / 2 + ui.c * 6 + ui.i * 5
        img.source: "image://orvel/Classic/Images/Properties.svg?application.system1=" + Skin.settingsMain
        onClicked: {
            if (bar.object)
                engine.openInspectorBar(bar.object.devId)
        }
    }
}

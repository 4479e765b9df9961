import QtQuick 2.15
import "../../../Common/Bars/ModalBars/Centered"
import "../../../Common/Controls/RoundButtons"

// The small bar of an emergency unit, opened by a tap on its spot: whether its lamp is on, its
// battery charge and its mode as the unit holds them (raw, valid or not), and the way to the
// entity inspector. Created by the unit's scene control with `object` (the unit).
SelfDestructiveModalBar {
    id: bar
    objectName: "emergencyUnitBar"

    property QtObject button: object

    // The unit went with its project: nothing is left to show.
    onObjectChanged: if (!object) bar.close()

    Column {
        objectName: "texts"
        anchors.centerIn: parent

        Text {
            objectName: "onText"
            color: "white"
            font.pixelSize: ui.fsn
            textFormat: Text.PlainText
            text: "On: " + (bar.button && bar.button.on.value ? "yes" : "no")
        }
        Text {
            objectName: "chargeText"
            color: "white"
            font.pixelSize: ui.fsn
            textFormat: Text.PlainText
            text: "charge " + (bar.button ? bar.button.chargeLevel.value : "")
        }
        Text {
            objectName: "modeText"
            color: "white"
            font.pixelSize: ui.fsn
            textFormat: Text.PlainText
            text: "mode " + (bar.button ? bar.button.mode.value : "")
        }
    }

    RoundButton {
        id: inspector
        objectName: "inspectorButton"
        anchors.horizontalCenter: parent.horizontalCenter
        y: parent.height / 2 + ui.c * 6 + ui.i * 5
        backGround.visible: false
        border.border.width: ui.i * 0.8
        border.border.color: "white"
        img.source: "image://orvel/Classic/Images/Properties.svg?application.system1=" + Skin.settingsMain
        onClicked: {
            if (bar.button)
                engine.openInspectorBar(bar.button.devId)
        }
    }
}

import QtQuick 2.15
import Orvel 1.0
import "../../../Common/Controls"
import "../../../Common/Controls/RoundButtons"

// The commissioning of one DALI manager on the lighting side bar, over the manager's control of
// the entity inspector: scanning the bus, and choosing the short address or the group whose
// lights the scene then shows bound or not.
Column {
    id: config
    objectName: "daliManagerConfig"

    property int entityId: -1
    readonly property alias ctrl: control
    readonly property bool hasConfigurator: typeof zirCfgManager !== "undefined" && zirCfgManager !== null
    readonly property bool hasDali: typeof currentProject !== "undefined" && currentProject !== null
                                    && currentProject.entities !== null && currentProject.entities.hasDali
    readonly property real fullWidth: ui.c * 6 + ui.i * 5
    readonly property real key: ui.c * 2 + ui.i
    readonly property string keyboardBar: "Classic/Common/Bars/ModalBars/Centered/Requesting/Keyboards/PortKeyboardModalBar"
    readonly property color mainColor: Skin.lighting.main
    readonly property int daliAddress: control.daliAddress
    readonly property int daliGroup: control.daliGroup
    property bool blinkShown: false

    function icon(file) {
        return "image://orvel/Classic/Images/" + file + "?iconSystem1=" + mainColor
    }

    // CHANNEL and GROUP each switch on and off; the control then says which expander opens.
    function toggleType(type) {
        if (!hasConfigurator)
            return
        zirCfgManager.setConfigType(zirCfgManager.configType() === type ? ZirConfigurator.UNDEFINED : type)
        ctrl.expanderStatesChanged()
    }

    // A number on the keyboard bar; what it answers with replaces the value.
    function askNumber(valMax, value, write) {
        var bar = rootUI.createBar(keyboardBar, {"valMax": valMax, "data": value})
        if (!bar)
            return
        bar.done.connect(function(answer) {
            if (answer === undefined || answer === null || answer === false)
                return
            var number = parseInt(bar.data, 10)
            if (!isNaN(number))
                write(number)
        })
        bar.open()
    }

    // A click on a selector: its left part one down, its right part one up, the middle the
    // keyboard.
    function selectorClick(x, width, value, valMax, write) {
        if (x < ui.c * 2)
            write(value - 1)
        else if (x > width - ui.c * 2)
            write(value + 1)
        else
            askNumber(valMax, value, write)
    }

    function writeAddress(value) {
        ctrl.daliAddress = value
    }
    function writeGroup(value) {
        ctrl.daliGroup = value
    }

    spacing: ui.i

    // No part of the layout: the column leaves out what it does not show.
    DaliMgrCtrl {
        id: control
        objectName: "daliMgrCtrl"
        visible: false
        entityId: config.entityId
    }

    Row {
        objectName: "scanButtons"
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: ui.i
        visible: config.hasDali

        RoundButton {
            objectName: "scanSaveButton"
            img.source: config.icon("Zir/ScanSave.svg")
            onClicked: config.ctrl.busSave(0, 0, false)
        }
        RoundButton {
            objectName: "scanLoadButton"
            img.source: config.icon("Zir/ScanLoad.svg")
            onClicked: config.ctrl.busGet()
        }
    }

    RoundButton {
        objectName: "addressButton"
        width: config.fullWidth
        height: config.key
        radius: height / 2
        active: config.ctrl.daliAddressES === "expanded"
        img.source: config.icon("Duvovodaz/Lighting/LightBinding.svg")
        onClicked: config.toggleType(ZirConfigurator.CHANNEL)
    }

    ExpandItem {
        id: addressExpander
        objectName: "daliAddress"
        cs: Qt.size(config.fullWidth, 0)
        es: Qt.size(config.fullWidth, ui.c * 4 + ui.i * 3)
        state: config.ctrl.daliAddressES
        onStateChanged: config.blinkShown = false

        Item {
            objectName: "addressSelector"
            width: config.fullWidth
            height: config.key

            Image {
                anchors.centerIn: parent
                width: ui.c * 4 + ui.i * 3
                height: parent.height
                sourceSize: Qt.size(width, height)
                source: config.icon("Duvovodaz/Lighting/LightSelector.svg")
            }
            Text {
                objectName: "addressText"
                anchors.centerIn: parent
                font.pixelSize: ui.fsm
                color: config.mainColor
                text: String(config.daliAddress)
            }
            MouseArea {
                objectName: "addressArea"
                anchors.fill: parent
                onClicked: config.selectorClick(mouse.x, width, config.daliAddress, 63, config.writeAddress)
            }
        }

        RoundButton {
            objectName: "blinkButton"
            y: config.key + ui.i
            anchors.horizontalCenter: parent.horizontalCenter
            active: config.blinkShown
            img.source: config.icon("Duvovodaz/Lighting/Blink.svg")
            onClicked: {
                config.ctrl.discovery = !config.ctrl.discovery
                config.blinkShown = config.ctrl.discovery
            }
        }
    }

    RoundButton {
        objectName: "groupButton"
        width: config.fullWidth
        height: config.key
        radius: height / 2
        active: config.ctrl.daliGroupES === "expanded"
        img.source: config.icon("Duvovodaz/Lighting/LightGroups.svg")
        onClicked: config.toggleType(ZirConfigurator.GROUP)
    }

    ExpandItem {
        id: groupExpander
        objectName: "daliGroup"
        cs: Qt.size(config.fullWidth, 0)
        es: Qt.size(config.fullWidth, config.key)
        state: config.ctrl.daliGroupES

        Item {
            objectName: "groupSelector"
            width: config.fullWidth
            height: config.key

            Image {
                anchors.centerIn: parent
                width: ui.c * 4 + ui.i * 3
                height: parent.height
                sourceSize: Qt.size(width, height)
                source: config.icon("Duvovodaz/Lighting/LightSelector.svg")
            }
            Text {
                objectName: "groupText"
                anchors.centerIn: parent
                font.pixelSize: ui.fsm
                color: config.mainColor
                text: String(config.daliGroup)
            }
            MouseArea {
                objectName: "groupArea"
                anchors.fill: parent
                onClicked: config.selectorClick(mouse.x, width, config.daliGroup, 15, config.writeGroup)
            }
        }
    }
}

import QtQuick 2.15
import Orvel 1.0
import "../Tabs"
import "../Tabs/Pages"
import "../../../Controls"

// The page of one DALI bus manager: its rows, and the runs that commission its line. A run is
// confirmed first, since a construct or an extend gives the devices new addresses.
DaliMgrCtrl {
    id: ctrl

    property int command: 0
    property int scope: 0
    property bool intersect: false
    property alias pages: tabs

    readonly property bool brokerSource: typeof isMQTTSrc !== "undefined" && isMQTTSrc
    readonly property var commandLabels: [Langpack.barEntityInspectorLabelScan, Langpack.barEntityInspectorLabelConstruct,
        Langpack.barEntityInspectorLabelExtend]
    readonly property var scopeLabels: [Langpack.barEntityInspectorLabelAll, "Dali1", "Dali2"]
    readonly property real choiceWidth: ui.c * 4 + ui.i * 3

    // What is asked is what runs: the choices as they were when Run was pressed.
    function confirmRun() {
        var chosenCommand = command
        var chosenScope = scope
        var chosenIntersect = intersect
        var bar = rootUI.createBar("Classic/Common/Bars/ModalBars/Centered/Requesting/ConfirmModalBar",
                                   {"message": Langpack.barEntityInspectorConfirm.arg(commandLabels[chosenCommand])
                                                                                 .arg(scopeLabels[chosenScope]),
                                    // The command and the scope are the language pack's own words.
                                    "messageFormat": Text.StyledText})
        if (!bar)
            return
        // The bar closes itself on its answer, whichever it is.
        bar.done.connect(function(answer) {
            if (answer === true && ctrl)
                ctrl.busSave(chosenCommand, chosenScope, chosenIntersect)
        })
        bar.open()
    }

    function showScan() {
        var bar = rootUI.createBar("Classic/Common/Bars/ModalBars/Centered/ZirScanInfoModalBar",
                                   {"scanData": zirCfgManager.managerScanById(entityId)})
        if (bar)
            bar.open()
    }

    TabView {
        id: tabs
        anchors.fill: parent

        InfoTabPage {
            mdl: ctrl.info
        }

        TabPage {
            objectName: "busPage"
            caption: Langpack.barEntityPropertiesTabBusTitle
            visible: !ctrl.brokerSource

            Column {
                spacing: ui.i

                Row {
                    objectName: "commands"
                    spacing: ui.i
                    Repeater {
                        model: ctrl.commandLabels
                        Button {
                            objectName: "command" + index
                            width: ctrl.choiceWidth
                            height: ui.c
                            textItem.font.pixelSize: ui.fsn
                            innerText: modelData
                            active: ctrl.command === index
                            onClicked: ctrl.command = index
                        }
                    }
                }

                Row {
                    objectName: "scopes"
                    spacing: ui.i
                    Repeater {
                        model: ctrl.scopeLabels
                        Button {
                            objectName: "scope" + index
                            width: ctrl.choiceWidth
                            height: ui.c
                            textItem.font.pixelSize: ui.fsn
                            innerText: modelData
                            active: ctrl.scope === index
                            onPressed: ctrl.scope = index
                        }
                    }
                }

                OrvelCheckBox {
                    objectName: "intersect"
                    visible: ctrl.command > 0
                    text: Langpack.barEntityInspectorLabelIntersect
                    checked: ctrl.intersect
                    textColor: Skin.settingsMain
                    onClicked: ctrl.intersect = checked
                }

                Row {
                    spacing: ui.i
                    Button {
                        objectName: "runButton"
                        width: ctrl.choiceWidth
                        height: ui.c
                        textItem.font.pixelSize: ui.fsn
                        innerText: Langpack.barEntityInspectorLabelRun
                        onClicked: ctrl.confirmRun()
                    }
                    Button {
                        objectName: "getButton"
                        visible: ctrl.command === 0
                        width: ctrl.choiceWidth
                        height: ui.c
                        textItem.font.pixelSize: ui.fsn
                        innerText: Langpack.barEntityInspectorLabelGet
                        onClicked: ctrl.busGet()
                    }
                    Button {
                        objectName: "scanInfoButton"
                        visible: ctrl.command === 0
                        width: ui.c
                        height: ui.c
                        img.source: "image://orvel/Classic/Images/Info.svg?application.system1=" + Skin.settingsMain
                        onClicked: ctrl.showScan()
                    }
                }
            }
        }
    }
}

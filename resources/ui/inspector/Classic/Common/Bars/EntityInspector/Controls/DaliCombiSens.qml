import QtQuick 2.15
import Orvel 1.0
import "qrc:/Classic/Common/Controls"
import "qrc:/Classic/Common/Controls/StoredChannelViews" as V
import "../Tabs"
import "../Tabs/Pages"

// The page of one combined sensor: its target group and, for a light controller, mode, tuning
// speed and target luminosity, for a presence controller delay, sensitivity and target level with
// the test of that level; the views of the other kind stay hidden.
DaliCombiSensCtrl {
    id: ctrl

    property bool discovery: false
    property bool discoveryIsValid: false
    property bool askDiscovery: false

    property alias pages: tabs

    property alias tarGroups: tarGroupsView
    property alias mode: modeView
    property alias tuningSpeed: tuningSpeedView
    property alias tarLuminosity: tarLuminosityView
    property alias curLuminosity: curLuminosityView
    property alias delay: delayView
    property alias sensitivity: sensitivityView
    property alias tarBrightness: tarBrightnessView

    // Pulses so that the reported target group catches the eye.
    property color shinging: Skin.window.accent

    // Objects rather than a list of plain values, so that the bar's buttons stay the same while
    // their state follows the page.
    property list<QtObject> actions: [
        QtObject {
            readonly property string cmd: "Get"
            readonly property string url: "image://orvel/Classic/Images/InspectorBar/LoadFromServer.svg?application.system1="
                                          + Skin.settingsMain
            readonly property bool enabled: ctrl.enabled
            readonly property bool active: false
        },
        QtObject {
            readonly property string cmd: "Discovery"
            readonly property string url: "image://orvel/Classic/Images/InspectorBar/ShowDevice.svg?application.system1="
                                          + Skin.settingsMain
            readonly property bool enabled: !ctrl.askDiscovery && ctrl.enabled && ctrl.discoveryIsValid
            readonly property bool active: ctrl.discovery && ctrl.discoveryIsValid
        }
    ]

    function doAction(cmd) {
        if (cmd === "Get")
            load()
        else if (cmd === "Discovery")
            setDiscovery(!discovery)
    }

    ColorAnimation on shinging {
        from: Skin.window.accent
        to: "#FFFF0000"
        duration: 1000
        loops: Animation.Infinite
    }

    TabView {
        id: tabs
        anchors.fill: parent

        InfoTabPage {
            mdl: ctrl.info
        }

        TabPage {
            objectName: "settingsPage"
            caption: Langpack.barEntityPropertiesTabSettingsTitle
            Item {
                width: parent ? parent.width : 0
                height: parent ? parent.height : 0

                V.SingleGroup {
                    id: tarGroupsView
                    objectName: "tarGroups"
                    anchors.right: parent.horizontalCenter
                    anchors.rightMargin: ui.i * 2
                    count: 16
                    label: Langpack.barInspectorLabelGroup
                    sh: ctrl.shinging
                    enabled: ctrl.enabled
                }

                Column {
                    objectName: "settingsColumn"
                    anchors.left: parent.horizontalCenter
                    anchors.leftMargin: ui.i * 2
                    spacing: ui.i

                    V.SelectList {
                        id: modeView
                        objectName: "mode"
                        label.text: Langpack.barEntityPropertyProviderDaliCombiSensModeLabel
                        model: [Langpack.enumProviderDaliCombiSensModeThreshold,
                            Langpack.enumProviderDaliCombiSensModeConstant]
                        visible: ctrl.isCLCtrl
                        enabled: ctrl.enabled
                    }
                    V.SelectList {
                        id: tuningSpeedView
                        objectName: "tuningSpeed"
                        label.text: Langpack.barEntityPropertyProviderDaliCombiSensTuningSpeedLabel
                        model: [Langpack.enumProviderDaliCombiSensTuningSpeed10Hz,
                            Langpack.enumProviderDaliCombiSensTuningSpeed5Hz,
                            Langpack.enumProviderDaliCombiSensTuningSpeed4Hz,
                            Langpack.enumProviderDaliCombiSensTuningSpeed2Hz,
                            Langpack.enumProviderDaliCombiSensTuningSpeed1Hz,
                            Langpack.enumProviderDaliCombiSensTuningSpeed1div2Hz,
                            Langpack.enumProviderDaliCombiSensTuningSpeed1div3Hz,
                            Langpack.enumProviderDaliCombiSensTuningSpeed1div5Hz]
                        visible: ctrl.isCLCtrl
                        enabled: ctrl.enabled
                    }
                    V.Slider {
                        id: tarLuminosityView
                        objectName: "tarLuminosity"
                        label.text: Langpack.barEntityPropertyProviderDaliCombiSensTargetLuminosityLabel
                        max: 1023
                        visible: ctrl.isCLCtrl
                        enabled: ctrl.enabled
                    }
                    V.Slider {
                        id: curLuminosityView
                        objectName: "curLuminosity"
                        label.text: Langpack.barEntityPropertyProviderDaliCombiSensCurrentLuminosityLabel
                        max: 65535
                        editable: false
                        visible: ctrl.isCLCtrl
                    }
                    V.SelectList {
                        id: delayView
                        objectName: "delay"
                        label.text: Langpack.barEntityPropertyProviderDaliCombiSensDelayLabel
                        model: [Langpack.enumProviderDaliCombiSensDelay30s, Langpack.enumProviderDaliCombiSensDelay1m,
                            Langpack.enumProviderDaliCombiSensDelay2m, Langpack.enumProviderDaliCombiSensDelay5m,
                            Langpack.enumProviderDaliCombiSensDelay10m, Langpack.enumProviderDaliCombiSensDelay15m,
                            Langpack.enumProviderDaliCombiSensDelay30m, Langpack.enumProviderDaliCombiSensDelay60m]
                        visible: ctrl.isCPCtrl
                        enabled: ctrl.enabled
                    }
                    V.Slider {
                        id: sensitivityView
                        objectName: "sensitivity"
                        label.text: Langpack.barEntityPropertyProviderDaliCombiSensSensitivityLabel
                        max: 255
                        visible: ctrl.isCPCtrl
                        enabled: ctrl.enabled
                    }
                    V.Slider {
                        id: tarBrightnessView
                        objectName: "tarBrightness"
                        label.text: Langpack.barEntityPropertyProviderDaliCombiSensTargetLevelLabel
                        min: 1
                        max: 255
                        visible: ctrl.isCPCtrl
                        enabled: ctrl.enabled
                    }
                    Button {
                        objectName: "testTarget"
                        width: textItem.implicitWidth + ui.c
                        height: ui.c
                        innerText: Langpack.barEntityPropertyProviderDaliCombiSensTestTargetLabel
                        visible: ctrl.isCPCtrl
                        // An edited level is saved or cancelled first: the test runs the reported one.
                        enabled: ctrl.enabled && !tarBrightnessView.changed
                        onClicked: ctrl.testBrightnessCP()
                    }
                }
            }
        }
    }
}

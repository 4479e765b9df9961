import QtQuick 2.15
import Orvel 1.0
import "../Tabs"
import "../Tabs/Pages"
import "../../../Controls/StoredChannelViews"

// The page of one DALI control gear: identity and binding, groups and fade, levels and curve,
// scenes, and the tabs of the emergency, tunable-white and colour gear.
DaliLightingCtrl {
    id: ctrl

    property bool discovery: false
    property bool discoveryIsValid: false
    property bool askDiscovery: false

    property alias pages: tabs
    property alias temperaturePage: temperatureTab
    property alias colorPage: colorTab

    property alias minPhLevel: minPhLevelView
    property alias curLevel: curLevelView
    property alias minLevel: minLevelView
    property alias maxLevel: maxLevelView
    property alias powerOnLevel: powerOnLevelView
    property alias sysFailLevel: sysFailLevelView
    property alias scenes: scenesView
    property alias groups: groupsView
    property alias fadeTime: fadeTimeView
    property alias fadeRate: fadeRateView
    property alias dimmingCurve: dimmingCurveView
    property alias chargeLevel: chargeLevelView
    property alias emergencyMode: emergencyModeView
    property alias emergencyLevel: emergencyLevelView
    property alias emergencyMinLevel: emergencyMinLevelView
    property alias emergencyMaxLevel: emergencyMaxLevelView
    property alias daysBetweenFunctionTest: daysBetweenFunctionTestView
    property alias weeksBetweenDurationTest: weeksBetweenDurationTestView
    property alias emergencyStatus: emergencyStatusView
    property alias hardwiredSettings: hardwiredSettingsView
    property alias failureStatus: failureStatusView
    property alias durationTestResult: durationTestResultView
    property alias ratedDuration: ratedDurationView
    property alias untilNextFunctionTest: untilNextFunctionTestView
    property alias untilNextDurationTest: untilNextDurationTestView
    property alias curTmp: curTmpView
    property alias warmestTmp: warmestTmpView
    property alias coolestTmp: coolestTmpView
    property alias channelsCount: channelsCountView

    // The curve the user has chosen, saved or not: every shown percentage follows it.
    readonly property int curve: dimmingCurveView.value === undefined || dimmingCurveView.value === null
                                 ? 2 : Number(dimmingCurveView.value)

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

    // A DALI arc level as the page shows it: in percent on the chosen curve with three decimals
    // (none for the full 100), the level itself on any other curve.
    function powerValue(arc) {
        if (arc === 0)
            return "0"
        var percent
        if (curve === 0)
            percent = Math.pow(10, (arc - 1) / 253 * 3 - 1)
        else if (curve === 1)
            percent = arc * 100 / 254
        else
            return String(arc)
        return percent === 100 ? "100" : percent.toFixed(3)
    }

    // Caption keys of a flag enumeration: the prefix and the enumerator, first letter upper case.
    function flagModel(prefix, names) {
        var made = []
        for (var i = 0; i < names.length; ++i) {
            var key = prefix + names[i].charAt(0).toUpperCase() + names[i].slice(1)
            made.push({"flag": 1 << i, "caption": Langpack[key] !== undefined ? Langpack[key] : key})
        }
        return made
    }

    TabView {
        id: tabs
        anchors.fill: parent

        InfoTabPage {
            mdl: ctrl.info
        }

        TabPage {
            objectName: "commonPage"
            caption: Langpack.barEntityPropertiesTabCommonTitle
            Column {
                spacing: ui.i
                MultiGroup {
                    id: groupsView
                    objectName: "groups"
                    count: 16
                    enabled: ctrl.enabled
                }
                SelectList {
                    id: fadeTimeView
                    objectName: "fadeTime"
                    label.text: Langpack.barEntityPropertyProviderDaliLightingFadeTimeLabel
                    model: [Langpack.enumProviderDaliLightingFadeTime0, Langpack.enumProviderDaliLightingFadeTime7,
                        Langpack.enumProviderDaliLightingFadeTime10, Langpack.enumProviderDaliLightingFadeTime14,
                        Langpack.enumProviderDaliLightingFadeTime20, Langpack.enumProviderDaliLightingFadeTime28,
                        Langpack.enumProviderDaliLightingFadeTime40, Langpack.enumProviderDaliLightingFadeTime57,
                        Langpack.enumProviderDaliLightingFadeTime80, Langpack.enumProviderDaliLightingFadeTime113,
                        Langpack.enumProviderDaliLightingFadeTime160, Langpack.enumProviderDaliLightingFadeTime226,
                        Langpack.enumProviderDaliLightingFadeTime320, Langpack.enumProviderDaliLightingFadeTime453,
                        Langpack.enumProviderDaliLightingFadeTime640, Langpack.enumProviderDaliLightingFadeTime905]
                }
                SelectList {
                    id: fadeRateView
                    objectName: "fadeRate"
                    label.text: Langpack.barEntityPropertyProviderDaliLightingFadeRateLabel
                    model: [Langpack.enumProviderDaliLightingFadeRate28, Langpack.enumProviderDaliLightingFadeRate40,
                        Langpack.enumProviderDaliLightingFadeRate56, Langpack.enumProviderDaliLightingFadeRate79,
                        Langpack.enumProviderDaliLightingFadeRate112, Langpack.enumProviderDaliLightingFadeRate158,
                        Langpack.enumProviderDaliLightingFadeRate224, Langpack.enumProviderDaliLightingFadeRate316,
                        Langpack.enumProviderDaliLightingFadeRate447, Langpack.enumProviderDaliLightingFadeRate633,
                        Langpack.enumProviderDaliLightingFadeRate894, Langpack.enumProviderDaliLightingFadeRate1270,
                        Langpack.enumProviderDaliLightingFadeRate1790, Langpack.enumProviderDaliLightingFadeRate2530,
                        Langpack.enumProviderDaliLightingFadeRate3580]
                }
            }
        }

        TabPage {
            objectName: "levelsPage"
            caption: Langpack.barEntityPropertiesTabLevelsTitle
            Column {
                spacing: ui.i
                Slider {
                    id: curLevelView
                    objectName: "curLevel"
                    label.text: Langpack.barEntityPropertyProviderDaliLightingCurrentLevelLabel
                    max: 254
                    curveType: ctrl.curve
                    viewPrecision: 3
                }
                Slider {
                    id: minLevelView
                    objectName: "minLevel"
                    label.text: Langpack.barEntityPropertyProviderDaliLightingMinLevelLabel
                    max: 254
                    curveType: ctrl.curve
                    viewPrecision: 3
                }
                Slider {
                    id: maxLevelView
                    objectName: "maxLevel"
                    label.text: Langpack.barEntityPropertyProviderDaliLightingMaxLevelLabel
                    max: 254
                    curveType: ctrl.curve
                    viewPrecision: 3
                }
                SelectList {
                    id: dimmingCurveView
                    objectName: "dimmingCurve"
                    label.text: Langpack.barEntityPropertyProviderDaliLightingDimmingCurveLabel
                    model: [Langpack.enumProviderDaliLightingDimmingCurveLogarithmic,
                        Langpack.enumProviderDaliLightingDimmingCurveLinear]
                }
                Slider {
                    id: powerOnLevelView
                    objectName: "powerOnLevel"
                    label.text: Langpack.barEntityPropertyProviderDaliLightingPowerLevelLabel
                    max: 254
                    mask: 255
                    curveType: ctrl.curve
                    viewPrecision: 3
                }
                Slider {
                    id: sysFailLevelView
                    objectName: "sysFailLevel"
                    label.text: Langpack.barEntityPropertyProviderDaliLightingSysFailLevelLabel
                    max: 254
                    mask: 255
                    curveType: ctrl.curve
                    viewPrecision: 3
                }
                Slider {
                    id: minPhLevelView
                    objectName: "minPhLevel"
                    label.text: Langpack.barEntityPropertyProviderDaliLightingPhMinLevelLabel
                    editable: false
                }
            }
        }

        TabPage {
            objectName: "scenesPage"
            caption: Langpack.barEntityPropertiesTabScenesTitle
            Column {
                spacing: ui.i
                Text {
                    objectName: "scenesHeading"
                    text: Langpack.barInspectorLabelScenes
                    textFormat: Text.PlainText
                    font.pixelSize: ui.fsn
                    color: Skin.settingsMain
                }
                ScenesEQ {
                    id: scenesView
                    objectName: "scenes"
                    curveType: ctrl.curve
                    enabled: valid && ctrl.enabled
                }
            }
        }

        TabPage {
            objectName: "emergencyPage"
            caption: Langpack.barEntityPropertiesTabEmergencyLightTitle
            visible: ctrl.isELCtrl
            // More rows than a page holds at common window sizes: they wrap across the page's
            // width, never past it, and the page scrolls down to the rest.
            Flickable {
                id: emergencyScroll
                objectName: "emergencyScroll"
                anchors.fill: parent
                clip: true
                contentWidth: width
                contentHeight: Math.max(height, emergencyFlow.height)
                boundsBehavior: Flickable.StopAtBounds
                Flow {
                    id: emergencyFlow
                    width: emergencyScroll.width
                    spacing: ui.i
                    Slider {
                        id: chargeLevelView
                        objectName: "chargeLevel"
                        label.text: Langpack.barEntityPropertyProviderDaliEmergencyChargeLevel
                        mask: 255
                        editable: false
                    }
                    SelectList {
                        id: emergencyModeView
                        objectName: "emergencyMode"
                        label.text: Langpack.barEntityPropertyProviderDaliEmergencyEmergencyMode
                        editable: false
                        model: [Langpack.enumProviderDaliLightingEmergencyModeRest,
                            Langpack.enumProviderDaliLightingEmergencyModeNormal,
                            Langpack.enumProviderDaliLightingEmergencyModeEmergency,
                            Langpack.enumProviderDaliLightingEmergencyModeExtendedEmergency,
                            Langpack.enumProviderDaliLightingEmergencyModeFunctionTest,
                            Langpack.enumProviderDaliLightingEmergencyModeDurationTest]
                    }
                    Slider {
                        id: emergencyLevelView
                        objectName: "emergencyLevel"
                        readonly property bool limited: emergencyMinLevelView.value !== 255
                                                        && emergencyMaxLevelView.value !== 255
                        label.text: Langpack.barEntityPropertyProviderDaliEmergencyEmergencyLevel
                        min: limited ? Number(emergencyMinLevelView.value) : 0
                        max: limited ? Number(emergencyMaxLevelView.value) : 254
                        mask: limited ? NaN : 255
                        editable: limited
                    }
                    Slider {
                        id: emergencyMinLevelView
                        objectName: "emergencyMinLevel"
                        label.text: Langpack.barEntityPropertyProviderDaliEmergencyEmergencyMinLevel
                        mask: 255
                        editable: false
                    }
                    Slider {
                        id: emergencyMaxLevelView
                        objectName: "emergencyMaxLevel"
                        label.text: Langpack.barEntityPropertyProviderDaliEmergencyEmergencyMaxLevel
                        mask: 255
                        editable: false
                    }
                    Slider {
                        id: daysBetweenFunctionTestView
                        objectName: "daysBetweenFunctionTest"
                        label.text: Langpack.barEntityPropertyProviderDaliEmergencyDaysBetweenFunctionTest
                        max: 255
                    }
                    Slider {
                        id: weeksBetweenDurationTestView
                        objectName: "weeksBetweenDurationTest"
                        label.text: Langpack.barEntityPropertyProviderDaliEmergencyWeeksBetweenDurationTest
                        max: 97
                    }
                    Slider {
                        id: durationTestResultView
                        objectName: "durationTestResult"
                        label.text: Langpack.barEntityPropertyProviderDaliEmergencyDurationTestResult
                        editable: false
                    }
                    Slider {
                        id: ratedDurationView
                        objectName: "ratedDuration"
                        label.text: Langpack.barEntityPropertyProviderDaliEmergencyRatedDuration
                        editable: false
                    }
                    Slider {
                        id: untilNextFunctionTestView
                        objectName: "untilNextFunctionTest"
                        label.text: Langpack.barEntityPropertyProviderDaliEmergencyUntilNextFunctionTest
                        editable: false
                    }
                    Slider {
                        id: untilNextDurationTestView
                        objectName: "untilNextDurationTest"
                        label.text: Langpack.barEntityPropertyProviderDaliEmergencyUntilNextDurationTest
                        editable: false
                    }
                    FlagsTab {
                        id: emergencyStatusView
                        objectName: "emergencyStatus"
                        editable: false
                        input.text: Langpack.barEntityPropertyProviderDaliEmergencyEmergencyStatus
                        model: ctrl.flagModel("enumProviderDaliEmergencyEmergencyStatus", ["inhibitMode",
                            "functionTestDoneAndResultValid", "durationTestDoneAndResultValid", "batteryFullyCharged",
                            "functionTestPending", "durationTestPending", "identificationActive", "physicallySelected"])
                    }
                    FlagsTab {
                        id: hardwiredSettingsView
                        objectName: "hardwiredSettings"
                        editable: false
                        input.text: Langpack.barEntityPropertyProviderDaliEmergencyHardwiredSettings
                        model: ctrl.flagModel("enumProviderDaliEmergencyHardwiredSettings", ["hardwiredInhibit",
                            "hardwiredSwitchOn"])
                    }
                    FlagsTab {
                        id: failureStatusView
                        objectName: "failureStatus"
                        editable: false
                        input.text: Langpack.barEntityPropertyProviderDaliEmergencyFailureStatus
                        model: ctrl.flagModel("enumProviderDaliEmergencyFailureStatus", ["circuitFailure",
                            "batteryDurationFailure", "batteryFailure", "emergencyLampFailure",
                            "functionTestMaxDelayExceeded", "durationTestMaxDelayExceeded", "functionTestFailed",
                            "durationTestFailed"])
                    }
                }
            }
        }

        TabPage {
            id: temperatureTab
            objectName: "temperaturePage"
            caption: Langpack.barEntityPropertiesTabTemperatureTitle
            visible: ctrl.isTWCtrl
            Column {
                spacing: ui.i
                Slider {
                    id: curTmpView
                    objectName: "curTmp"
                    label.text: Langpack.barEntityPropertyProviderDaliTunableCurrentTmp
                    min: 2000
                    max: 7000
                    step: 100
                }
                Slider {
                    id: warmestTmpView
                    objectName: "warmestTmp"
                    label.text: Langpack.barEntityPropertyProviderDaliTunableWarmestTmp
                    min: 2000
                    max: 7000
                    step: 100
                }
                Slider {
                    id: coolestTmpView
                    objectName: "coolestTmp"
                    label.text: Langpack.barEntityPropertyProviderDaliTunableCoolestTmp
                    min: 2000
                    max: 7000
                    step: 100
                }
            }
        }

        TabPage {
            id: colorTab
            objectName: "colorPage"
            caption: Langpack.barEntityPropertiesTabColorTitle
            visible: ctrl.isRGBWAFCtrl
            Slider {
                id: channelsCountView
                objectName: "channelsCount"
                label.text: Langpack.barEntityPropertyProviderDaliRgbwafChannelsCount
                editable: false
            }
        }
    }
}

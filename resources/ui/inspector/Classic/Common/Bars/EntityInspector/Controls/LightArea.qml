import QtQuick 2.15
import QtCharts 2.0 as QC
import Orvel 1.0
import "qrc:/Classic/Common/Controls"
import "qrc:/Classic/Common/Controls/StoredChannelViews" as V
import "../Tabs"
import "../Tabs/Pages"

// The page of a lighting area: its regulation, presence and luminosity settings, the five
// profiles and the buttons' presets, edited here and saved together; the live luminosity and
// presence, and their chart over the last three minutes.
LightAreaEqCtrl {
    id: ctrl

    property bool discovery: false
    property bool discoveryIsValid: false
    property bool askDiscovery: false

    property alias onoff: onoffView
    property alias tuningType: tuningTypeView
    property alias occupancyAction: occupancyActionView
    property alias occupancyLevel: occupancyLevelView
    property alias occupancyScene: occupancySceneView
    property alias vacancyAction: vacancyActionView
    property alias vacancyLevel: vacancyLevelView
    property alias vacancyScene: vacancySceneView
    property alias targetLuminosity: targetLuminosityView
    property alias hysteresis: hysteresisView
    property alias tuningSpeed: tuningSpeedView
    property alias presence: presenceView
    property alias profiles: profilesView
    property alias buttons: buttonsView
    property alias lineSeries: lineSeriesItem
    property alias validSeries: validSeriesItem
    property alias invalidSeries: invalidSeriesItem
    property alias presenceSeries: presenceSeriesItem
    property alias xAxis: xAxisItem
    property alias yAxis: yAxisItem
    property alias pages: tabs

    property int curLuminocity: 0
    property var buttonsNames: []
    property var daliButtonsPresets: ({})
    property string controlCurrentProfile: ""
    property string profileId: "Profile1"
    readonly property var profileIds: ["Profile1", "Profile2", "Profile3", "Profile4", "Profile5"]
    // The dot of the area's current profile, -1 for none.
    property int activeProfile: -1

    readonly property string settingsColour: Skin.settingsMain
    readonly property var actions: [
        {
            "cmd": "Get",
            "url": "image://orvel/Classic/Images/InspectorBar/LoadFromServer.svg?application.system1=" + settingsColour,
            "enabled": ctrl.enabled,
            "active": false
        },
        {
            "cmd": "Discovery",
            "url": "image://orvel/Classic/Images/InspectorBar/ShowDevice.svg?application.system1=" + settingsColour,
            "enabled": !ctrl.askDiscovery && ctrl.enabled && ctrl.discoveryIsValid,
            "active": ctrl.discovery && ctrl.discoveryIsValid
        }
    ]

    function doAction(cmd) {
        if (cmd === "Get")
            ctrl.load()
        else if (cmd === "Discovery")
            ctrl.setDiscovery(!ctrl.discovery)
    }

    function makeCurrent() {
        ctrl.saveCurrentProfile(ctrl.profileId)
        ctrl.activeProfile = ctrl.profileIds.indexOf(ctrl.profileId)
    }

    onControlCurrentProfileChanged: activeProfile = profileIds.indexOf(controlCurrentProfile)
    onProfileIdChanged: profilesView.initPresets()

    TabView {
        id: tabs
        anchors.fill: parent

        InfoTabPage {
            mdl: ctrl.info
        }

        TabPage {
            objectName: "algorithmTab"
            caption: Langpack.barEntityPropertiesTabAlgorithmTitle

            Column {
                id: algorithmColumns
                width: parent.width
                spacing: ui.i

                Row {
                    spacing: ui.c
                    Column {
                        spacing: ui.i
                        V.CheckBox {
                            id: onoffView
                            objectName: "onoff"
                            input.text: Langpack.barInspectorLabelEngineryLightingAreaOn
                        }
                        V.SelectList {
                            id: tuningTypeView
                            objectName: "tuningType"
                            label.text: Langpack.barInspectorLabelEngineryLightingAreaTuningType
                            model: [Langpack.enumEngineryLightingAreaTuningTypeCombo,
                                Langpack.enumEngineryLightingAreaTuningTypePresence,
                                Langpack.enumEngineryLightingAreaTuningTypeLuminosity,
                                Langpack.enumEngineryLightingAreaTuningTypeIdle]
                        }
                    }
                    Column {
                        spacing: ui.i
                        V.CheckBox {
                            id: presenceView
                            objectName: "presence"
                            readOnly: true
                            enabled: false
                            input.text: Langpack.barInspectorLabelEngineryLightingAreaPresence
                        }
                        Text {
                            objectName: "luminosityText"
                            height: ui.c
                            verticalAlignment: Text.AlignVCenter
                            textFormat: Text.PlainText
                            font.pixelSize: ui.fsn
                            color: Skin.settingsMain
                            text: Langpack.barInspectorLabelEngineryLightingAreaLuminosity + ": " + ctrl.curLuminocity
                        }
                    }
                }

                QC.ChartView {
                    id: chart
                    objectName: "chart"
                    width: parent.width
                    height: ui.c * 7
                    antialiasing: true
                    backgroundColor: "transparent"
                    legend.labelColor: Skin.settingsMain

                    QC.DateTimeAxis {
                        id: xAxisItem
                        tickCount: 3
                        format: "hh:mm:ss"
                        labelsColor: Skin.settingsMain
                    }
                    QC.ValueAxis {
                        id: yAxisItem
                        min: -0.5
                        max: 12.5
                        labelsColor: Skin.settingsMain
                    }
                    QC.ValueAxis {
                        id: presenceAxis
                        min: 0
                        max: 1.0
                        visible: false
                    }
                    QC.LineSeries {
                        id: lineSeriesItem
                        name: Langpack.barInspectorLabelEngineryLightingAreaLuminosity
                        color: "blue"
                        axisX: xAxisItem
                        axisY: yAxisItem
                    }
                    QC.ScatterSeries {
                        id: validSeriesItem
                        name: "valid"
                        color: "#00FF00"
                        axisX: xAxisItem
                        axisY: yAxisItem
                    }
                    QC.ScatterSeries {
                        id: invalidSeriesItem
                        name: "invalid"
                        color: "red"
                        axisX: xAxisItem
                        axisY: yAxisItem
                    }
                    QC.ScatterSeries {
                        id: presenceSeriesItem
                        name: "presence"
                        color: "#8000FF"
                        axisX: xAxisItem
                        axisYRight: presenceAxis
                    }

                    MouseArea {
                        id: chartArea
                        objectName: "chartArea"
                        property real pressX: 0
                        anchors.fill: parent
                        preventStealing: true
                        onPressed: {
                            pressX = mouse.x
                            ctrl.chartPressed()
                        }
                        onPositionChanged: {
                            if (pressed && width > 0)
                                ctrl.chartMoved((pressX - mouse.x) / width)
                        }
                    }
                }

                Row {
                    spacing: ui.i
                    Button {
                        objectName: "chartLeft"
                        img.source: "image://orvel/Classic/Images/ico_left.svg?application.system1=" + ctrl.settingsColour
                        onClicked: ctrl.chartToLeft()
                    }
                    Button {
                        objectName: "chartRight"
                        active: ctrl.followChart
                        img.source: "image://orvel/Classic/Images/ico_right.svg?application.system1=" + ctrl.settingsColour
                        onClicked: ctrl.chartToRight()
                    }
                }
            }
        }

        TabPage {
            objectName: "profilesTab"
            caption: Langpack.barEntityPropertiesTabProfilesTitle

            StoredChannelView {
                id: profilesView
                objectName: "profiles"
                anchors.fill: parent

                function textOf(v) {
                    return JSON.stringify(v === undefined ? null : v)
                }
                function holds(v) {
                    return v !== undefined && v !== null && typeof v === "object" && v[ctrl.profileId] !== undefined
                }
                // The editors show the selected profile: its stored fields as their current
                // values, its edited fields as their values.
                function initPresets() {
                    if (!holds(current) || !holds(value))
                        return
                    var stored = current[ctrl.profileId]
                    var edited = value[ctrl.profileId]
                    for (var i = 0; i < profileEditors.length; ++i) {
                        var editor = profileEditors[i]
                        editor.current = stored[editor.field]
                        editor.value = edited[editor.field]
                    }
                }
                function setCurProfileValue(field, v) {
                    if (!holds(value) || value[ctrl.profileId][field] === v)
                        return
                    var copy = JSON.parse(JSON.stringify(value))
                    copy[ctrl.profileId][field] = v
                    setValueFromJson(copy)
                }
                readonly property var profileEditors: [occAction, occLevel, occScene, profTuningType, profTuningSpeed,
                    vacAction, vacLevel, vacScene, profTarget, profHysteresis, profHoldTime]

                onValueChanged: {
                    changed = textOf(value) !== textOf(current)
                    initPresets()
                }

                Row {
                    spacing: ui.c
                    Column {
                        spacing: ui.i
                        V.SelectEnum {
                            id: occAction
                            objectName: "profileOccupancyAction"
                            property string field: "OccupancyAction"
                            ignoreChannel: true
                            label.text: Langpack.barInspectorLabelEngineryLightingAreaOccupancyAction
                            dictionary: Langpack.zirEngineryLightingAreaOccupancyActionEnum
                            onValueChanged: if (value !== current) profilesView.setCurProfileValue(field, value)
                        }
                        V.Slider {
                            id: occLevel
                            objectName: "profileOccupancyLevel"
                            property string field: "OccupancyLevel"
                            ignoreChannel: true
                            max: 100
                            label.text: Langpack.barInspectorLabelEngineryLightingAreaOccupancyLevel
                            onValueChanged: if (value !== current) profilesView.setCurProfileValue(field, value)
                        }
                        V.Slider {
                            id: occScene
                            objectName: "profileOccupancyScene"
                            property string field: "OccupancyScene"
                            ignoreChannel: true
                            max: 15
                            mask: 255
                            maskCaption: Langpack.barInspectorLabelEngineryLightingAreaCustomScene
                            label.text: Langpack.barInspectorLabelEngineryLightingAreaOccupancyScene
                            onValueChanged: if (value !== current) profilesView.setCurProfileValue(field, value)
                        }
                        V.SelectEnum {
                            id: profTuningType
                            objectName: "profileTuningType"
                            property string field: "TuningType"
                            ignoreChannel: true
                            label.text: Langpack.barInspectorLabelEngineryLightingAreaTuningType
                            dictionary: Langpack.zirEngineryLightingAreaTuningTypeEnum
                            onValueChanged: if (value !== current) profilesView.setCurProfileValue(field, value)
                        }
                        V.Slider {
                            id: profTuningSpeed
                            objectName: "profileTuningSpeed"
                            property string field: "TuningSpeed"
                            ignoreChannel: true
                            max: 5000
                            step: 100
                            label.text: Langpack.barInspectorLabelEngineryLightingAreaTuningSpeed
                            onValueChanged: if (value !== current) profilesView.setCurProfileValue(field, value)
                        }
                    }
                    Column {
                        spacing: ui.i
                        V.SelectEnum {
                            id: vacAction
                            objectName: "profileVacancyAction"
                            property string field: "VacancyAction"
                            ignoreChannel: true
                            label.text: Langpack.barInspectorLabelEngineryLightingAreaVacancyAction
                            dictionary: Langpack.zirEngineryLightingAreaVacancyActionEnum
                            onValueChanged: if (value !== current) profilesView.setCurProfileValue(field, value)
                        }
                        V.Slider {
                            id: vacLevel
                            objectName: "profileVacancyLevel"
                            property string field: "VacancyLevel"
                            ignoreChannel: true
                            max: 100
                            label.text: Langpack.barInspectorLabelEngineryLightingAreaVacancyLevel
                            onValueChanged: if (value !== current) profilesView.setCurProfileValue(field, value)
                        }
                        V.Slider {
                            id: vacScene
                            objectName: "profileVacancyScene"
                            property string field: "VacancyScene"
                            ignoreChannel: true
                            max: 15
                            mask: 255
                            maskCaption: Langpack.barInspectorLabelEngineryLightingAreaCustomScene
                            label.text: Langpack.barInspectorLabelEngineryLightingAreaVacancyScene
                            onValueChanged: if (value !== current) profilesView.setCurProfileValue(field, value)
                        }
                        V.Slider {
                            id: profTarget
                            objectName: "profileTargetLuminosity"
                            property string field: "TargetLuminosity"
                            ignoreChannel: true
                            max: 5000
                            label.text: Langpack.barInspectorLabelEngineryLightingAreaTargetLuminosity
                            onValueChanged: if (value !== current) profilesView.setCurProfileValue(field, value)
                        }
                        V.Slider {
                            id: profHysteresis
                            objectName: "profileHysteresis"
                            property string field: "Hysteresis"
                            ignoreChannel: true
                            max: 100
                            label.text: Langpack.barInspectorLabelEngineryLightingAreaHysteresis
                            onValueChanged: if (value !== current) profilesView.setCurProfileValue(field, value)
                        }
                        V.Slider {
                            id: profHoldTime
                            objectName: "profileHoldTime"
                            property string field: "HoldTime"
                            ignoreChannel: true
                            max: 2550
                            step: 10
                            label.text: Langpack.barInspectorLabelEngineryLightingAreaHoldTime
                            onValueChanged: if (value !== current) profilesView.setCurProfileValue(field, value)
                        }
                    }
                }

                Row {
                    id: profileChoice
                    anchors.bottom: parent.bottom
                    spacing: ui.i
                    readonly property int selected: ctrl.profileIds.indexOf(ctrl.profileId)

                    Button {
                        objectName: "profilePrevious"
                        enabled: profileChoice.selected > 0
                        img.source: "image://orvel/Classic/Images/ico_left.svg?application.system1=" + ctrl.settingsColour
                        onClicked: ctrl.profileId = ctrl.profileIds[profileChoice.selected - 1]
                    }
                    Repeater {
                        model: ctrl.profileIds.length
                        delegate: Rectangle {
                            objectName: "profileDot" + index
                            anchors.verticalCenter: parent.verticalCenter
                            width: ui.c / 2
                            height: width
                            radius: width / 2
                            color: index === profileChoice.selected ? "green" : Skin.settingsMain
                            border.width: index === ctrl.activeProfile ? ui.i / 2 : 0
                            border.color: "red"
                            MouseArea {
                                anchors.fill: parent
                                onClicked: ctrl.profileId = ctrl.profileIds[index]
                            }
                        }
                    }
                    Button {
                        objectName: "profileNext"
                        enabled: profileChoice.selected < ctrl.profileIds.length - 1
                        img.source: "image://orvel/Classic/Images/ico_right.svg?application.system1=" + ctrl.settingsColour
                        onClicked: ctrl.profileId = ctrl.profileIds[profileChoice.selected + 1]
                    }
                    Button {
                        objectName: "makeCurrent"
                        anchors.verticalCenter: parent.verticalCenter
                        width: makeCurrentText.implicitWidth + ui.c
                        height: ui.c * 1.5
                        innerText: Langpack.barInspectorLabelEngineryLightingAreaMakeCurrentProfile
                        onClicked: ctrl.makeCurrent()
                        Text {
                            id: makeCurrentText
                            visible: false
                            font.pixelSize: ui.fsn
                            text: Langpack.barInspectorLabelEngineryLightingAreaMakeCurrentProfile
                        }
                    }
                }
            }
        }

        TabPage {
            objectName: "presenceTab"
            caption: Langpack.barEntityPropertiesTabPresenceTitle

            Row {
                spacing: ui.c
                Column {
                    spacing: ui.i
                    V.SelectList {
                        id: occupancyActionView
                        objectName: "occupancyAction"
                        label.text: Langpack.barInspectorLabelEngineryLightingAreaOccupancyAction
                        model: [Langpack.zirEngineryLightingAreaOccupancyActionLastLevel,
                            Langpack.zirEngineryLightingAreaOccupancyActionMaxLevel,
                            Langpack.zirEngineryLightingAreaOccupancyActionLevel,
                            Langpack.zirEngineryLightingAreaOccupancyActionScene]
                    }
                    V.Slider {
                        id: occupancyLevelView
                        objectName: "occupancyLevel"
                        visible: occupancyActionView.value === 2
                        max: 100
                        label.text: Langpack.barInspectorLabelEngineryLightingAreaOccupancyLevel
                    }
                    V.RadioGroup {
                        id: occupancySceneView
                        objectName: "occupancyScene"
                        visible: occupancyActionView.value === 3
                        count: 16
                        soft: true
                        softCaption: Langpack.barInspectorLabelEngineryLightingAreaCustomScene
                        label: Langpack.barInspectorLabelEngineryLightingAreaOccupancyScene
                    }
                }
                Column {
                    spacing: ui.i
                    V.SelectList {
                        id: vacancyActionView
                        objectName: "vacancyAction"
                        label.text: Langpack.barInspectorLabelEngineryLightingAreaVacancyAction
                        model: [Langpack.zirEngineryLightingAreaVacancyActionMinLevel,
                            Langpack.zirEngineryLightingAreaVacancyActionLevel,
                            Langpack.zirEngineryLightingAreaVacancyActionScene,
                            Langpack.zirEngineryLightingAreaVacancyActionOff]
                    }
                    V.Slider {
                        id: vacancyLevelView
                        objectName: "vacancyLevel"
                        visible: vacancyActionView.value === 1
                        max: 100
                        label.text: Langpack.barInspectorLabelEngineryLightingAreaVacancyLevel
                    }
                    V.RadioGroup {
                        id: vacancySceneView
                        objectName: "vacancyScene"
                        visible: vacancyActionView.value === 2
                        count: 16
                        soft: true
                        softCaption: Langpack.barInspectorLabelEngineryLightingAreaCustomScene
                        label: Langpack.barInspectorLabelEngineryLightingAreaVacancyScene
                    }
                }
            }
        }

        TabPage {
            objectName: "luminosityTab"
            caption: Langpack.barEntityPropertiesTabLuminosityTitle

            Column {
                spacing: ui.i
                V.Slider {
                    id: targetLuminosityView
                    objectName: "targetLuminosity"
                    max: 5000
                    label.text: Langpack.barInspectorLabelEngineryLightingAreaTargetLuminosity
                }
                V.Slider {
                    id: hysteresisView
                    objectName: "hysteresis"
                    max: 100
                    label.text: Langpack.barInspectorLabelEngineryLightingAreaHysteresis
                }
                V.Slider {
                    id: tuningSpeedView
                    objectName: "tuningSpeed"
                    max: 5000
                    step: 100
                    label.text: Langpack.barInspectorLabelEngineryLightingAreaTuningSpeed
                }
            }
        }

        TabPage {
            objectName: "buttonsTab"
            caption: Langpack.barEntityPropertiesTabButtonsTitle

            StoredChannelView {
                id: buttonsView
                objectName: "buttons"
                anchors.fill: parent

                readonly property var elements: Array.isArray(current) ? current : []

                // Each editor's preset into the element at its place; the view holds an edit while
                // any editor does.
                function collect() {
                    if (!Array.isArray(value))
                        return
                    var edited = JSON.parse(JSON.stringify(value))
                    var any = false
                    for (var i = 0; i < edited.length && i < presetEditors.count; ++i) {
                        var editor = presetEditors.itemAt(i)
                        if (!editor)
                            continue
                        edited[i].preset = editor.value
                        any = any || editor.changed
                    }
                    setValueFromJsonArray(edited)
                    changed = any
                }

                Column {
                    spacing: ui.i
                    Repeater {
                        id: presetEditors
                        model: buttonsView.elements
                        delegate: V.SelectEnum {
                            objectName: "buttonPreset" + index
                            ignoreChannel: true
                            label.text: ctrl.buttonsNames[index] !== undefined ? ctrl.buttonsNames[index] : ""
                            dictionary: ctrl.daliButtonsPresets
                            current: modelData.preset
                            onChangedChanged: buttonsView.collect()
                        }
                    }
                }
            }
        }

        ProvidersTabPage {
            providers: ctrl.providers
        }
    }
}

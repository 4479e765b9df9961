import QtQuick 2.15
import Orvel 1.0
import "qrc:/Classic/Common/Controls"
import "qrc:/Classic/Common/Controls/StoredChannelViews" as V
import "../Tabs"
import "../Tabs/Pages"

// The page of one DALI-2 input device instance: the device's mode and groups, the instance's
// groups, event scheme, priority and filter, and the timings of its kind (light sensor, presence
// sensor or push button); the views of the other kinds stay hidden.
Dali2InstanceCtrl {
    id: ctrl

    property bool discovery: false
    property bool discoveryIsValid: false
    property bool askDiscovery: false

    property alias pages: tabs

    property alias operationMode: operationModeView
    property alias groupsGrid: groupsGridView
    property alias groups0: groups0View
    property alias groups1: groups1View
    property alias groups2: groups2View
    property alias resolution: resolutionView
    property alias enabledCheckBox: enabledView
    property alias eventScheme: eventSchemeView
    property alias eventPriority: eventPriorityView
    property alias eventFilter: eventFilterView
    property alias currentLuminocity: currentLuminocityView
    property alias currentPresence: currentPresenceView
    property alias lastEvent: lastEventView
    property alias deadTime: deadTimeView
    property alias reportTime: reportTimeView
    property alias hysteresis: hysteresisView
    property alias hysteresisMin: hysteresisMinView
    property alias holdTime: holdTimeView
    property alias shortTime: shortTimeView
    property alias shortTimeMin: shortTimeMinView
    property alias doubleTime: doubleTimeView
    property alias doubleTimeMin: doubleTimeMinView
    property alias repeatTime: repeatTimeView
    property alias stuckTime: stuckTimeView

    // Pulses so that the reported group of an instance grid catches the eye.
    property color shinging: Skin.window.accent
    // Which grid the Common tab shows: the device's groups, or instance group 0, 1 or 2.
    property int shownGrid: 0

    readonly property var buttonFilterKeys: ["enumProviderDali2InstanceEventFilterReleasedEvents",
        "enumProviderDali2InstanceEventFilterPressedEvents", "enumProviderDali2InstanceEventFilterShortPressEvents",
        "enumProviderDali2InstanceEventFilterDoublePressEvents",
        "enumProviderDali2InstanceEventFilterLongPressStartEvents",
        "enumProviderDali2InstanceEventFilterLongPressRepeatEvents",
        "enumProviderDali2InstanceEventFilterLongPressStopEvents",
        "enumProviderDali2InstanceEventFilterStuckFreeEvents"]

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

    function caption(key) {
        return Langpack[key] !== undefined ? Langpack[key] : key
    }

    // The {flag, caption} rows of the filter, one bit per key from bit 0 up.
    function filterRows(keys) {
        var made = []
        for (var i = 0; i < keys.length; ++i)
            made.push({"flag": 1 << i, "caption": caption(keys[i])})
        return made
    }

    function filterModel() {
        if (isLSCtrl)
            return filterRows(["enumProviderDali2InstanceEventFilterLevelEvents"])
        if (isPSCtrl)
            return filterRows(["enumProviderDali2InstanceEventFilterOccupiedEvents",
                               "enumProviderDali2InstanceEventFilterVacantEvents",
                               "enumProviderDali2InstanceEventFilterRepeatEvents",
                               "enumProviderDali2InstanceEventFilterMovementEvents",
                               "enumProviderDali2InstanceEventFilterNoMovementEvents"])
        if (isPBCtrl)
            return filterRows(buttonFilterKeys)
        return []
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
            objectName: "commonPage"
            caption: Langpack.barEntityPropertiesTabCommonTitle
            Column {
                spacing: ui.i
                Row {
                    objectName: "gridChoice"
                    spacing: ui.i
                    Repeater {
                        model: ["", "0", "1", "2"]
                        delegate: Button {
                            objectName: "gridButton" + index
                            width: textItem.implicitWidth + ui.c
                            height: ui.c
                            innerText: Langpack.barEntityPropertyProviderDali2InstanceGroupsLabel + " " + modelData
                            active: ctrl.shownGrid === index
                            backGround.color: active ? Skin.ch : Skin.cv
                            onClicked: ctrl.shownGrid = index
                        }
                    }
                }
                V.MultiGroup {
                    id: groupsGridView
                    objectName: "groupsGrid"
                    count: 32
                    input.text: Langpack.barEntityPropertyProviderDali2InstanceGroupsLabel
                    visible: ctrl.shownGrid === 0
                    enabled: ctrl.enabled
                }
                V.SingleGroup {
                    id: groups0View
                    objectName: "groups0"
                    count: 32
                    label: Langpack.barEntityPropertyProviderDali2InstanceGroupsLabel + " 0"
                    sh: ctrl.shinging
                    visible: ctrl.shownGrid === 1
                    enabled: ctrl.enabled
                }
                V.SingleGroup {
                    id: groups1View
                    objectName: "groups1"
                    count: 32
                    label: Langpack.barEntityPropertyProviderDali2InstanceGroupsLabel + " 1"
                    sh: ctrl.shinging
                    visible: ctrl.shownGrid === 2
                    enabled: ctrl.enabled
                }
                V.SingleGroup {
                    id: groups2View
                    objectName: "groups2"
                    count: 32
                    label: Langpack.barEntityPropertyProviderDali2InstanceGroupsLabel + " 2"
                    sh: ctrl.shinging
                    visible: ctrl.shownGrid === 3
                    enabled: ctrl.enabled
                }
                Row {
                    spacing: ui.i
                    V.Slider {
                        id: operationModeView
                        objectName: "operationMode"
                        label.text: Langpack.barEntityPropertyProviderDali2InstanceOperationModeLabel
                        max: 255
                        enabled: ctrl.enabled
                    }
                    V.Slider {
                        id: resolutionView
                        objectName: "resolution"
                        label.text: Langpack.barEntityPropertyProviderDali2InstanceResolutionLabel
                        editable: false
                    }
                }
            }
        }

        TabPage {
            objectName: "instancePage"
            caption: Langpack.barEntityPropertiesTabInstanceTitle
            Column {
                spacing: ui.i
                Row {
                    spacing: ui.i * 4
                    Column {
                        objectName: "leftColumn"
                        spacing: ui.i
                        V.CheckBox {
                            id: enabledView
                            objectName: "enabledCheckBox"
                            input.text: Langpack.barEntityPropertyProviderDali2InstanceEnabledLabel
                            enabled: ctrl.enabled
                        }
                        V.CheckBox {
                            id: currentPresenceView
                            objectName: "currentPresence"
                            input.text: Langpack.barEntityPropertyProviderDali2InstanceCurrentPresenceLabel
                            readOnly: true
                            visible: ctrl.isPSCtrl
                        }
                        V.Slider {
                            id: currentLuminocityView
                            objectName: "currentLuminocity"
                            label.text: Langpack.barEntityPropertyProviderDali2InstanceCurrentLuminosityLabel
                            max: 65535
                            editable: false
                            visible: ctrl.isLSCtrl
                        }
                        V.SelectList {
                            id: lastEventView
                            objectName: "lastEvent"
                            label.text: Langpack.barEntityPropertyProviderDali2InstanceLastEventLabel
                            // Events 0..7 by their filter captions; ButtonStuck (8) has none.
                            model: ctrl.buttonFilterKeys.map(ctrl.caption)
                            editable: false
                            visible: ctrl.isPBCtrl
                        }
                        V.SelectList {
                            id: eventSchemeView
                            objectName: "eventScheme"
                            label.text: Langpack.barEntityPropertyProviderDali2InstanceEventSchemeLabel
                            model: [Langpack.enumProviderDali2InstanceEventShemeIndexAndType,
                                Langpack.enumProviderDali2InstanceEventShemeAddressAndType,
                                Langpack.enumProviderDali2InstanceEventShemeAddressAndIndex,
                                Langpack.enumProviderDali2InstanceEventShemeLowestGroupAndType,
                                Langpack.enumProviderDali2InstancePrimaryGroupAndType]
                            enabled: ctrl.enabled
                        }
                        V.Slider {
                            id: eventPriorityView
                            objectName: "eventPriority"
                            label.text: Langpack.barEntityPropertyProviderDali2InstanceEventPriorityLabel
                            min: 2
                            max: 5
                            enabled: ctrl.enabled
                        }
                    }
                    Column {
                        objectName: "rightColumn"
                        spacing: ui.i
                        V.Slider {
                            id: deadTimeView
                            objectName: "deadTime"
                            label.text: Langpack.barEntityPropertyProviderDali2InstanceDeadTimeLabel
                            max: 255
                            viewMul: 0.05
                            viewPrecision: 2
                            visible: ctrl.isLSCtrl || ctrl.isPSCtrl
                            enabled: ctrl.enabled
                        }
                        V.Slider {
                            id: holdTimeView
                            objectName: "holdTime"
                            label.text: Langpack.barEntityPropertyProviderDali2InstanceHoldTimeLabel
                            max: 254
                            viewMul: 10
                            visible: ctrl.isPSCtrl
                            enabled: ctrl.enabled
                        }
                        V.Slider {
                            id: reportTimeView
                            objectName: "reportTime"
                            label.text: Langpack.barEntityPropertyProviderDali2InstanceReportTimeLabel
                            max: 255
                            visible: ctrl.isLSCtrl || ctrl.isPSCtrl
                            enabled: ctrl.enabled
                        }
                        V.Slider {
                            id: hysteresisView
                            objectName: "hysteresis"
                            label.text: Langpack.barEntityPropertyProviderDali2InstanceHysteresisLabel
                            max: 25
                            visible: ctrl.isLSCtrl
                            enabled: ctrl.enabled
                        }
                        V.Slider {
                            id: hysteresisMinView
                            objectName: "hysteresisMin"
                            label.text: Langpack.barEntityPropertyProviderDali2InstanceHysteresisMinLabel
                            max: 255
                            visible: ctrl.isLSCtrl
                            enabled: ctrl.enabled
                        }
                        Row {
                            spacing: ui.i
                            visible: ctrl.isPBCtrl
                            V.Slider {
                                id: shortTimeMinView
                                objectName: "shortTimeMin"
                                label.text: Langpack.barEntityPropertyProviderDali2InstanceShortTimeMinLabel
                                min: 10
                                max: 255
                                viewMul: 20
                                editable: false
                            }
                            Text {
                                objectName: "shortTimeMinUnit"
                                anchors.verticalCenter: parent.verticalCenter
                                text: Langpack.mc
                                textFormat: Text.PlainText
                                font.pixelSize: ui.fsn
                                color: Skin.settingsMain
                            }
                        }
                        Row {
                            spacing: ui.i
                            visible: ctrl.isPBCtrl
                            V.Slider {
                                id: shortTimeView
                                objectName: "shortTime"
                                label.text: Langpack.barEntityPropertyProviderDali2InstanceShortTimeLabel
                                min: 10
                                max: 255
                                viewMul: 20
                                enabled: ctrl.enabled
                            }
                            Text {
                                objectName: "shortTimeUnit"
                                anchors.verticalCenter: parent.verticalCenter
                                text: Langpack.mc
                                textFormat: Text.PlainText
                                font.pixelSize: ui.fsn
                                color: Skin.settingsMain
                            }
                        }
                        Row {
                            spacing: ui.i
                            visible: ctrl.isPBCtrl
                            V.Slider {
                                id: doubleTimeMinView
                                objectName: "doubleTimeMin"
                                label.text: Langpack.barEntityPropertyProviderDali2InstanceDoubleTimeMinLabel
                                min: 10
                                max: 100
                                viewMul: 20
                                editable: false
                            }
                            Text {
                                objectName: "doubleTimeMinUnit"
                                anchors.verticalCenter: parent.verticalCenter
                                text: Langpack.mc
                                textFormat: Text.PlainText
                                font.pixelSize: ui.fsn
                                color: Skin.settingsMain
                            }
                        }
                        Row {
                            spacing: ui.i
                            visible: ctrl.isPBCtrl
                            V.Slider {
                                id: doubleTimeView
                                objectName: "doubleTime"
                                label.text: Langpack.barEntityPropertyProviderDali2InstanceDoubleTimeLabel
                                min: 10
                                max: 100
                                viewMul: 20
                                enabled: ctrl.enabled
                            }
                            Text {
                                objectName: "doubleTimeUnit"
                                anchors.verticalCenter: parent.verticalCenter
                                text: Langpack.mc
                                textFormat: Text.PlainText
                                font.pixelSize: ui.fsn
                                color: Skin.settingsMain
                            }
                        }
                        Row {
                            spacing: ui.i
                            visible: ctrl.isPBCtrl
                            V.Slider {
                                id: repeatTimeView
                                objectName: "repeatTime"
                                label.text: Langpack.barEntityPropertyProviderDali2InstanceRepeatTimeLabel
                                min: 5
                                max: 100
                                viewMul: 20
                                enabled: ctrl.enabled
                            }
                            Text {
                                objectName: "repeatTimeUnit"
                                anchors.verticalCenter: parent.verticalCenter
                                text: Langpack.mc
                                textFormat: Text.PlainText
                                font.pixelSize: ui.fsn
                                color: Skin.settingsMain
                            }
                        }
                        Row {
                            spacing: ui.i
                            visible: ctrl.isPBCtrl
                            V.Slider {
                                id: stuckTimeView
                                objectName: "stuckTime"
                                label.text: Langpack.barEntityPropertyProviderDali2InstanceStuckTimeLabel
                                min: 5
                                max: 255
                                enabled: ctrl.enabled
                            }
                            Text {
                                objectName: "stuckTimeUnit"
                                anchors.verticalCenter: parent.verticalCenter
                                text: Langpack.sec
                                textFormat: Text.PlainText
                                font.pixelSize: ui.fsn
                                color: Skin.settingsMain
                            }
                        }
                    }
                }
                V.FlagsTab {
                    id: eventFilterView
                    objectName: "eventFilter"
                    input.text: Langpack.barEntityPropertyProviderDali2InstanceEventFilterLabel
                    columns: ctrl.isPBCtrl ? 2 : 1
                    model: ctrl.filterModel()
                    enabled: ctrl.enabled
                }
            }
        }
    }
}

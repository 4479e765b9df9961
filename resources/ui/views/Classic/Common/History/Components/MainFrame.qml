import QtQuick 2.15
import QtQuick.Controls 2.15
import QtGraphicalEffects 1.15
import Orvel 1.0
import ".."

// What the history bar and the history window both show: the kind of events, what the log is
// filtered by, the table, and a busy indicator while the journal is being read.
Rectangle {
    id: frame
    objectName: "historyFrame"

    readonly property alias history: veskHistory
    readonly property alias exporter: csvExporter
    readonly property alias table: historyTable
    readonly property var proxy: historyTable.proxy
    readonly property var filtersData: historyTable.filtersData
    readonly property var limiter: veskHistory.grid ? veskHistory.grid.periodLimiter : null
    readonly property bool busy: veskHistory.progress > 0
    readonly property bool filtered: (limiter !== null && limiter.isActive)
                                     || filtersData.locations.selectedValues.length > 0
                                     || filtersData.entityNames.selectedValues.length > 0
                                     || filtersData.engineryTypes.selectedValues.length > 0
                                     || filtersData.duvovodazTypes.selectedValues.length > 0
    property var filterPage: null

    color: "#202020"
    radius: ui.c / 2

    function typeText(names, value) {
        var custom = GridValuesResolver.customTypeToString(value)
        if (custom !== "")
            return custom
        return names.get(value) || ""
    }

    function periodText() {
        if (!limiter || !limiter.isActive)
            return ""
        return limiter.from.toLocaleString(Qt.locale(), "dd MMMM yyyy:...")
    }

    function without(values, value) {
        return values.filter(function(each) { return each !== value })
    }

    function clearAll() {
        var data = filtersData
        data.period.enabled = false
        var sets = [data.locations, data.entityNames, data.engineryTypes, data.duvovodazTypes]
        for (var i = 0; i < sets.length; ++i) {
            sets[i].enabled = false
            sets[i].selectedValues = []
        }
        if (limiter)
            limiter.apply()
    }

    function clearPeriod() {
        filtersData.period.enabled = false
        if (limiter)
            limiter.apply()
    }

    // A set filter left with nothing selected switches itself off.
    function removeValue(kind, value) {
        var set = filtersData[kind]
        set.selectedValues = without(set.selectedValues, value)
        if (set.selectedValues.length === 0)
            set.enabled = false
        if (kind === "locations")
            proxy.removeFilterLocation(value)
        else if (kind === "entityNames")
            proxy.removeFilterEntityNames(value)
        else if (kind === "engineryTypes")
            proxy.removeFilterEngineryTypes(value)
        else
            proxy.removeFilterDuvovodazTypes(value)
    }

    function chipText(kind, value) {
        if (kind === "locations")
            return typeof currentProject !== "undefined" && currentProject ? currentProject.locationName(value) : ""
        if (kind === "entityNames")
            return value
        return typeText(kind === "engineryTypes" ? Langpack.engineries : Langpack.subgineries, value)
    }

    function openFilters() {
        if (filterPage)
            return filterPage
        var component = Qt.createComponent("qrc:/Classic/Common/History/Filters/MainFrame.qml")
        if (component.status !== Component.Ready) {
            console.warn(component.errorString())
            return null
        }
        filterPage = component.createObject(content, { filtersData: filtersData, limiter: limiter })
        return filterPage
    }

    // The period filter and the limiter are one state seen from two sides; each follows the
    // other, and the limiter's own change checks end the round trip.
    function periodFromLimiter() {
        if (!limiter)
            return
        filtersData.period.enabled = limiter.isActive
        filtersData.period.selectedRange = limiter.range
    }
    onLimiterChanged: periodFromLimiter()
    Connections {
        target: frame.limiter
        function onIsActiveChanged() { frame.filtersData.period.enabled = frame.limiter.isActive }
        function onRangeChanged() { frame.filtersData.period.selectedRange = frame.limiter.range }
    }
    // A Connections object has an "enabled" of its own, so the period's signals are joined here.
    Component.onCompleted: {
        var period = filtersData.period
        period.enabledChanged.connect(function() {
            if (frame.limiter)
                frame.limiter.isActive = period.enabled
        })
        period.selectedRangeChanged.connect(function() {
            if (frame.limiter)
                frame.limiter.range = period.selectedRange
        })
    }

    CSVExporter {
        id: csvExporter
    }

    VeskHistory {
        id: veskHistory
    }

    Item {
        id: content
        objectName: "content"
        anchors.fill: parent
        anchors.margins: ui.i * 2

        Column {
            anchors.fill: parent
            spacing: ui.i * 2

            Item {
                id: toolBar
                objectName: "toolBar"
                width: parent.width
                height: ui.c * 1.5

                Row {
                    spacing: ui.i * 2
                    Repeater {
                        model: [
                            { key: "barHistoryFilterAll", value: HistoryGridSFModel.ALL },
                            { key: "barHistoryFilterCommands", value: HistoryGridSFModel.COMMANDS },
                            { key: "barHistoryFilterEvents", value: HistoryGridSFModel.EVENTS },
                            { key: "barHistoryFilterAlarms", value: HistoryGridSFModel.ALARMS }
                        ]
                        delegate: ToolBarButton {
                            objectName: modelData.key
                            text: Langpack[modelData.key]
                            isActive: frame.proxy.filterEventType === modelData.value
                            onClicked: frame.proxy.filterEventType = modelData.value
                        }
                    }
                }
                Row {
                    anchors.right: parent.right
                    spacing: ui.i * 2
                    ToolBarButton {
                        objectName: "filterButton"
                        text: Langpack.barHistoryFilter
                        icon: "qrc:/Classic/Images/HistoryBar/filters.svg"
                        onClicked: frame.openFilters()
                    }
                    ToolBarButton {
                        objectName: "exportButton"
                        text: Langpack.barHistoryExportToCSV
                        icon: "qrc:/Classic/Images/HistoryBar/download.svg"
                        onClicked: csvExporter.doExport(frame.proxy)
                    }
                }
            }

            Flow {
                id: chips
                objectName: "chips"
                width: parent.width
                visible: frame.filtered
                height: visible ? implicitHeight : 0
                spacing: ui.i * 2

                Text {
                    height: ui.c
                    verticalAlignment: Text.AlignVCenter
                    text: Langpack.barHistoryFilter
                    textFormat: Text.PlainText
                    color: "white"
                    font.pixelSize: ui.fsn
                    font.bold: true
                }
                FilterButton {
                    objectName: "clearAllChip"
                    text: Langpack.barHistoryFilterClearAll
                    onClicked: frame.clearAll()
                }
                FilterButton {
                    objectName: "periodChip"
                    visible: frame.limiter !== null && frame.limiter.isActive
                    text: frame.periodText()
                    onClicked: frame.clearPeriod()
                }
                Repeater {
                    model: ["locations", "entityNames", "engineryTypes", "duvovodazTypes"]
                    delegate: Repeater {
                        readonly property string kind: modelData
                        model: frame.filtersData[kind].selectedValues
                        delegate: FilterButton {
                            objectName: kind + "Chip" + index
                            text: frame.chipText(kind, modelData)
                            onClicked: frame.removeValue(kind, modelData)
                        }
                    }
                }
            }

            HistoryTable {
                id: historyTable
                objectName: "historyTable"
                width: parent.width
                height: parent.height - toolBar.height - chips.height - parent.spacing * 2
                grid: veskHistory.grid
            }
        }
    }

    FastBlur {
        objectName: "blur"
        anchors.fill: content
        source: content
        radius: 20
        visible: frame.busy
    }

    // While the journal is read the table is not to be scrolled under the indicator; clicks
    // still reach the tool bar and the chips.
    MouseArea {
        objectName: "wheelGuard"
        anchors.fill: parent
        enabled: frame.busy
        visible: frame.busy
        acceptedButtons: Qt.NoButton
        onWheel: wheel.accepted = true
    }

    BusyIndicator {
        objectName: "busyIndicator"
        anchors.centerIn: parent
        running: frame.busy
        visible: running
    }
}

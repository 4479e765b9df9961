import QtQuick 2.15
import Orvel 1.0
import "qrc:/Classic/Common/Controls"
import "qrc:/Classic/Common/Controls/Filters"
import ".." as History

// The page on which the user chooses what the history shows: the period in the header and four
// value filters below it. The columns work on copies of the frame's filter data, which take them
// over only on Apply; the period is written at once, and the limiter's apply() on Apply decides
// whether the journal is asked again. The page destroys itself when it closes.
Item {
    id: page
    objectName: "historyFilterPage"

    required property History.HistoryFiltersData filtersData
    required property HistoryGridPeriodLimiter limiter

    readonly property string intervalFrameUrl: "qrc:/Classic/Common/Bars/ModalBars/Centered/Requesting/DateTimeIntervalFrame.qml"
    // The open date-time interval frame, null while none is shown.
    property Item intervalFrame: null

    property alias locationView: locationView
    property alias entityNameView: entityNameView
    property alias engineryTypeView: engineryTypeView
    property alias duvovodazTypeView: duvovodazTypeView

    signal closed()

    anchors.fill: parent

    // A list read from QML or C++ as a fresh JavaScript array, so that no two owners share one.
    function copyOf(list) {
        var out = []
        if (list)
            for (var i = 0; i < list.length; ++i)
                out.push(list[i])
        return out
    }

    function validDate(d) {
        return d !== undefined && d !== null && d !== "" && !isNaN(new Date(d).getTime())
    }

    function boundText(d) {
        return validDate(d) ? Qt.formatDateTime(new Date(d), "dd.MM.yyyy hh:mm:ss") : "No date"
    }

    function periodText(range) {
        return boundText(range ? range.from : undefined) + " - " + boundText(range ? range.to : undefined)
    }

    // The text of a device or duvovodaz type: the project's custom type name when there is one,
    // else the pack's name of the type, else nothing.
    function typeText(names, value) {
        var custom = GridValuesResolver.customTypeToString(value)
        if (custom.length > 0)
            return custom
        var named = names ? names.get(value) : undefined
        return named === undefined ? "" : String(named)
    }

    function openInterval() {
        if (!filtersData.period.enabled || intervalFrame)
            return
        var component = Qt.createComponent(intervalFrameUrl)
        if (component.status !== Component.Ready) {
            console.warn("the interval frame does not load:", component.errorString())
            return
        }
        var range = filtersData.period.selectedRange
        var frame = component.createObject(intervalLayer, {
                                               objectName: "intervalFrame",
                                               customInterval: true,
                                               startDt: range ? range.from : undefined,
                                               endDt: range ? range.to : undefined,
                                               width: Qt.binding(function() { return Math.min(page.width, ui.size(28)) }),
                                               height: Qt.binding(function() { return Math.min(page.height, ui.size(16)) })
                                           })
        if (!frame) {
            console.warn("the interval frame cannot be made:", component.errorString())
            return
        }
        frame.anchors.centerIn = intervalLayer
        frame.apply.connect(function(data) { takeInterval(data) })
        frame.cancel.connect(closeInterval)
        intervalFrame = frame
    }

    // The picked bounds replace the period; a bound the picker left unset stays open.
    function takeInterval(data) {
        var current = filtersData.period.selectedRange
        var base = current && typeof current.createNew === "function" ? current : (limiter ? limiter.range : null)
        if (!base) {
            closeInterval()
            return
        }
        var from = validDate(data.startDt) ? new Date(data.startDt) : new Date(NaN)
        var to = validDate(data.endDt) ? new Date(data.endDt) : new Date(NaN)
        filtersData.period.selectedRange = base.createNew(from, to)
        closeInterval()
    }

    function closeInterval() {
        if (!intervalFrame)
            return
        var frame = intervalFrame
        intervalFrame = null
        frame.visible = false
        frame.destroy()
    }

    // A value the column no longer offers cannot stay chosen: Apply would hand the filter data a
    // choice the user can no longer see on the page, as the data's own lists do not drop it then.
    function keepAvailable(view) {
        var available = view.availableValues
        var kept = view.selectedValues.filter(function(value) { return available.indexOf(value) >= 0 })
        if (kept.length !== view.selectedValues.length)
            view.selectedValues = kept
    }

    // A filter data object switches itself off when it is left with an empty selection, so a
    // column checked with nothing chosen ends up off.
    function copyInto(data, view) {
        data.selectedValues = copyOf(view.selectedValues)
        data.enabled = view.enabled
    }

    function applyFilters() {
        // A frame whose grid is not there yet has no limiter; the value filters still apply.
        if (limiter)
            limiter.apply()
        // Locations first: the data's own provider narrows the other lists by them.
        copyInto(filtersData.locations, locationView)
        copyInto(filtersData.entityNames, entityNameView)
        copyInto(filtersData.engineryTypes, engineryTypeView)
        copyInto(filtersData.duvovodazTypes, duvovodazTypeView)
        close()
    }

    function close() {
        closeInterval()
        visible = false
        closed()
        destroy()
    }

    function startFrom(data, view) {
        view.selectedValues = copyOf(data.selectedValues)
        view.enabled = data.enabled
    }

    Component.onCompleted: {
        locationView.defaultValues = copyOf(filtersData.locations.selectedValues)
        startFrom(filtersData.locations, locationView)
        startFrom(filtersData.entityNames, entityNameView)
        startFrom(filtersData.engineryTypes, engineryTypeView)
        startFrom(filtersData.duvovodazTypes, duvovodazTypeView)
    }

    // The page's own offer of values, narrowed by the location column as it stands.
    HistoryFiltersValuesProvider {
        id: provider
        objectName: "provider"
        locationRestrictionEnabled: locationView.enabled
        selectedLocations: locationView.selectedValues
    }

    Rectangle {
        id: shade
        objectName: "shade"
        anchors.fill: parent
        color: "#40000000"

        // Nothing behind the page takes a press, a hover or a wheel turn while it is open.
        MouseArea {
            objectName: "inputTrap"
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
            preventStealing: true
            onWheel: wheel.accepted = true
        }
    }

    Rectangle {
        id: panel
        objectName: "panel"
        anchors.fill: parent
        anchors.margins: ui.c
        color: "#2c2e33"
        radius: ui.c / 2

        Rectangle {
            id: header
            objectName: "header"
            anchors.top: parent.top
            width: parent.width
            height: ui.size(3)
            color: "#42454c"
            radius: panel.radius

            // Square lower corners where the header meets the columns.
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: parent.radius
                color: parent.color
            }

            Text {
                id: title
                objectName: "title"
                anchors.left: parent.left
                anchors.leftMargin: ui.c
                anchors.verticalCenter: parent.verticalCenter
                text: Langpack.barHistoryFilter
                color: "white"
                font.bold: true
                font.pixelSize: ui.fsm
            }

            Rectangle {
                id: periodBox
                objectName: "periodBox"
                anchors.left: title.right
                anchors.leftMargin: ui.c
                anchors.verticalCenter: parent.verticalCenter
                width: periodCheck.width + periodText.implicitWidth + ui.c * 1.5
                height: ui.size(2)
                radius: ui.c / 4
                color: "#5c616b"

                MouseArea {
                    objectName: "periodArea"
                    anchors.fill: parent
                    onClicked: page.openInterval()
                }

                OrvelCheckBox {
                    id: periodCheck
                    objectName: "periodCheck"
                    anchors.left: parent.left
                    anchors.leftMargin: ui.c / 2
                    anchors.verticalCenter: parent.verticalCenter
                    width: ui.c
                    height: ui.c
                    padding: 0
                    checked: page.filtersData.period.enabled
                    onToggled: {
                        page.filtersData.period.enabled = checked
                        checked = Qt.binding(function() { return page.filtersData.period.enabled })
                    }
                }

                Text {
                    id: periodText
                    objectName: "periodText"
                    anchors.left: periodCheck.right
                    anchors.leftMargin: ui.c / 2
                    anchors.verticalCenter: parent.verticalCenter
                    text: page.periodText(page.filtersData.period.selectedRange)
                    color: "white"
                    font.pixelSize: ui.fsn
                }
            }
        }

        Row {
            id: columns
            objectName: "columns"
            anchors.top: header.bottom
            anchors.bottom: footer.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: ui.c
            spacing: ui.c

            readonly property real columnWidth: Math.max(0, (width - 3 * spacing) / 4)

            // Each column keeps its place when its view is hidden.
            Item {
                width: columns.columnWidth
                height: columns.height

                TreeFilterView {
                    id: locationView
                    objectName: "locationFilter"
                    anchors.fill: parent
                    title: Langpack.barHistoryTableLocation
                    // The ticks are the selection.
                    onDefaultValuesChanged: resetSelected()
                    onEnabledChanged: {
                        if (!enabled)
                            defaultValues = []
                    }
                }
            }

            Item {
                width: columns.columnWidth
                height: columns.height

                ListFilterView {
                    id: entityNameView
                    onAvailableValuesChanged: page.keepAvailable(entityNameView)
                    objectName: "entityNameFilter"
                    anchors.fill: parent
                    title: Langpack.barHistoryTableEquipment
                    availableValues: provider.entityNames
                    visible: availableValues.length > 0
                }
            }

            Item {
                width: columns.columnWidth
                height: columns.height

                ListFilterView {
                    id: engineryTypeView
                    onAvailableValuesChanged: page.keepAvailable(engineryTypeView)
                    objectName: "engineryTypeFilter"
                    anchors.fill: parent
                    title: Langpack.barHistoryTableEquipmentType
                    availableValues: provider.engineryTypes
                    textProvider: function(value) { return page.typeText(Langpack.engineries, value) }
                }
            }

            Item {
                width: columns.columnWidth
                height: columns.height

                ListFilterView {
                    id: duvovodazTypeView
                    onAvailableValuesChanged: page.keepAvailable(duvovodazTypeView)
                    objectName: "duvovodazTypeFilter"
                    anchors.fill: parent
                    title: Langpack.barHistoryTableDuvovodaz
                    availableValues: provider.duvovodazTypes
                    visible: availableValues.length > 0 && !GridValuesResolver.isDuvovodazColumnHidden
                    textProvider: function(value) { return page.typeText(Langpack.subgineries, value) }
                    colorProvider: function(value) { return Skin.getColorByDuvovodaz(value) }
                }
            }
        }

        Rectangle {
            id: footer
            objectName: "footer"
            anchors.bottom: parent.bottom
            width: parent.width
            height: ui.size(3)
            color: "#42454c"
            radius: panel.radius

            Rectangle {
                anchors.top: parent.top
                width: parent.width
                height: parent.radius
                color: parent.color
            }

            Row {
                anchors.right: parent.right
                anchors.rightMargin: ui.c
                anchors.verticalCenter: parent.verticalCenter
                spacing: ui.c

                Repeater {
                    model: [{name: "applyButton", key: "barHistoryTableApply", color: "#743ce5"},
                            {name: "cancelButton", key: "barHistoryTableCancel", color: "#5c616b"}]
                    delegate: Rectangle {
                        objectName: modelData.name
                        width: ui.size(5)
                        height: ui.size(2)
                        radius: ui.c / 4
                        color: modelData.color

                        Text {
                            objectName: "text"
                            anchors.centerIn: parent
                            text: Langpack[modelData.key]
                            color: "white"
                            font.pixelSize: ui.fsn
                        }

                        MouseArea {
                            anchors.fill: parent
                            onClicked: {
                                if (index === 0)
                                    page.applyFilters()
                                else
                                    page.close()
                            }
                        }
                    }
                }
            }
        }
    }

    // Holds the interval frame; while it is shown nothing else on the page takes input.
    MouseArea {
        id: intervalLayer
        objectName: "intervalLayer"
        anchors.fill: parent
        visible: page.intervalFrame !== null
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        preventStealing: true
        onWheel: wheel.accepted = true
    }
}

import QtQuick 2.15
import QtQuick.Controls 1.4 as QC1
import Orvel 1.0

// The alarms as a table over the page's proxy: the header picks the sort, each row takes the
// colours of its status, and a row whose device the user may not see stays hidden.
QC1.TableView {
    id: table
    objectName: "alarmsMapTable"

    property var grid: null
    readonly property alias proxy: sortFilter
    // Moves on every change of the proxy's rows, so that what a cell reads through the proxy's
    // invokables (status, entity) is read again.
    property int revision: 0

    readonly property real rowHeight: ui.c * 1.2 + ui.i * 3
    readonly property real fontSize: ui.fsn * 0.8

    // Parts of 21 of the width (whole pixels, as the columns keep them); the last column takes
    // the rest.
    readonly property var parts: [2, 2, 2, 2.5, 1.5, 2.5, 2, 2, 2.5]
    readonly property var titles: [Langpack.barAlarmsMapCellLocation, Langpack.barAlarmsMapCellEquipmentType,
                                   Langpack.barAlarmsMapCellEquipment, Langpack.barAlarmsMapCellEvent,
                                   Langpack.barAlarmsMapCellStatus, Langpack.barAlarmsMapCellDateTime,
                                   Langpack.barAlarmsMapCellSource, Langpack.barAlarmsMapCellConfirmation,
                                   Langpack.barAlarmsMapCellConfirmationDate, Langpack.barAlarmsMapCellUserName]
    // The two timestamp columns, whose cells must show a whole date.
    readonly property var dateColumns: [5, 8]
    // The columns' widths. A table wide enough keeps the parts. In a narrower one (1280 x 800
    // gives a date column 135 px of the 180 its text takes) a column whose part is below what it
    // needs, a date's whole text or its whole title, takes that, and the others share what is
    // left by their parts, again and again until each fits; where even that cannot fit, only the
    // dates keep their width.
    readonly property var widths: {
        var w = viewport.width
        var count = parts.length + 1
        var partOf = function(column) { return column < parts.length ? parts[column] : 21 - partsSum }
        var need = []
        for (var c = 0; c < count; ++c)
            need.push(Math.ceil(columnNeed(c)))
        var settle = function(columns) {
            var fixed = {}
            for (var round = 0; round < count; ++round) {
                var taken = 0
                var freeParts = 0
                for (var a = 0; a < count; ++a) {
                    if (fixed[a] !== undefined)
                        taken += fixed[a]
                    else
                        freeParts += partOf(a)
                }
                var grew = false
                for (var b = 0; b < count && freeParts > 0; ++b) {
                    if (fixed[b] === undefined && columns.indexOf(b) >= 0
                            && Math.floor(Math.max(0, w - taken) * partOf(b) / freeParts) < need[b]) {
                        fixed[b] = need[b]
                        grew = true
                    }
                }
                if (!grew)
                    return {fixed: fixed, taken: taken, freeParts: freeParts}
            }
            return null
        }
        var all = []
        for (var n = 0; n < count; ++n)
            all.push(n)
        var plan = settle(all)
        if (!plan || plan.taken > w)
            plan = settle(dateColumns)
        var out = []
        var used = 0
        for (var i = 0; i < parts.length; ++i) {
            var width = plan.fixed[i] !== undefined ? plan.fixed[i]
                                                    : Math.floor(Math.max(0, w - plan.taken) * parts[i] / plan.freeParts)
            out.push(width)
            used += width
        }
        out.push(Math.max(0, w - used))
        return out
    }
    readonly property real partsSum: parts.reduce(function(sum, part) { return sum + part }, 0)

    readonly property var backgrounds: ["#0DFF2A2A", "#00000000", "#08FFFFFF", "#14FF8446", "#14FFD28F", "#14BFFFA6"]
    readonly property var textColours: ["#FF8D8D", "#80FFFFFF", "#FFFFFF", "#FFAD84", "#FFE19F", "#BFFFA6"]

    function columnWidth(column) {
        return widths[column] !== undefined ? widths[column] : 0
    }

    // What a column needs to show its bold title whole in its margins, with the sort arrow's room
    // in the sorted column, and for a date column a timestamp's whole text (each digit the
    // widest) in the cell's margins.
    function columnNeed(column) {
        var arrow = column === sortIndicatorColumn ? ui.c / 2 : 0
        var header = headerMetrics.advanceWidth(titles[column]) + ui.i * 2 + arrow
        if (dateColumns.indexOf(column) < 0)
            return header + 1
        var widest = "0"
        for (var n = 1; n <= 9; ++n) {
            if (cellMetrics.advanceWidth(String(n)) > cellMetrics.advanceWidth(widest))
                widest = String(n)
        }
        var date = cellMetrics.advanceWidth("00.00.0000 00:00:00.000".replace(/0/g, widest)) + ui.i * 2
        return Math.max(date, header) + 1
    }

    function background(status) {
        return status >= 0 && status < backgrounds.length ? backgrounds[status] : "#00000000"
    }

    function textColour(status) {
        return status >= 0 && status < textColours.length ? textColours[status] : "#00000000"
    }

    function typeText(value) {
        if (value === undefined || value === null)
            return ""
        var custom = GridValuesResolver.customTypeToString(value)
        if (custom !== "")
            return custom
        return Langpack.engineries.get(value) || ""
    }

    function cellText(role, value) {
        if (value === undefined || value === null)
            return ""
        if (role === "ENGINERYTYPE")
            return typeText(value)
        if (role === "ALARMTIMESTAMP" || role === "ACCEPTTIMESTAMP")
            return isNaN(value) ? "" : value.toLocaleString(Qt.locale("ru_RU"), "dd.MM.yyyy hh:mm:ss.zzz")
        return String(value)
    }

    function rowShown(row) {
        var entity = sortFilter.entity(row)
        return entity !== null && entity.absAccessRights !== AccessRights.None
    }

    function sortChanged() {
        sortFilter.setSortRoleName(getColumn(sortIndicatorColumn).role)
        sortFilter.doSort(sortIndicatorColumn, sortIndicatorOrder)
    }

    model: sortFilter
    sortIndicatorVisible: true
    sortIndicatorColumn: 4
    sortIndicatorOrder: Qt.AscendingOrder
    onSortIndicatorColumnChanged: sortChanged()
    onSortIndicatorOrderChanged: sortChanged()
    backgroundVisible: false
    alternatingRowColors: false
    frameVisible: false
    selectionMode: QC1.SelectionMode.NoSelection
    horizontalScrollBarPolicy: Qt.ScrollBarAlwaysOff

    FontMetrics {
        id: cellMetrics
        font.pixelSize: table.fontSize
    }

    FontMetrics {
        id: headerMetrics
        font.pixelSize: table.fontSize
        font.bold: true
    }

    AlarmsMapGridSFModel {
        id: sortFilter
        sourceModel: table.grid
    }

    Connections {
        target: sortFilter
        function onDataChanged() { table.revision++ }
        function onLayoutChanged() { table.revision++ }
        function onModelReset() { table.revision++ }
        function onRowsInserted() { table.revision++ }
        function onRowsRemoved() { table.revision++ }
    }

    QC1.TableViewColumn { role: "LOCATION"; title: table.titles[0]; width: table.columnWidth(0) }
    QC1.TableViewColumn { role: "ENGINERYTYPE"; title: table.titles[1]; width: table.columnWidth(1) }
    QC1.TableViewColumn { role: "ENTITYNAME"; title: table.titles[2]; width: table.columnWidth(2) }
    QC1.TableViewColumn { role: "UNIT"; title: table.titles[3]; width: table.columnWidth(3) }
    QC1.TableViewColumn { role: "ALARMSTATUS"; title: table.titles[4]; width: table.columnWidth(4) }
    QC1.TableViewColumn { role: "ALARMTIMESTAMP"; title: table.titles[5]; width: table.columnWidth(5) }
    QC1.TableViewColumn { role: "ALARMDISPLAYNAME"; title: table.titles[6]; width: table.columnWidth(6) }
    QC1.TableViewColumn { role: "ACCEPTSTATUS"; title: table.titles[7]; width: table.columnWidth(7) }
    QC1.TableViewColumn { role: "ACCEPTTIMESTAMP"; title: table.titles[8]; width: table.columnWidth(8) }
    QC1.TableViewColumn { role: "ACCEPTDISPLAYNAME"; title: table.titles[9]; width: table.columnWidth(9) }

    headerDelegate: Rectangle {
        objectName: "headerCell" + styleData.column
        readonly property bool sorted: styleData.column === table.sortIndicatorColumn
        height: table.rowHeight
        color: "transparent"

        Text {
            objectName: "headerText"
            anchors.left: parent.left
            anchors.leftMargin: ui.i
            anchors.right: arrow.left
            anchors.verticalCenter: parent.verticalCenter
            text: styleData.value
            textFormat: Text.PlainText
            color: parent.sorted ? Skin.ch : "white"
            font.pixelSize: table.fontSize
            font.bold: true
            elide: Text.ElideRight
        }
        Image {
            id: arrow
            objectName: "sortArrow"
            anchors.right: parent.right
            anchors.rightMargin: ui.i
            anchors.verticalCenter: parent.verticalCenter
            visible: parent.sorted
            width: visible ? ui.c / 2 : 0
            height: ui.c / 2
            sourceSize: Qt.size(ui.c / 2, ui.c / 2)
            source: "image://orvel/Classic/Images/TriUp.svg?application.system1=" + Skin.ch
            rotation: table.sortIndicatorOrder === Qt.DescendingOrder ? 180 : 0
        }
    }

    rowDelegate: Item {
        readonly property bool shown: {
            table.revision
            return styleData.row !== undefined && styleData.row >= 0 && table.rowShown(styleData.row)
        }
        visible: shown
        height: shown ? table.rowHeight : 0

        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 1
            color: "#1AFFFFFF"
        }
    }

    itemDelegate: Rectangle {
        id: cell
        objectName: "cell" + styleData.column
        readonly property int row: styleData.row !== undefined ? styleData.row : -1
        readonly property int status: {
            table.revision
            return styleData.row !== undefined && styleData.row >= 0 ? sortFilter.status(styleData.row) : -1
        }
        readonly property var entity: {
            table.revision
            return styleData.row !== undefined && styleData.row >= 0 ? sortFilter.entity(styleData.row) : null
        }
        readonly property bool shown: entity !== null && entity.absAccessRights !== AccessRights.None
        visible: shown
        color: table.background(status)

        Text {
            objectName: "cellText"
            anchors.left: parent.left
            anchors.leftMargin: ui.i
            anchors.right: acceptButton.visible ? acceptButton.left : parent.right
            anchors.rightMargin: ui.i
            anchors.verticalCenter: parent.verticalCenter
            text: table.cellText(styleData.role, styleData.value)
            textFormat: Text.PlainText
            color: table.textColour(cell.status)
            font.pixelSize: table.fontSize
            elide: Text.ElideRight
        }

        // Only an alarm that waits for the operator can be accepted, and only by an editor.
        Rectangle {
            id: acceptButton
            objectName: "acceptButton"
            anchors.right: parent.right
            anchors.rightMargin: ui.i
            anchors.verticalCenter: parent.verticalCenter
            width: ui.c * 0.75
            height: width
            radius: ui.i / 2
            visible: styleData.role === "ACCEPTSTATUS"
                     && (cell.status === AlarmsMapStatus.Alarmed || cell.status === AlarmsMapStatus.Unaccepted)
            enabled: cell.entity !== null && cell.entity.absAccessRights === AccessRights.Editor
            opacity: enabled ? 1 : 0.3
            color: acceptArea.pressed ? "#42454c" : "transparent"
            border.color: table.textColour(cell.status)
            border.width: 1

            Image {
                anchors.fill: parent
                anchors.margins: ui.i / 2
                sourceSize: Qt.size(width, height)
                source: "image://orvel/Classic/Images/CheckboxOn.svg?application.common=" + table.textColour(cell.status)
            }
            MouseArea {
                id: acceptArea
                objectName: "acceptArea"
                anchors.fill: parent
                onClicked: sortFilter.accept(styleData.row)
            }
        }
    }
}

import QtQuick 2.15
import QtQuick.Controls 2.15
import Orvel 1.0
import ".."

// The event log as a table over the frame's proxy: a header that chooses the sort, one line per
// row of the proxy. Rows keep their places while the user reads further down; only at the top do
// new rows sort in as they arrive.
Item {
    id: table

    property var grid: null
    readonly property alias filtersData: data
    readonly property alias proxy: sortFilter
    readonly property alias list: rows

    property int sortColumn: 2
    property int sortOrder: Qt.DescendingOrder

    property bool duvovodazHidden: GridValuesResolver.isDuvovodazColumnHidden
    readonly property real totalParts: duvovodazHidden ? 17 : 19
    readonly property var columns: [
        { role: "ID", title: "\u2116", parts: 1 },
        { role: "EVENTTYPE", title: Langpack.barHistoryTableType, parts: 1 },
        { role: "TIMESTAMP", title: Langpack.barHistoryTableDate, parts: 2.5 },
        { role: "UNIT", title: Langpack.barHistoryTableEvent, parts: 2.5 },
        { role: "VALUE", title: Langpack.barHistoryTablePVal, parts: 2 },
        { role: "LOCATION", title: Langpack.barHistoryTableLocation, parts: 2 },
        { role: "ENTITYNAME", title: Langpack.barHistoryTableEquipment, parts: 2 },
        { role: "DUVOVODAZTYPE", title: Langpack.barHistoryTableDuvovodazType, parts: 2 },
        { role: "DISPLAYNAME", title: Langpack.barHistoryTableUserName, parts: 0 }
    ]

    function columnVisible(column) {
        return column !== 7 || !duvovodazHidden
    }

    // The last column takes whatever the others leave.
    function columnWidth(column) {
        if (!columnVisible(column))
            return 0
        if (column < columns.length - 1)
            return width * columns[column].parts / totalParts
        var used = 0
        for (var i = 0; i < columns.length - 1; ++i)
            used += columnWidth(i)
        return Math.max(0, width - used)
    }

    function typeText(value) {
        var custom = GridValuesResolver.customTypeToString(value)
        if (custom !== "")
            return custom
        return Langpack.subgineries.get(value) || ""
    }

    function cellText(role, value) {
        if (value === undefined || value === null)
            return ""
        if (role === "EVENTTYPE")
            return GridValuesResolver.eventTypeToString(value)
        if (role === "TIMESTAMP")
            return value.toLocaleString(Qt.locale("ru_RU"), "dd.MM.yyyy hh:mm:ss.zzz")
        if (role === "DUVOVODAZTYPE")
            return typeText(value)
        return String(value)
    }

    function sortBy(column, order) {
        if (column === sortColumn && order === sortOrder)
            return
        sortColumn = column
        sortOrder = order
        sortFilter.setSortRoleName(columns[column].role)
        sortFilter.doSort(column, order)
    }

    function headerClicked(column) {
        if (column === sortColumn)
            sortBy(column, sortOrder === Qt.AscendingOrder ? Qt.DescendingOrder : Qt.AscendingOrder)
        else
            sortBy(column, Qt.AscendingOrder)
    }

    HistoryFiltersData {
        id: data
    }

    HistoryGridSFModel {
        id: sortFilter
        sourceModel: table.grid
        dynamicSortFilter: false
        filterLocations: data.locations.selectedValues
        filterEntityNames: data.entityNames.selectedValues
        filterEngineryTypes: data.engineryTypes.selectedValues
        filterDuvovodazTypes: data.duvovodazTypes.selectedValues
    }

    Row {
        id: header
        objectName: "header"
        width: parent.width
        height: ui.c * 1.5

        Repeater {
            model: table.columns.length
            delegate: Rectangle {
                objectName: "headerCell" + index
                readonly property bool sorted: index === table.sortColumn
                visible: table.columnVisible(index)
                width: table.columnWidth(index)
                height: header.height
                color: "#2c2e33"
                border.color: "#202020"

                Text {
                    id: headerText
                    objectName: "headerText"
                    anchors.left: parent.left
                    anchors.leftMargin: ui.i
                    anchors.right: arrow.left
                    anchors.verticalCenter: parent.verticalCenter
                    text: table.columns[index].title
                    textFormat: Text.PlainText
                    color: parent.sorted ? Skin.ch : "white"
                    font.pixelSize: ui.fss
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
                    source: "image://orvel/Classic/Images/HistoryBar/arrow_down.svg?application.system1=" + Skin.ch
                    rotation: table.sortOrder === Qt.AscendingOrder ? 180 : 0
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: table.headerClicked(index)
                }
            }
        }
    }

    ListView {
        id: rows
        objectName: "rows"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: sortFilter

        // Reading further down must not move the rows in view.
        onContentYChanged: sortFilter.dynamicSortFilter = contentY <= 0
        Component.onCompleted: sortFilter.dynamicSortFilter = contentY <= 0

        delegate: Row {
            id: line
            objectName: "row" + index
            readonly property var values: model
            readonly property int rowIndex: index
            width: rows.width
            height: ui.c

            Repeater {
                model: table.columns.length
                delegate: Rectangle {
                    objectName: "cell" + index
                    readonly property string text: cellLabel.text
                    visible: table.columnVisible(index)
                    width: table.columnWidth(index)
                    height: line.height
                    color: line.rowIndex % 2 === 0 ? "#202020" : "#26282c"

                    Text {
                        id: cellLabel
                        anchors.fill: parent
                        anchors.leftMargin: ui.i
                        anchors.rightMargin: ui.i
                        verticalAlignment: Text.AlignVCenter
                        text: table.cellText(table.columns[index].role, line.values[table.columns[index].role])
                        textFormat: Text.PlainText
                        color: "white"
                        font.pixelSize: ui.fss
                        elide: Text.ElideRight
                    }
                }
            }
        }

        ScrollBar.vertical: ScrollBar {
            policy: rows.contentHeight > rows.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        }
    }
}

import QtQuick 2.15
import QtTest 1.15
import Orvel 1.0

// The alarms map page opened once over the test's map: its check boxes, columns, header, cell
// texts and colours, hidden rows, accept buttons, a row's change, and the map going while the
// page is open.
Item {
    id: root
    width: 1280
    height: 800

    TestCase {
        id: test
        name: "AlarmsMapPage"
        when: windowShown

        property var bar: null
        readonly property var table: bar ? bar.table : null
        readonly property var proxy: table ? table.proxy : null

        SignalSpy { id: opened; signalName: "opened" }
        SignalSpy { id: closed; signalName: "closed" }

        function collect(item, name, out) {
            if (!item)
                return out
            if (item.objectName === name)
                out.push(item)
            for (var i = 0; i < item.children.length; ++i)
                collect(item.children[i], name, out)
            return out
        }

        function unitOf(row) {
            return proxy.data(proxy.index(row, 0), 260)
        }

        // The cell of a column on the row of that event.
        function cell(unit, column) {
            var cells = collect(table, "cell" + column, [])
            for (var i = 0; i < cells.length; ++i) {
                if (cells[i].row >= 0 && cells[i].row < proxy.rowCount() && unitOf(cells[i].row) === unit)
                    return cells[i]
            }
            return null
        }

        function cellText(unit, column) {
            var c = cell(unit, column)
            verify(c !== null, unit + " has no cell " + column)
            return collect(c, "cellText", [])[0]
        }

        function units() {
            var out = []
            for (var r = 0; r < proxy.rowCount(); ++r)
                out.push(unitOf(r))
            return out
        }

        function showAll() {
            proxy.filterStatuses = [0, 1, 2, 3, 4, 5]
            tryVerify(function() { return proxy.rowCount() === 8 })
        }

        // Every case starts as the page opens: Alarmed and Accepted, by status ascending.
        function init() {
            proxy.filterStatuses = [0, 3]
            table.sortIndicatorColumn = 4
            table.sortIndicatorOrder = Qt.AscendingOrder
            compare(units(), ["Smoke", "Secret", "Gas"])
        }

        function initTestCase() {
            dynBarsContainer.parent = root
            dynBarsContainer.width = root.width
            dynBarsContainer.height = root.height
            alarmsRig.setDemoMode(true)
            var component = Qt.createComponent("qrc:/Classic/Common/AlarmsMap/AlarmsMapTopBar.qml")
            compare(component.status, Component.Ready, component.errorString())
            bar = component.createObject(null)
            verify(bar)
            opened.target = bar
            closed.target = bar
            bar.open()
            opened.wait(30000)
            // Demo mode would raise and clear alarms under the operator's eyes.
            verify(!alarmsRig.demoMode())
            verify(bar.map.grid)
            compare(proxy.sourceModel, bar.map.grid)
            compare(bar.map.grid.rowCount(), 8)
            compare(bar.caption.text, Langpack.barAlarmsMapCaption)
            // What the page shows when it opens.
            compare(proxy.sortRole, 261)
            compare(table.sortIndicatorColumn, 4)
            compare(units(), ["Smoke", "Secret", "Gas"])
        }

        function test_boxes() {
            // Alarmed and Accepted at the start, Alarmed sorted first, then by location.
            var shown = [0, 3]
            for (var s = 0; s <= 5; ++s) {
                var box = collect(bar, "statusBox" + s, [])[0]
                verify(box, "box " + s)
                compare(box.checked, shown.indexOf(s) >= 0, "box " + s)
            }
            var normal = collect(bar, "statusBox5", [])[0]
            mouseClick(normal)
            verify(proxy.filterStatuses.includes(5))
            tryCompare(normal, "checked", true)
            compare(units(), ["Smoke", "Secret", "Gas", "Heat", "Desk"])
            mouseClick(normal)
            tryCompare(normal, "checked", false)
            compare(units(), ["Smoke", "Secret", "Gas"])
            // Everything unchecked hides everything.
            mouseClick(collect(bar, "statusBox0", [])[0])
            mouseClick(collect(bar, "statusBox3", [])[0])
            compare(proxy.rowCount(), 0)
            proxy.filterStatuses = [0, 3]
            tryCompare(collect(bar, "statusBox0", [])[0], "checked", true)
        }

        function test_columns() {
            compare(table.columnCount, 10)
            var roles = ["LOCATION", "ENGINERYTYPE", "ENTITYNAME", "UNIT", "ALARMSTATUS", "ALARMTIMESTAMP",
                         "ALARMDISPLAYNAME", "ACCEPTSTATUS", "ACCEPTTIMESTAMP", "ACCEPTDISPLAYNAME"]
            for (var r = 0; r < 10; ++r)
                compare(table.getColumn(r).role, roles[r])
            compare(table.getColumn(0).title, Langpack.barAlarmsMapCellLocation)
            compare(table.getColumn(9).title, Langpack.barAlarmsMapCellUserName)

            // A page wide enough for every date and title keeps the parts of 21, the last column
            // taking the rest.
            var parts = [2, 2, 2, 2.5, 1.5, 2.5, 2, 2, 2.5]
            dynBarsContainer.width = 2400
            tryVerify(function() { return table.viewport.width > 2000 })
            var width = table.viewport.width
            var used = 0
            for (var i = 0; i < 10; ++i) {
                var column = table.getColumn(i)
                if (i < 9) {
                    fuzzyCompare(column.width, width * parts[i] / 21, 1)
                    used += column.width
                } else {
                    fuzzyCompare(column.width, width - used, 1)
                }
            }

            // At 1280 x 800 the dates' parts would cut them: both dates are whole, and the columns
            // still fill the table. (Whether every title fits beside them depends on the font: this
            // page has not the program's, which the composed run checks.)
            dynBarsContainer.width = root.width
            tryVerify(function() { return table.viewport.width < 1280 })
            showAll()
            var sum = 0
            for (var k = 0; k < 10; ++k)
                sum += table.getColumn(k).width
            fuzzyCompare(sum, table.viewport.width, 1)
            verify(table.getColumn(5).width > table.viewport.width * 2.5 / 21)
            var dates = 0
            for (var d = 0; d < 10; ++d) {
                var cells = collect(table, "cell" + d, [])
                for (var c = 0; c < cells.length; ++c) {
                    var text = collect(cells[c], "cellText", [])[0]
                    if ((d === 5 || d === 8) && cells[c].visible && text.text !== "") {
                        verify(!text.truncated, text.text)
                        ++dates
                    }
                }
            }
            verify(dates >= 2)
        }

        function test_header() {
            function headerText(column) { return collect(collect(table, "headerCell" + column, [])[0], "headerText", [])[0] }
            function arrow(column) { return collect(collect(table, "headerCell" + column, [])[0], "sortArrow", [])[0] }
            compare(table.sortIndicatorColumn, 4)
            compare(proxy.sortRole, 261)
            verify(Qt.colorEqual(headerText(4).color, Skin.ch))
            verify(Qt.colorEqual(headerText(0).color, "white"))
            verify(arrow(4).visible)
            verify(!arrow(0).visible)
            verify(arrow(4).source.toString().indexOf("Classic/Images/TriUp.svg") >= 0)
            compare(arrow(4).rotation, 0)

            table.sortIndicatorOrder = Qt.DescendingOrder
            compare(arrow(4).rotation, 180)
            compare(units(), ["Gas", "Secret", "Smoke"])

            // A click on another header sorts by its role.
            mouseClick(collect(table, "headerCell2", [])[0])
            compare(table.sortIndicatorColumn, 2)
            compare(proxy.sortRole, 259)
            tryVerify(function() { return Qt.colorEqual(headerText(2).color, Skin.ch) })
            verify(Qt.colorEqual(headerText(4).color, "white"))

            table.sortIndicatorColumn = 4
            table.sortIndicatorOrder = Qt.AscendingOrder
            compare(proxy.sortRole, 261)
            compare(units(), ["Smoke", "Secret", "Gas"])
        }

        function test_texts() {
            showAll()
            compare(cellText("Smoke", 1).text, Langpack.engineries.get(68))
            verify(cellText("Smoke", 1).text !== "")
            // A custom type's name comes first; no custom type and no enginery type: nothing.
            compare(cellText("Desk", 1).text, "Desks")
            compare(cellText("Heat", 1).text, "")
            compare(cellText("Smoke", 5).text, "01.03.2024 10:05:07.250")
            compare(cellText("Gas", 8).text, "02.03.2024 23:59:01.009")
            compare(cellText("Smoke", 8).text, "")
            // Names from a device are shown as they are, never as markup.
            compare(cellText("Smoke", 6).text, "Panel <b>2</b>")
            compare(cellText("Smoke", 6).textFormat, Text.PlainText)
            compare(cellText("Gas", 9).text, "Operator")
            compare(cellText("Gas", 4).text, Langpack.enumAlertStatusAlarmed)
            compare(cellText("Gas", 7).text, Langpack.acceptStatusAccepted)
            compare(cellText("Water", 4).text, Langpack.enumAlertStatusNormal)
            compare(cellText("Water", 7).text, Langpack.acceptStatusMissed + ": 3")
            compare(cellText("Dust", 4).text, Langpack.generalValueStatusInvalid)
            compare(cellText("Fog", 4).text, Langpack.generalValueStatusEmpty)
            compare(cellText("Fog", 7).text, "")
            verify(Math.abs(cellText("Fog", 4).font.pixelSize - ui.fsn * 0.8) < 0.5)
        }

        function test_colours_data() {
            // The cell colour over the page's panel ("#202020"), and the text colour.
            return [
                { tag: "Alarmed", unit: "Smoke", cell: "#0DFF2A2A", text: "#FF8D8D" },
                { tag: "Invalid", unit: "Dust", cell: "#00000000", text: "#80FFFFFF" },
                { tag: "Empty", unit: "Fog", cell: "#08FFFFFF", text: "#FFFFFF" },
                { tag: "Accepted", unit: "Gas", cell: "#14FF8446", text: "#FFAD84" },
                { tag: "Unaccepted", unit: "Water", cell: "#14FFD28F", text: "#FFE19F" },
                { tag: "Normal", unit: "Heat", cell: "#14BFFFA6", text: "#BFFFA6" }
            ]
        }

        function test_colours(data) {
            showAll()
            var c = cell(data.unit, 2)
            verify(c && c.visible)
            verify(Qt.colorEqual(c.color, data.cell))
            verify(Qt.colorEqual(collect(c, "cellText", [])[0].color, data.text))
            fuzzyCompare(c.height, ui.c * 1.2 + ui.i * 3, 1)
            waitForRendering(bar)
            var shot = grabImage(root)
            var at = c.mapToItem(root, c.width - 3, Math.floor(c.height / 2))
            var pixel = shot.pixel(Math.round(at.x), Math.round(at.y))
            // "#AARRGGBB" over the panel.
            function part(at) { return parseInt(data.cell.substr(at, 2), 16) / 255 }
            var fg = { a: part(1), r: part(3), g: part(5), b: part(7) }
            var panel = 0x20 / 255
            function blend(f) { return fg.a * f + (1 - fg.a) * panel }
            verify(Math.abs(pixel.r - blend(fg.r)) < 3 / 255, "red " + pixel.r * 255 + " " + blend(fg.r) * 255)
            verify(Math.abs(pixel.g - blend(fg.g)) < 3 / 255, "green " + pixel.g * 255 + " " + blend(fg.g) * 255)
            verify(Math.abs(pixel.b - blend(fg.b)) < 3 / 255, "blue " + pixel.b * 255 + " " + blend(fg.b) * 255)
        }

        function test_hiddenRows() {
            showAll()
            // The device of "Secret" gives the user no rights.
            var secret = cell("Secret", 0)
            verify(secret)
            verify(!secret.visible)
            compare(secret.parent.height, 0)
            verify(cell("Smoke", 0).visible)
            alarmsRig.setRights(2, 3)
            tryVerify(function() { return cell("Secret", 0).visible })
            verify(cell("Secret", 0).height > 0)
            alarmsRig.setRights(2, 0)
            tryVerify(function() { return !cell("Secret", 0).visible })
        }

        function test_accept() {
            showAll()
            function button(unit) { return collect(cell(unit, 7), "acceptButton", [])[0] }
            verify(button("Smoke").visible)
            verify(button("Smoke").enabled)
            verify(button("Water").visible)
            verify(!button("Water").enabled)   // a reviewer's device
            for (var unit of ["Gas", "Heat", "Dust", "Fog"])
                verify(!button(unit).visible, unit)
            // Only the accept column carries it.
            verify(!collect(cell("Smoke", 6), "acceptButton", [])[0].visible)
            compare(alarmsRig.sent(), [])
            mouseClick(button("Water"))
            compare(alarmsRig.sent(), [])
            mouseClick(button("Smoke"))
            compare(alarmsRig.sent(), [alarmsRig.deviceId(0) + ":Smoke"])
        }

        function test_rowChange() {
            proxy.filterStatuses = [0, 3]
            compare(units(), ["Smoke", "Secret", "Gas"])
            // The device reports the Normal alarm raised: the row comes in among the alarmed ones,
            // in its colours, with its accept button.
            verify(alarmsRig.setStatus("Heat", 0))
            compare(units(), ["Smoke", "Heat", "Secret", "Gas"])
            tryVerify(function() { var c = cell("Heat", 2); return c !== null && Qt.colorEqual(c.color, "#0DFF2A2A") })
            tryVerify(function() {
                var c = cell("Heat", 7)
                return c !== null && collect(c, "acceptButton", [])[0].visible
            })
            verify(alarmsRig.setStatus("Heat", 5))
            compare(units(), ["Smoke", "Secret", "Gas"])
        }

        // Last: a project loaded with the page open takes the map away.
        function test_z_mapGoes() {
            showAll()
            var shot = grabImage(root)
            var file = alarmsRig.picture("all")
            if (file)
                shot.save(file)
            alarmsRig.replaceMap()
            compare(proxy.rowCount(), 0)
            compare(bar.map.grid.rowCount(), 0)
            tryCompare(table, "rowCount", 0)
            waitForRendering(bar)
            bar.close()
            closed.wait(30000)
            verify(alarmsRig.demoMode())
        }
    }
}

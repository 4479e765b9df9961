import QtQuick 2.15
import QtTest 1.15
import Orvel 1.0
import "qrc:/Classic/Common/Charts"

// The overlays as their hosts lay them out: the bubbles of several graphs over a chart with the
// time strip under it, and the cursor of one source over another; stand-in charts drive most
// cases, a real chart with two sources the last.
Item {
    id: root
    width: 1900
    height: 1050

    // A 1920 x 1080 window's grid: a cell of 54 pixels, gaps of 6.
    readonly property real c: ui.c

    StandInChart { id: multiChart }
    StandInGraph { id: graphA; name: "CO2"; type: "Sensor" }
    StandInGraph { id: graphB; name: ""; type: "Relay"; borderColor: "#E56593" }

    Item {
        id: multiArea
        x: 100
        y: 100
        width: 800
        height: 400
        VeskChartMultiSelector {
            id: multi
            anchors.fill: parent
            chart: multiChart
            xAxisSelector: strip
        }
    }

    XAxisSelector {
        id: strip
        x: 100
        y: 520
        width: 800
        chart: multiChart
    }

    StandInChart { id: oneChart }

    Item {
        id: oneArea
        x: 1000
        y: 100
        width: 800
        height: 400
        VeskChartSelector {
            id: one
            anchors.fill: parent
            chart: oneChart
        }
    }

    Item {
        id: realArea
        x: 100
        y: 650
        width: 800
        height: 300
        VeskChartV {
            id: realChart
            anchors.fill: parent
        }
        VeskChartMultiSelector {
            id: realMulti
            anchors.fill: parent
            chart: realChart
        }
    }

    XAxisSelector {
        id: realStrip
        x: 100
        y: 960
        width: 800
        chart: realChart
    }

    // The cases' common helpers.
    component OverlayCase: TestCase {
        when: windowShown

        function infoAt(selector, index) {
            return findChild(selector, "graphInfo_" + index)
        }

        // Presses at a point of an item, moves the pointer by dx and releases.
        function dragBy(item, px, py, dx) {
            mousePress(item, px, py, Qt.LeftButton)
            mouseMove(item, px + dx / 2, py, -1, Qt.LeftButton)
            mouseMove(item, px + dx, py, -1, Qt.LeftButton)
            mouseRelease(item, px + dx, py, Qt.LeftButton)
        }
    }

    OverlayCase {
        name: "MultiSelector"

        function init() {
            multiChart.selectCalls = []
            multiChart.interval = VeskCharts.Hour
            graphA.selection = { x: 0.5, y: 100, val: 0, dt: new Date(NaN), valid: true }
            graphB.selection = { x: 0.5, y: 250, val: 0, dt: new Date(NaN), valid: true }
            graphA.dataType = ChartDSrcReader.DOUBLE
            graphA.dataPrec = 0
            graphA.dataUnits = ""
            multiChart.graphs = [graphA, graphB]
        }

        function test_sides_data() {
            return [
                { tag: "right half: left of the dot", x: 0.75, left: true },
                { tag: "just past the middle: left", x: 0.51, left: true },
                { tag: "the middle: right", x: 0.5, left: false },
                { tag: "left half: right of the dot", x: 0.25, left: false },
            ]
        }

        function test_sides(data) {
            graphA.selection = { x: data.x, y: 100, val: 1, dt: new Date(NaN), valid: true }
            graphB.selection = { x: data.x, y: 250, val: 2, dt: new Date(NaN), valid: true }
            multiChart.setCursor(data.x, 0, 0, true)
            for (var i = 0; i < 2; ++i) {
                var info = infoAt(multi, i)
                verify(info, "bubble " + i)
                verify(info.visible)
                // Centred on the graph's value.
                fuzzyCompare(info.x + info.width / 2, data.x * multi.width, 0.001)
                fuzzyCompare(info.y + info.height / 2, i === 0 ? 100 : 250, 0.001)
                compare(info.orientation, data.left ? ChartSelectionInfo.LeftAtPoint : ChartSelectionInfo.RightAtPoint)
                var b = info.bubble.mapToItem(multi, 0, 0)
                if (data.left)
                    verify(b.x + info.bubble.width <= info.x + 0.001, "bubble ends at " + (b.x + info.bubble.width))
                else
                    verify(b.x >= info.x + info.width - 0.001, "bubble starts at " + b.x)
            }
            verify(Qt.colorEqual(infoAt(multi, 0).graphColor, "#6E65E5"))
            verify(Qt.colorEqual(infoAt(multi, 1).graphColor, "#E56593"))
        }

        // Seen as pixels: the bubble's body, its halo in the graph's colour, the dashed line.
        function test_drawn() {
            graphA.selection = { x: 0.25, y: 100, val: 1, dt: new Date(NaN), valid: true }
            graphB.selection = { x: 0.25, y: 250, val: 2, dt: new Date(NaN), valid: true }
            multiChart.setCursor(0.25, 0, 0, true)
            waitForRendering(multi)
            var image = grabImage(root)
            for (var i = 0; i < 2; ++i) {
                var info = infoAt(multi, i)
                var b = info.bubble.mapToItem(root, 0, 0)
                // Inside the body, left of the texts.
                var body = image.pixel(Math.round(b.x + info.coneWidth + ui.i / 2), Math.round(b.y + info.bubble.height / 2))
                verify(Qt.colorEqual(body, "#404040"), "body " + i + ": " + body)
                // Just above the body: the halo, over the white window.
                var halo = image.pixel(Math.round(b.x + info.bubble.width / 2), Math.round(b.y - 2))
                if (i === 0)
                    verify(halo.b - halo.r > 0.05 && halo.r < 0.95, "halo 0: " + halo)
                else
                    verify(halo.r - halo.b > 0.02 && halo.g < 0.95, "halo 1: " + halo)
            }
            // Two pixels of line in every eight, below the bubbles.
            var lineX = Math.round(multi.mapToItem(root, 200, 0).x)
            var drawn = 0
            for (var y = 320; y < 384; ++y) {
                var p = image.pixel(lineX, Math.round(multi.mapToItem(root, 0, y).y))
                if (p.r < 0.9)
                    ++drawn
            }
            verify(drawn >= 12 && drawn <= 20, "line pixels: " + drawn)
        }

        function test_hiddenWithoutValue() {
            graphB.selection = { x: 0.3, y: 250, val: 2, dt: new Date(NaN), valid: false }
            verify(infoAt(multi, 0).visible)
            verify(!infoAt(multi, 1).visible)
        }

        function test_values_data() {
            return [
                { tag: "BOOL above 0", type: ChartDSrcReader.BOOL, prec: 2, units: " x", val: 0.5, text: "Вкл" },
                { tag: "BOOL 0", type: ChartDSrcReader.BOOL, prec: 2, units: " x", val: 0, text: "Выкл" },
                { tag: "BOOL below 0", type: ChartDSrcReader.BOOL, prec: 0, units: "", val: -1, text: "Выкл" },
                { tag: "DOUBLE, two decimals, units", type: ChartDSrcReader.DOUBLE, prec: 2, units: " ppm", val: 1234.5,
                  text: "1,234.50 ppm" },
                { tag: "PERCENT rounded", type: ChartDSrcReader.PERCENT, prec: 0, units: "%", val: 45.6, text: "46%" },
                { tag: "DOUBLE negative, one decimal", type: ChartDSrcReader.DOUBLE, prec: 1, units: "°C", val: -3.04,
                  text: "-3.0°C" },
            ]
        }

        function test_values(data) {
            graphA.dataType = data.type
            graphA.dataPrec = data.prec
            graphA.dataUnits = data.units
            graphA.selection = { x: 0.4, y: 100, val: data.val, dt: new Date(NaN), valid: true }
            var info = infoAt(multi, 0)
            compare(info.value, data.text)
            compare(findChild(info, "valueText").text, data.text)
        }

        function test_captions() {
            compare(infoAt(multi, 0).caption, "CO2")
            // No name: the type.
            compare(infoAt(multi, 1).caption, "Relay")
            compare(findChild(infoAt(multi, 1), "captionText").text, "Relay")
            // At least two cells wide.
            verify(findChild(infoAt(multi, 1), "captionText").width >= 2 * ui.c)
        }

        function test_datePill_data() {
            var wide = "10 March 2024 13:05"
            return [
                { tag: "Hour", interval: VeskCharts.Hour, text: "13:05" },
                { tag: "Day", interval: VeskCharts.Day, text: "13:05" },
                { tag: "Week", interval: VeskCharts.Week, text: wide },
                { tag: "Month", interval: VeskCharts.Month, text: wide },
                { tag: "Year", interval: VeskCharts.Year, text: wide },
                { tag: "Custom", interval: VeskCharts.Custom, text: wide },
                { tag: "Undefined", interval: VeskCharts.Undefined, text: "undefined" },
                { tag: "no such interval", interval: 7, text: "undefined" },
            ]
        }

        function test_datePill(data) {
            multiChart.setCursor(0.3, 0, 0, true, new Date(2024, 2, 10, 13, 5, 42))
            multiChart.interval = data.interval
            var pill = findChild(multi, "datePill")
            compare(findChild(pill, "dateText").text, data.text)
            // Above the chart at the cursor.
            fuzzyCompare(pill.x + pill.width / 2, 0.3 * multi.width, 0.001)
            verify(pill.y + pill.height <= 0)
        }

        function test_cursorLine() {
            multiChart.setCursor(0.625, 0, 0, true)
            var line = findChild(multi, "cursorLine")
            compare(line.x, 500)
            compare(line.y, -ui.c * 3 / 4)
            compare(line.height, multi.height + ui.c * 3 / 4)
        }

        function test_stripHandle() {
            multiChart.setCursor(0.25, 0, 0, true)
            var handle = findChild(strip, "handle")
            compare(strip.height, ui.c * 3 / 4)
            tryCompare(findChild(strip, "periodIcon"), "status", Image.Ready)
            fuzzyCompare(handle.x + handle.width / 2, 200, 0.001)
            // Gripped off its centre, the handle keeps that offset: 200 pixels of 800 further on.
            dragBy(strip, 205, strip.height / 2, 200)
            verify(multiChart.selectCalls.length >= 1)
            fuzzyCompare(multiChart.selectCalls[multiChart.selectCalls.length - 1], 0.5, 1e-9)
            // Only horizontal moves count.
            var calls = multiChart.selectCalls.length
            mousePress(strip, 405, strip.height / 2, Qt.LeftButton)
            mouseMove(strip, 405, strip.height / 2 + 3, -1, Qt.LeftButton)
            mouseRelease(strip, 405, strip.height / 2 + 3, Qt.LeftButton)
            compare(multiChart.selectCalls.length, calls)
            // The handle followed the chart.
            fuzzyCompare(handle.x + handle.width / 2, 400, 0.001)
        }

        function test_bubbleDrag() {
            graphA.selection = { x: 0.25, y: 100, val: 1, dt: new Date(NaN), valid: true }
            graphB.selection = { x: 0.25, y: 250, val: 1, dt: new Date(NaN), valid: true }
            multiChart.setCursor(0.25, 0, 0, true)
            var bubble = infoAt(multi, 1).bubble
            var p = bubble.mapToItem(multi, bubble.width / 2, bubble.height / 2)
            var px = Math.round(p.x)
            var py = Math.round(p.y)
            dragBy(multi, px, py, -100)
            // Relative to the selector's width: the cursor 100 pixels of 800 to the left.
            fuzzyCompare(multiChart.selectCalls[multiChart.selectCalls.length - 1], 0.125, 1e-9)
        }
    }

    OverlayCase {
        name: "SingleSelector"

        function init() {
            oneChart.selectCalls = []
        }

        function test_boxSides_data() {
            return [
                { tag: "room right and above", x: 0.25, y: 300, left: false, below: false, square: "rbl" },
                { tag: "at the right edge", x: 0.99, y: 300, left: true, below: false, square: "rbr" },
                { tag: "at the top", x: 0.25, y: 10, left: false, below: true, square: "rtl" },
                { tag: "in the top right corner", x: 0.99, y: 10, left: true, below: true, square: "rtr" },
            ]
        }

        function test_boxSides(data) {
            oneChart.setCursor(data.x, data.y, 45.66, true)
            var box = findChild(one, "infoBox")
            var cx = data.x * one.width
            if (data.left)
                fuzzyCompare(box.x + box.width, cx, 0.001)
            else
                fuzzyCompare(box.x, cx, 0.001)
            if (data.below)
                fuzzyCompare(box.y, data.y, 0.001)
            else
                fuzzyCompare(box.y + box.height, data.y, 0.001)
            verify(box.x >= 0 && box.x + box.width <= one.width)
            verify(box.y >= 0)
            var outline = findChild(one, "boxOutline")
            var corners = ["rtl", "rtr", "rbr", "rbl"]
            for (var i = 0; i < corners.length; ++i)
                compare(outline[corners[i]], corners[i] === data.square ? 0 : ui.c / 2, corners[i])
        }

        function test_texts() {
            oneChart.setCursor(0.5, 200, 45.66, true, new Date(2024, 2, 10, 13, 5, 42))
            compare(findChild(one, "boxValue").text, "Current value: 45.7")
            compare(findChild(one, "boxTime").text, "13:05:42 \n10 March 2024")
            compare(findChild(one, "pillText").text, "46")
            compare(one.selectedX, 0.5)
            compare(one.selectedY, 200)
            var pill = findChild(one, "valuePill")
            verify(pill.visible)
            compare(pill.x + pill.width, 0)
            fuzzyCompare(pill.y + pill.height / 2, 200, 0.001)
            verify(one.thumb.visible)
            fuzzyCompare(one.thumb.x + one.thumb.width / 2, 400, 0.001)
            fuzzyCompare(one.thumb.y + one.thumb.height / 2, 200, 0.001)
            var handle = findChild(one, "timeHandle")
            fuzzyCompare(handle.x + handle.width / 2, 400, 0.001)
            compare(handle.y, one.height)
            tryCompare(findChild(handle, "periodIcon"), "status", Image.Ready)
            verify(findChild(one, "horizontalLine").visible)
        }

        function test_withoutValue() {
            oneChart.setCursor(0.5, 200, 45.66, false, new Date(2024, 2, 10, 13, 5, 42))
            verify(!findChild(one, "boxValue").visible)
            compare(findChild(one, "boxTime").text, "13:05:42 \n10 March 2024")
            verify(!findChild(one, "valuePill").visible)
            verify(!one.thumb.visible)
            verify(!findChild(one, "horizontalLine").visible)
            verify(findChild(one, "verticalLine").visible)
            verify(findChild(one, "timeHandle").visible)
        }

        function test_drags_data() {
            return [
                { tag: "the thumb", part: "thumb" },
                { tag: "the box", part: "box" },
                { tag: "the time handle", part: "handle" },
            ]
        }

        function test_drags(data) {
            oneChart.setCursor(0.5, 150, 10, true)
            var px = 400
            var py = 150
            if (data.part === "box") {
                // The box's far corner, out of the thumb's reach.
                var box = findChild(one, "infoBox")
                px = Math.round(box.x + box.width - 4)
                py = Math.round(box.y + 4)
                verify(Math.abs(px - 400) > (2 * ui.c + ui.i) / 2 || Math.abs(py - 150) > (2 * ui.c + ui.i) / 2)
            } else if (data.part === "handle") {
                py = Math.round(one.height + ui.c * 3 / 8)
            } else {
                // Inside the thumb's drag area but off the dot.
                px = 400 + Math.round(ui.c / 2)
            }
            dragBy(one, px, py, 200)
            verify(oneChart.selectCalls.length >= 1, "no selectX")
            fuzzyCompare(oneChart.selectCalls[oneChart.selectCalls.length - 1], 0.75, 1e-9)
        }
    }

    OverlayCase {
        name: "RealChart"

        function test_realChart() {
            verify(chartFeed.fill(realChart))
            realChart.selectX(0.25)
            compare(realChart.graphs.length, 2)
            var co2 = infoAt(realMulti, 0)
            var relay = infoAt(realMulti, 1)
            verify(co2 && relay)
            tryVerify(function() { return co2.visible && relay.visible })
            compare(co2.value, "420.50 ppm")
            compare(co2.caption, "CO2")
            compare(relay.value, "Вкл")
            compare(relay.caption, "Relay")
            compare(co2.orientation, ChartSelectionInfo.RightAtPoint)
            verify(Qt.colorEqual(co2.graphColor, "#6E65E5"))
            fuzzyCompare(co2.x + co2.width / 2, 200, 0.001)
            fuzzyCompare(co2.y + co2.height / 2, realChart.graphs[0].selection.y, 0.001)
            compare(findChild(realMulti, "dateText").text, "13:00")

            // The strip's handle drags the real cursor to 15:00.
            var handle = findChild(realStrip, "handle")
            fuzzyCompare(handle.x + handle.width / 2, 200, 0.001)
            dragBy(realStrip, 200, realStrip.height / 2, 400)
            fuzzyCompare(realChart.selection.x, 0.75, 1e-9)
            compare(realChart.alignEnd, false)
            fuzzyCompare(handle.x + handle.width / 2, 600, 0.001)
            compare(co2.value, "612.25 ppm")
            compare(relay.value, "Выкл")
            compare(co2.orientation, ChartSelectionInfo.LeftAtPoint)
            compare(relay.orientation, ChartSelectionInfo.LeftAtPoint)
            compare(findChild(realMulti, "dateText").text, "15:00")
        }
    }
}

import QtQml 2.15

// What the overlays read from a chart, settable by a case: the cursor, the graphs and the
// interval. selectX records each call and moves the cursor as the chart does.
QtObject {
    property var selection: ({ x: 0.5, y: 0, val: 0, dt: new Date(NaN), valid: false })
    property var graphs: []
    property int interval: 0
    property var selectCalls: []

    function setCursor(x, y, val, valid, dt) {
        selection = { x: x, y: y, val: val, dt: dt === undefined ? new Date(2024, 2, 10, 13, 5) : dt, valid: valid }
    }

    function selectX(x) {
        selectCalls = selectCalls.concat([x])
        var s = selection
        selection = { x: Math.max(0, Math.min(1, x)), y: s.y, val: s.val, dt: s.dt, valid: s.valid }
    }
}

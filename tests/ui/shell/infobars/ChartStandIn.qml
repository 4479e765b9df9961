import QtQuick 2.15

// The chart the multi-graph bar drives, reduced to the properties it sets and reads; every call
// is written to `calls`.
Item {
    id: chart
    objectName: "chartStandIn"

    property var assistants: []
    property int interval: 1
    property date fvd: new Date(2026, 2, 9)
    property date lvd: new Date(2026, 2, 16)
    property bool alignEnd: true
    property int graphType: 0
    property bool bottomFixed: true
    property bool yFullSize: false
    property bool useGestures: false
    property color lineColor: "white"
    property Item leftAxis: null
    property Item rightAxis: null
    property Item bottomAxis: null
    property var graphs: []
    property var selection: ({ x: 1, y: 0, val: 0, dt: fvd, valid: false, active: false })
    property var calls: []

    function record(text) {
        var list = calls.slice()
        list.push(text)
        calls = list
    }
    function show(idx, channel, colour) { record("show " + idx + " " + channel + " " + colour) }
    function hide(idx, channel) { record("hide " + idx + " " + channel) }
    function slideGraph(forward) { record("slide " + forward) }
    function setInterval(startDt, endDt) { record("setInterval " + startDt.getDate() + " " + endDt.getDate()) }
}

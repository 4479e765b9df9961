import QtQml 2.15

// What a bubble reads from a graph and its source's reader.
QtObject {
    id: graph

    property var selection: ({ x: 0.5, y: 100, val: 0, dt: new Date(NaN), valid: true })
    property color borderColor: "#6E65E5"
    property string name: ""
    property string type: ""
    property int dataType: 2
    property int dataPrec: 0
    property string dataUnits: ""

    readonly property QtObject reader: QtObject {
        readonly property int dataType: graph.dataType
        readonly property int dataPrec: graph.dataPrec
        readonly property string dataUnits: graph.dataUnits
    }

    function dataSource() { return reader }
}

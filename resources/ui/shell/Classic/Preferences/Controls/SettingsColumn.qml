import QtQuick 2.15

// A page of settings lines (see SettingRow) that can be flicked once it is taller than its page.
// The rows are plain data; whether one takes input now, `allows(row)` answers (a binding, so it
// follows whatever it reads), and the buttons report through acted().
Flickable {
    id: flick

    property var rows: []
    property var allows: function(row) { return true }

    signal acted(string name)

    anchors.fill: parent
    contentHeight: column.height
    interactive: contentHeight > height
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    Column {
        id: column
        width: flick.width
        spacing: ui.i

        Repeater {
            model: flick.rows
            SettingRow {
                row: modelData
                allowed: flick.allows(modelData)
                onActed: flick.acted(name)
            }
        }
    }
}

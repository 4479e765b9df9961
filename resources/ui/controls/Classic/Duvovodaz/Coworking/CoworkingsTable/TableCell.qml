import QtQuick 2.15

// One cell of the coworking table: it refreshes what it shows on every tick of the table's timer.
Item {
    id: cell
    property QtObject timer: null
    signal updateData()

    height: ui.c * 2 + ui.i
    clip: true

    Component.onCompleted: if (timer) timer.triggered.connect(cell.updateData)
}

import QtQuick 2.15

// The root of every help page. The help bar gives it the height of the visible page area as fY;
// a page shorter than that is stretched to it so it cannot be scrolled, a longer one takes the
// height of its content.
Item {
    id: page

    property real fY: 0
    readonly property real h1Ts: ui.fsm * 2
    readonly property real h2Ts: ui.fsm * 1.5
    readonly property real h3Ts: ui.fsm
    // The information pages centre their column in the page.
    property bool centered: false
    default property alias blocks: column.data
    property alias column: column

    implicitHeight: Math.max(column.height, fY)
    height: implicitHeight

    Column {
        id: column
        objectName: "helpColumn"
        width: page.width
        spacing: ui.c
        y: page.centered ? Math.max(0, (page.height - height) / 2) : 0
    }
}

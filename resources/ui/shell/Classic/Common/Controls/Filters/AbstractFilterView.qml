import QtQuick 2.15
import ".."

// The frame of a history filter: a header whose check box switches the filter on and off, and
// the filter's own content below it. `enabled` is the filter's state, not the item's: a filter
// switched off must still let the user switch it on again.
Item {
    id: view

    property string title
    property bool enabled: false
    property var defaultValues: []
    property var selectedValues: []
    required property var availableValues
    property alias header: headerRect
    property alias content: contentArea
    default property alias contentData: contentArea.data

    function resetSelected() {
        selectedValues = defaultValues.slice()
    }

    function clearSelected() {
        selectedValues = []
    }

    onEnabledChanged: {
        if (!enabled)
            clearSelected()
    }

    Rectangle {
        id: headerRect
        objectName: "header"
        width: parent.width
        height: ui.c * 1.5
        color: "#1a1c1f"
        radius: ui.c * 3 / 8

        OrvelCheckBox {
            id: headerBox
            objectName: "headerBox"
            anchors.left: parent.left
            anchors.leftMargin: ui.i * 2
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: view.title
            font.bold: true
            checked: view.enabled
            onToggled: view.enabled = checked
        }
    }

    Item {
        id: contentArea
        objectName: "content"
        anchors.top: headerRect.bottom
        anchors.topMargin: ui.i
        anchors.bottom: parent.bottom
        width: parent.width
    }
}

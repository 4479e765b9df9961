import QtQuick 2.15
import QtQuick.Controls 2.15
import ".."

// A filter over a list of values: one check box per available value, shown while the filter is
// on. The selection is replaced as a whole on every click, so whoever watches it hears of it.
AbstractFilterView {
    id: view

    property var textProvider: function(value) { return String(value) }
    property var colorProvider: function(value) { return "white" }

    function toggleValue(value) {
        var at = selectedValues.indexOf(value)
        var changed = selectedValues.slice()
        if (at < 0)
            changed.push(value)
        else
            changed.splice(at, 1)
        selectedValues = changed
    }

    ListView {
        id: list
        objectName: "list"
        anchors.fill: parent
        visible: view.enabled
        clip: true
        spacing: ui.i
        model: view.availableValues

        delegate: OrvelCheckBox {
            objectName: "value" + index
            width: list.width - ui.i * 2
            height: ui.c
            text: view.textProvider(modelData)
            textColor: view.colorProvider(modelData)
            mainColor: view.colorProvider(modelData)
            checked: view.selectedValues.indexOf(modelData) >= 0
            // The box shows the selection; a click changes the selection, and the box follows.
            onClicked: {
                view.toggleValue(modelData)
                checked = Qt.binding(function() { return view.selectedValues.indexOf(modelData) >= 0 })
            }
        }

        ScrollBar.vertical: ScrollBar {
            objectName: "scrollBar"
            width: ui.i * 2
            policy: list.contentHeight > list.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        }
    }
}

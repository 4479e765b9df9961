import QtQuick 2.15
import ".."

// A value from a dictionary of value → caption, listed in the dictionary's own order.
BaseSelectModalBar {
    id: bar

    // The editor that opened the bar.
    property var control: null
    property var dictionary: ({})
    property string value: ""

    readonly property var entries: {
        var made = []
        for (var key in bar.dictionary)
            made.push({value: key, caption: bar.dictionary[key]})
        return made
    }

    function indexOfValue() {
        for (var n = 0; n < entries.length; ++n) {
            if (entries[n].value === bar.value)
                return n
        }
        return -1
    }

    SelectionList {
        id: list
        objectName: "list"
        x: bar.listX
        width: parent.width - x
        anchors.verticalCenter: parent.verticalCenter
        maxHeight: parent.height
        model: bar.entries
        currentIndex: bar.indexOfValue()
        textOf: function(entry) { return entry.caption }
        onEntryClicked: {
            if (index === currentIndex)
                return
            bar.value = bar.entries[index].value
            bar.done(true)
        }
    }
}

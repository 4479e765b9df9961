import QtQuick 2.15
import ".."

// An entry from a list of texts.
BaseSelectModalBar {
    id: bar

    property var model: []
    property int currentIndex: -1
    property alias spacing: list.spacing

    SelectionList {
        id: list
        objectName: "list"
        x: bar.listX
        width: parent.width - x
        anchors.verticalCenter: parent.verticalCenter
        maxHeight: parent.height
        model: bar.model
        currentIndex: bar.currentIndex
        onEntryClicked: {
            if (index === bar.currentIndex)
                return
            bar.currentIndex = index
            bar.done(true)
        }
    }
}

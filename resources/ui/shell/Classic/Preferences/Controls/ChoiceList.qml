import QtQuick 2.15

// A fixed list of choices, one row each, the current one highlighted: `entries` are
// {"caption", "value"}, and a click reports the row's value through chosen().
Column {
    id: list

    property var entries: []
    property var current
    readonly property int currentIndex: {
        for (var i = 0; i < entries.length; ++i) {
            if (entries[i].value === current)
                return i
        }
        return -1
    }

    signal chosen(var value)

    Repeater {
        model: list.entries
        MouseArea {
            objectName: "entry_" + modelData.value
            width: list.width
            height: ui.c * 1.5 + ui.i
            onClicked: list.chosen(modelData.value)

            Rectangle {
                anchors.fill: parent
                visible: index === list.currentIndex
                color: Skin.commonBar.preferencesBarSelectedTabName
            }
            Text {
                anchors.fill: parent
                leftPadding: ui.c / 2
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: ui.fsm
                color: Skin.settingsMain
                elide: Text.ElideRight
                text: modelData.caption
            }
        }
    }
}

import QtQuick 2.15

// The list of the selection bars: one text per entry, the current one in the accent colour,
// kept in the middle of the list while it fits. Clicks are reported, never acted on here.
ListView {
    id: list

    // The shown text of an entry of the model.
    property var textOf: function(entry) { return String(entry) }
    property real entryHeight: ui.c
    property int scrollDuration: 0
    property real maxHeight: 0
    signal entryClicked(int index)

    // From the count, not the content: a view of no height would make only its first entry.
    height: Math.min(count > 0 ? count * entryHeight + (count - 1) * spacing : 0, maxHeight)
    clip: true
    interactive: contentHeight > height
    boundsBehavior: Flickable.StopAtBounds
    highlightRangeMode: ListView.ApplyRange
    preferredHighlightBegin: (height - entryHeight) / 2
    preferredHighlightEnd: (height + entryHeight) / 2
    highlightMoveDuration: scrollDuration
    highlightFollowsCurrentItem: true

    delegate: MouseArea {
        objectName: "entry" + index
        width: list.width
        height: list.entryHeight
        onClicked: list.entryClicked(index)

        Text {
            objectName: "entryText"
            anchors.fill: parent
            verticalAlignment: Text.AlignVCenter
            text: list.textOf(modelData)
            font.pixelSize: ui.fsb
            color: index === list.currentIndex ? Skin.window.accent : Skin.settingsMain
            elide: Text.ElideRight
        }
    }
}

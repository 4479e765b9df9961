import QtQuick 2.15
import Orvel 1.0

// One index of `count`, or none (-1): clicking the current index again chooses none. The soft
// button stands for the index 255.
StoredChannelView {
    id: view

    property int count: 0
    property alias label: heading.text
    property alias soft: softButton.visible
    property string softCaption: "Soft"

    function pick(n) {
        value = current === n ? -1 : n
    }

    implicitWidth: Math.max(grid.width, softButton.width)
    implicitHeight: softButton.y + softButton.height
    opacity: enabled ? 1.0 : 0.3

    Text {
        id: heading
        objectName: "heading"
        text: "Caption"
        textFormat: Text.PlainText
        font.pixelSize: ui.fss * 1.5
        color: Skin.settingsMain
    }

    Grid {
        id: grid
        objectName: "grid"
        y: heading.height + ui.i
        columns: view.count / 4
        spacing: ui.i

        Repeater {
            model: view.count
            delegate: GroupButton {
                objectName: "button" + index
                caption: index
                textColor: index === view.current ? Skin.window.accent : Skin.settingsMain
                fill: Skin.window.accent
                fillOpacity: index === view.value && view.value !== view.current ? 0.5 : 0
                onClicked: view.pick(index)
            }
        }
    }

    GroupButton {
        id: softButton
        objectName: "soft"
        visible: false
        y: grid.y + grid.height + ui.i
        width: captionWidth + ui.c
        caption: view.softCaption
        textColor: view.current === 255 ? Skin.window.accent : Skin.settingsMain
        fill: Skin.window.accent
        fillOpacity: view.value === 255 && view.value !== view.current ? 0.5 : 0
        onClicked: view.pick(255)

    }
}

import QtQuick 2.15
import Orvel 1.0

// One index of `count`, or none (255): clicking the edited index again chooses none.
StoredChannelView {
    id: view

    property int count: 0
    property alias label: heading.text
    // The colour that marks the reported index; a page may make it pulse to draw the eye.
    property color sh: Skin.window.accent

    function pick(n) {
        value = value === n ? 255 : n
    }

    implicitWidth: grid.width
    implicitHeight: grid.y + grid.height
    opacity: enabled ? 1.0 : 0.3

    Text {
        id: heading
        objectName: "heading"
        y: ui.i
        text: "Caption"
        textFormat: Text.PlainText
        font.pixelSize: ui.fsn
        color: Skin.settingsMain
    }

    Grid {
        id: grid
        objectName: "grid"
        y: heading.y + heading.height + ui.i
        enabled: view.valid
        columns: view.count / 4
        spacing: ui.i

        Repeater {
            model: view.count
            delegate: GroupButton {
                objectName: "button" + index
                caption: index
                textColor: index === view.current ? view.sh : Skin.settingsMain
                fill: view.value !== view.current ? Skin.window.accent : Skin.settingsMain
                fillOpacity: index === view.value ? 0.5 : 0
                onClicked: view.pick(index)
            }
        }
    }
}

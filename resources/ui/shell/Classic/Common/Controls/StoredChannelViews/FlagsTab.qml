import QtQuick 2.15
import Orvel 1.0
import ".."

// A bit set: one check box per flag under a heading; a click toggles that flag's bit.
StoredChannelView {
    id: view

    property bool editable: true
    property var model: [{"flag": 1, "caption": "Caption"}]
    property alias input: heading
    property int columns: 1
    property real columnsSpacing: ui.i

    function someBoxChanged() {
        for (var n = 0; n < boxes.count; ++n) {
            var box = boxes.itemAt(n)
            if (box && box.boxChanged)
                return true
        }
        return false
    }

    clip: true
    implicitWidth: grid.x + grid.width + ui.i
    height: childrenRect.height + ui.i
    opacity: enabled ? 1.0 : 0.3

    Text {
        id: heading
        objectName: "heading"
        x: ui.i
        y: ui.i
        text: "Caption"
        textFormat: Text.PlainText
        font.pixelSize: ui.fsn
        color: Skin.settingsMain
    }

    Grid {
        id: grid
        objectName: "grid"
        x: ui.i
        y: heading.y + heading.height + ui.i
        columns: view.columns
        rowSpacing: ui.i
        columnSpacing: view.columnsSpacing

        Repeater {
            id: boxes
            model: view.model
            delegate: Item {
                id: box
                objectName: "flag" + index
                readonly property int flag: modelData.flag
                readonly property bool on: (flag & view.value) !== 0
                readonly property bool boxChanged: (flag & view.current) !== (flag & view.value)
                readonly property color tint: boxChanged ? Skin.window.accent : Skin.commonBar.preferencesBarSectionDivider
                onBoxChangedChanged: view.changed = view.someBoxChanged()
                width: mark.width + ui.i + caption.implicitWidth
                height: ui.c

                Rectangle {
                    id: mark
                    objectName: "mark"
                    width: height
                    height: parent.height
                    color: "transparent"
                    border.width: ui.i / 2
                    border.color: box.tint

                    OrvelImage {
                        objectName: "tick"
                        anchors.fill: parent
                        visible: box.on
                        source: "image://orvel/Classic/Images/CheckboxOn.svg?application.common=" + box.tint
                    }
                }
                Text {
                    id: caption
                    objectName: "caption"
                    x: mark.width + ui.i
                    anchors.verticalCenter: parent.verticalCenter
                    text: modelData.caption
                    textFormat: Text.PlainText
                    font.pixelSize: ui.fsn
                    color: Skin.settingsMain
                }
            }
        }
    }

    MouseArea {
        objectName: "area"
        anchors.fill: grid
        enabled: view.editable
        onClicked: {
            var box = grid.childAt(mouse.x, mouse.y)
            if (box && box.flag !== undefined)
                view.value = ((view.value | 0) ^ box.flag) >>> 0
        }
    }
}

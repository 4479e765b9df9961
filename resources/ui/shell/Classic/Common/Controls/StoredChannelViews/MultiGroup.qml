import QtQuick 2.15
import Orvel 1.0

// Membership in `count` groups, `current` being the device's list of {idx, val}. The edits stay
// in the editor, one entry per group; the code that applies them reads info(idx).
StoredChannelView {
    id: view

    property alias input: heading
    property int count: 0

    function someEntryChanged() {
        for (var n = 0; n < entries.count; ++n) {
            var entry = entries.get(n)
            if (entry.cur !== entry.val)
                return true
        }
        return false
    }

    function rebuild() {
        entries.clear()
        for (var n = 0; n < count; ++n)
            entries.append({"cur": false, "val": false, "init": false})
        changed = false
    }

    function load() {
        for (var n = 0; n < entries.count; ++n)
            entries.set(n, {"cur": false, "val": false, "init": false})
        var list = current
        if (list && list.length !== undefined) {
            for (var i = 0; i < list.length; ++i) {
                var element = list[i]
                if (!element || element.idx < 0 || element.idx >= count)
                    continue
                var on = !!element.val
                entries.set(element.idx, {"cur": on, "val": on, "init": true})
            }
        }
        changed = someEntryChanged()
    }

    function toggle(idx) {
        entries.setProperty(idx, "val", !entries.get(idx).val)
        changed = someEntryChanged()
    }

    function info(idx) {
        var entry = entries.get(idx)
        return {"cur": entry.cur, "val": entry.val, "init": entry.init}
    }

    onCountChanged: rebuild()
    onCurrentChanged: load()

    implicitWidth: grid.width
    implicitHeight: grid.y + grid.height
    opacity: enabled ? 1.0 : 0.3

    ListModel {
        id: entries
    }

    Text {
        id: heading
        objectName: "heading"
        text: Langpack.barInspectorLabelGroup
        textFormat: Text.PlainText
        font.pixelSize: ui.fsn
        color: Skin.settingsMain
    }

    Grid {
        id: grid
        objectName: "grid"
        y: heading.height + ui.i
        columns: view.count / 4
        spacing: ui.i

        Repeater {
            model: entries
            delegate: GroupButton {
                objectName: "button" + index
                enabled: view.valid
                caption: index
                textColor: model.cur ? Skin.window.accent : Skin.settingsMain
                fill: Skin.window.accent
                fillOpacity: model.cur !== model.val ? 0.5 : 0
                // Groups the device did not report stand out.
                borderColor: model.init ? "transparent" : "yellow"
                onClicked: view.toggle(index)
            }
        }
    }
}

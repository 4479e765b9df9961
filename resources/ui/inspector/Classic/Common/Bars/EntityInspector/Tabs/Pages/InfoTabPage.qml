import QtQuick 2.15
import ".."

// The entity's information, a caption and a value a row. The rows are the lines of two texts, the
// captions' and the values', not two texts of their own each: every page opens on this tab, and
// making and laying out a row of items cost several times what one more line of a text costs.
// Each line is what a text of its own would show: a cell wider than its column is elided (only
// then are the cells measured), a cell of several lines keeps its row level with the other column.
TabPage {
    id: page

    property var mdl: []
    // The texts are made once the page is complete, not for each value its creation goes through.
    property bool complete: false

    function cellText(value) {
        return value === undefined || value === null ? "" : String(value)
    }

    // What a one-line text of that width shows: an alternative of a text with "\x9c" in it is
    // taken when it fits, or is the last; one line too wide is elided, several lines are not.
    function shown(text, width, elide) {
        var parts = text.split("\x9c")
        var i = 0
        while (i + 1 < parts.length && !/[\n\u2028]/.test(parts[i]) && metrics.advanceWidth(parts[i]) > width)
            ++i
        text = parts[i]
        if (!elide && parts.length === 1 || /[\n\u2028]/.test(text))
            return text
        return metrics.elidedText(text, Qt.ElideRight, width)
    }

    function columnTexts(rows, elideKeys, elideVals) {
        var keyLines = []
        var valLines = []
        for (var i = 0; rows && i < rows.length; ++i) {
            var key = shown(cellText(rows[i].key), keys.width, elideKeys)
            var val = shown(cellText(rows[i].val), vals.width, elideVals)
            var keyCount = key.split(/[\n\u2028]/).length
            var valCount = val.split(/[\n\u2028]/).length
            keyLines.push(key + "\n".repeat(Math.max(0, valCount - keyCount)))
            valLines.push(val + "\n".repeat(Math.max(0, keyCount - valCount)))
        }
        return [keyLines.join("\n"), valLines.join("\n")]
    }

    // Set, not bound: whether a column runs over is known only once its text is laid out; only
    // the column that does is made again.
    function refresh() {
        if (!complete)
            return
        var columns = columnTexts(mdl, false, false)
        keys.text = columns[0]
        vals.text = columns[1]
        var elideKeys = keys.contentWidth > keys.width
        var elideVals = vals.contentWidth > vals.width
        if (elideKeys || elideVals) {
            columns = columnTexts(mdl, elideKeys, elideVals)
            keys.text = columns[0]
            vals.text = columns[1]
        }
    }

    caption: Langpack.barEntityPropertiesTabInfoTitle
    onMdlChanged: refresh()
    Component.onCompleted: {
        complete = true
        refresh()
    }

    FontMetrics {
        id: metrics
        font: keys.font
    }
    Text {
        id: keys
        objectName: "infoKeys"
        width: ui.c * 6 + ui.i * 3
        textFormat: Text.PlainText
        font.pixelSize: ui.fss * 1.5
        // A row's height and the gap to the next, as a column of one-line texts spaced by ui.i.
        lineHeightMode: Text.FixedHeight
        lineHeight: Math.ceil(metrics.height) + ui.i
        color: Skin.settingsMain
        onWidthChanged: page.refresh()
        onFontChanged: page.refresh()
    }
    Text {
        id: vals
        objectName: "infoVals"
        x: keys.width + ui.i
        width: ui.c * 3 + ui.i
        textFormat: Text.PlainText
        font: keys.font
        lineHeightMode: Text.FixedHeight
        lineHeight: keys.lineHeight
        color: Skin.settingsMain
        onWidthChanged: page.refresh()
    }
}

import QtQuick 2.15

// A framed box of one record: its title, then one "caption value" line per entry of `lines`
// (pairs of caption and value). The values come from the project or a directory server, so they
// are shown as plain text.
Rectangle {
    id: box

    property string title: ""
    property var lines: []

    width: Math.max(ui.c * 8, content.implicitWidth + ui.c)
    height: content.implicitHeight + ui.c
    color: "transparent"
    border.width: ui.i / 4
    border.color: Skin.settingsMain

    Column {
        id: content
        x: ui.c / 2
        y: ui.c / 2
        spacing: ui.i / 2
        Text {
            objectName: "title"
            font.pixelSize: ui.fss * 1.5
            font.bold: true
            textFormat: Text.PlainText
            color: Skin.settingsMain
            text: box.title
        }
        Repeater {
            model: box.lines
            delegate: Text {
                objectName: "line_" + index
                font.pixelSize: ui.fss * 1.5
                textFormat: Text.PlainText
                color: Skin.settingsMain
                text: modelData[0] + (modelData[1] === undefined || modelData[1] === null ? "" : String(modelData[1]))
            }
        }
    }
}

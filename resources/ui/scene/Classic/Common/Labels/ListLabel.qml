import QtQuick 2.15

// A caption, a device name and rows of name, dotted leader and value, in plain text. A row's
// value takes its colour from its state: "good", "bad" or neither.
Label {
    id: label

    property color capColor: Skin.settingsMain
    property real paramFontSize: halfC * 0.75
    property var value: ({"caption": "Caption", "name": "Device name", "properties": []})

    readonly property string leader: " " + ".".repeat(80)

    contentItem: Item {
        id: content

        readonly property var rows: label.value && label.value.properties ? label.value.properties : []

        clip: true
        width: Math.max(caption.implicitWidth, name.visible ? name.implicitWidth : 0,
                        rowsColumn.widestRow + 2 * label.halfC)
        height: caption.implicitHeight + (name.visible ? name.implicitHeight : 0) + rowsColumn.implicitHeight

        Text {
            id: caption

            textFormat: Text.PlainText
            text: label.value && label.value.caption !== undefined ? label.value.caption : ""
            font.bold: true
            font.pixelSize: label.halfC
            color: label.capColor
        }

        Text {
            id: name

            anchors.top: caption.bottom
            textFormat: Text.PlainText
            text: label.value && label.value.name !== undefined ? label.value.name : ""
            font.pixelSize: label.paramFontSize
            color: label.capColor
            visible: text !== ""
        }

        Column {
            id: rowsColumn

            property real widestRow: 0

            function measure() {
                var widest = 0
                for (var i = 0; i < repeater.count; ++i) {
                    var row = repeater.itemAt(i)
                    if (row)
                        widest = Math.max(widest, row.naturalWidth)
                }
                widestRow = widest
            }

            anchors.top: name.visible ? name.bottom : caption.bottom
            width: content.width

            Repeater {
                id: repeater

                model: content.rows
                onItemAdded: rowsColumn.measure()
                onItemRemoved: rowsColumn.measure()

                Item {
                    readonly property real naturalWidth: rowName.implicitWidth + rowValue.implicitWidth

                    onNaturalWidthChanged: rowsColumn.measure()
                    width: rowsColumn.width
                    height: Math.max(rowName.implicitHeight, rowValue.implicitHeight)

                    Text {
                        id: rowName

                        textFormat: Text.PlainText
                        text: modelData.name !== undefined ? modelData.name : ""
                        font.pixelSize: label.paramFontSize
                        color: Skin.settingsMain
                    }

                    Text {
                        anchors.left: rowName.right
                        anchors.right: rowValue.left
                        clip: true
                        textFormat: Text.PlainText
                        text: label.leader
                        font.pixelSize: label.paramFontSize
                        color: Skin.settingsMain
                    }

                    Text {
                        id: rowValue

                        anchors.right: parent.right
                        textFormat: Text.PlainText
                        text: " " + (modelData.value !== undefined ? modelData.value : "")
                        font.pixelSize: label.paramFontSize
                        color: modelData.state === "good" ? Skin.goodState
                             : modelData.state === "bad" ? Skin.badState : Skin.settingsMain
                    }
                }
            }
        }
    }
}

import QtQuick 2.15

// A caption and rows of title, dotted leader, value in the row's colour and units, in plain
// text. A click on the balloon's content says clicked().
Label {
    id: label

    property real fontSize: ui.fsn
    property color color: Skin.settingsMain
    property var value: ({"caption": "Caption", "properties": []})

    readonly property string leader: " " + ".".repeat(55)

    signal clicked()

    contentItem: MouseArea {
        id: content

        readonly property var rows: label.value && label.value.properties ? label.value.properties : []
        readonly property real unitsWidth: rowsColumn.widestUnits + ui.i

        clip: true
        width: Math.max(caption.visible ? caption.implicitWidth : 0, rowsColumn.widestRow + ui.c) + unitsWidth
        height: (caption.visible ? caption.implicitHeight : 0) + rowsColumn.implicitHeight
        onClicked: label.clicked()

        Text {
            id: caption

            textFormat: Text.PlainText
            text: label.value && label.value.caption !== undefined ? label.value.caption : ""
            font.bold: true
            font.pixelSize: label.fontSize
            color: label.color
            visible: text !== ""
        }

        Column {
            id: rowsColumn

            property real widestRow: 0
            property real widestUnits: 0

            function measure() {
                var widest = 0
                var units = 0
                for (var i = 0; i < repeater.count; ++i) {
                    var row = repeater.itemAt(i)
                    if (row) {
                        widest = Math.max(widest, row.naturalWidth)
                        units = Math.max(units, row.unitsNaturalWidth)
                    }
                }
                widestRow = widest
                widestUnits = units
            }

            y: caption.visible ? caption.implicitHeight : 0
            width: content.width

            Repeater {
                id: repeater

                model: content.rows
                onItemAdded: rowsColumn.measure()
                onItemRemoved: rowsColumn.measure()

                Item {
                    readonly property real naturalWidth: rowTitle.implicitWidth + rowValue.implicitWidth
                    readonly property real unitsNaturalWidth: rowUnits.implicitWidth

                    onNaturalWidthChanged: rowsColumn.measure()
                    onUnitsNaturalWidthChanged: rowsColumn.measure()
                    width: rowsColumn.width
                    height: Math.max(rowTitle.implicitHeight, rowValue.implicitHeight)

                    Text {
                        id: rowTitle

                        textFormat: Text.PlainText
                        text: modelData.title !== undefined ? modelData.title : ""
                        font.pixelSize: label.fontSize * 0.75
                        color: Skin.settingsMain
                    }

                    Text {
                        anchors.left: rowTitle.right
                        anchors.right: rowValue.left
                        clip: true
                        textFormat: Text.PlainText
                        text: label.leader
                        font.pixelSize: label.fontSize * 0.75
                        color: Skin.settingsMain
                    }

                    Text {
                        id: rowValue

                        anchors.right: parent.right
                        anchors.rightMargin: content.unitsWidth
                        textFormat: Text.PlainText
                        text: " " + (modelData.value !== undefined && modelData.value !== null ? modelData.value : "")
                        font.pixelSize: label.fontSize * 0.75
                        color: modelData.color !== undefined ? modelData.color : "#000000"
                    }

                    Text {
                        id: rowUnits

                        anchors.left: rowValue.right
                        anchors.leftMargin: ui.i
                        textFormat: Text.PlainText
                        text: modelData.units !== undefined ? modelData.units : ""
                        font.pixelSize: label.fontSize * 0.75
                        color: Skin.settingsMain
                    }
                }
            }
        }
    }
}

import QtQuick 2.15

// Two texts in a balloon: the value, bold, and an optional second line below it, smaller. Both
// show rich text, so the controls escape whatever text of the project they write.
Label {
    id: label

    property real fontSize: ui.fsn
    property alias value: first.text
    property alias optional: second.text
    property alias textColor: first.color
    property color optionalColor
    property bool optionalColorSet: false

    onOptionalColorChanged: optionalColorSet = true

    contentItem: Column {
        Text {
            id: first

            textFormat: Text.RichText
            font.bold: true
            font.pixelSize: label.fontSize
            color: Skin.settingsMain
        }

        Text {
            id: second

            textFormat: Text.RichText
            font.pixelSize: label.fontSize * 0.75
            color: label.optionalColorSet ? label.optionalColor : first.color
            visible: text !== ""
        }
    }
}

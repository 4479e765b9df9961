import QtQuick 2.15

// The plain text of the bars; a left-over placeholder shows where a text was forgotten.
Text {
    text: "Placeholder"
    color: "white"
    font.pixelSize: ui.fsb
    elide: Text.ElideRight
    verticalAlignment: Text.AlignVCenter
}

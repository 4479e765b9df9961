import QtQuick 2.15
import Orvel 1.0

// A column's heading, at the bottom of the header row.
Text {
    verticalAlignment: Text.AlignBottom
    textFormat: Text.PlainText
    font.pixelSize: ui.fsn
    color: Skin.application.gray
    wrapMode: Text.WordWrap
    elide: Text.ElideRight
}

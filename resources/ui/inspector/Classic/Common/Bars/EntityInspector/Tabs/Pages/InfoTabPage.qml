import QtQuick 2.15
import ".."

// The entity's information, a caption and a value a row.
TabPage {
    property alias mdl: rows.model

    caption: Langpack.barEntityPropertiesTabInfoTitle

    Column {
        anchors.fill: parent
        spacing: ui.i
        Repeater {
            id: rows
            delegate: Row {
                objectName: "infoRow_" + index
                spacing: ui.i
                Text {
                    objectName: "key"
                    width: ui.c * 6 + ui.i * 3
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: ui.fss * 1.5
                    color: Skin.settingsMain
                    text: modelData.key
                }
                Text {
                    objectName: "val"
                    width: ui.c * 3 + ui.i
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: ui.fss * 1.5
                    color: Skin.settingsMain
                    text: modelData.val === undefined || modelData.val === null ? "" : String(modelData.val)
                }
            }
        }
    }
}

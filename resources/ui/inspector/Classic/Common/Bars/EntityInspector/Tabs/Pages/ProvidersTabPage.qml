import QtQuick 2.15
import Orvel 1.0
import ".."

// The providers a device is built from; a click opens one in the inspector that holds the page.
TabPage {
    id: page
    property alias providers: list.model

    function selectProvider(provId) {
        for (var item = page.parent; item; item = item.parent) {
            if (item instanceof EntityInspector) {
                item.selectByData("provider", provId)
                return
            }
        }
    }

    caption: Langpack.barEntityPropertiesTabProvidersTitle

    ListView {
        id: list
        objectName: "providersList"
        anchors.fill: parent
        clip: true
        delegate: Item {
            objectName: "providerRow_" + index
            width: ui.c * 10
            height: ui.c
            Text {
                objectName: "text"
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                font.pixelSize: ui.fss * 1.5
                color: rowArea.pressed ? Skin.window.accent : Skin.settingsMain
                text: modelData.provId + ":" + modelData.provType
            }
            MouseArea {
                id: rowArea
                anchors.fill: parent
                onClicked: page.selectProvider(modelData.provId)
            }
        }
    }
}

import QtQuick 2.15
import Orvel 1.0

// The bus managers to configure: a click makes one the configurator's current manager; the
// row's buttons open the manager in the inspector or show its last scan.
SelfDestructiveModalBar {
    id: bar
    objectName: "managersBar"

    readonly property bool hasConfigurator: typeof zirCfgManager !== "undefined" && zirCfgManager !== null
    property alias list: managersList

    function init(mgrList, mgrIndex) {
        managersList.model = mgrList
        managersList.currentIndex = mgrIndex
    }

    function choose(row, entry) {
        managersList.currentIndex = row
        if (hasConfigurator)
            zirCfgManager.managerIdx = entry.idx
        close()
    }

    function openInspector(entry) {
        var name = typeof inspectorBarName !== "undefined" ? inspectorBarName : ""
        var inspector = name !== "" ? rootUI.createBar(name, {}) : null
        if (!inspector) {
            console.warn("there is no inspector bar to show the manager in")
            return
        }
        inspector.open()
        inspector.selectByData("manager", entry.id)
    }

    function openScan(entry) {
        var scan = rootUI.createBar("Classic/Common/Bars/ModalBars/Centered/ZirScanInfoModalBar",
                                    { scanData: hasConfigurator ? zirCfgManager.managerScanById(entry.id) : {} })
        if (scan)
            scan.open()
    }

    caption.textFormat: Text.PlainText

    ListView {
        id: managersList
        objectName: "managersList"
        anchors.fill: parent
        clip: true
        delegate: Item {
            id: row
            readonly property var entry: modelData
            readonly property bool lit: rowArea.pressed || ListView.isCurrentItem
            objectName: "managerRow_" + index
            width: managersList.width
            height: nameText.height + idText.height + ui.i * 3

            Rectangle {
                objectName: "highlight"
                anchors.fill: parent
                visible: row.lit
                color: Skin.commonBar.preferencesBarSelectedTabName
            }

            MouseArea {
                id: rowArea
                anchors.fill: parent
                onClicked: bar.choose(index, row.entry)
            }

            Image {
                id: icon
                width: row.height
                height: row.height
                sourceSize: Qt.size(width, height)
                source: row.entry.icon || ""
            }

            Text {
                id: nameText
                objectName: "managerName"
                anchors.left: icon.right
                anchors.leftMargin: ui.i
                anchors.right: configButton.left
                y: ui.i
                text: row.entry.name !== undefined ? String(row.entry.name) : ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: ui.fsm
                color: Skin.settingsMain
            }

            Text {
                id: idText
                objectName: "managerId"
                anchors.left: nameText.left
                anchors.top: nameText.bottom
                anchors.topMargin: ui.i
                text: row.entry.id !== undefined ? String(row.entry.id) : ""
                textFormat: Text.PlainText
                font.pixelSize: ui.fsn
                color: Skin.settingsMain
            }

            MouseArea {
                id: configButton
                objectName: "configButton"
                anchors.right: infoButton.left
                width: row.height
                height: row.height
                onClicked: bar.openInspector(row.entry)
                Image {
                    anchors.fill: parent
                    sourceSize: Qt.size(width, height)
                    source: "image://orvel/Classic/Images/Config.svg"
                }
            }

            MouseArea {
                id: infoButton
                objectName: "infoButton"
                anchors.right: parent.right
                width: row.height
                height: row.height
                onClicked: bar.openScan(row.entry)
                Image {
                    anchors.fill: parent
                    sourceSize: Qt.size(width, height)
                    source: "image://orvel/Classic/Images/Info.svg"
                }
            }
        }
    }
}

import QtQuick 2.15
import Orvel 1.0

// The progress of a bus scan and the devices it has found so far. A found device that the
// project knows turns green and opens its inspector page on a click.
SelfDestructiveModalBar {
    id: bar
    objectName: "busProgressBar"

    property real progress: 0
    property alias devices: devicesModel
    property alias table: devicesView

    signal showDevice(int devId)

    readonly property real numberWidth: ui.c * 2 + ui.i
    readonly property real typesWidth: ui.c * 2 + ui.i
    readonly property real gtinWidth: ui.c * 3 + ui.i * 2

    function appendDeviceInfo(idx, address, types, gtin, isDali2) {
        devicesModel.append({ number: String(idx), address: String(address), types: String(types),
                              gtin: String(gtin), isDali2: !!isDali2, devId: -1 })
        devicesView.positionViewAtEnd()
    }

    function updateDeviceInfo(address, devId, isDali2) {
        for (var i = 0; i < devicesModel.count; ++i) {
            var row = devicesModel.get(i)
            if (row.address === String(address) && row.isDali2 === !!isDali2)
                devicesModel.setProperty(i, "devId", devId)
        }
    }

    caption.textFormat: Text.PlainText
    onClosed: devicesModel.clear()

    ListModel { id: devicesModel }

    Rectangle {
        id: strip
        objectName: "progressStrip"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: ui.i
        height: ui.c
        color: "transparent"
        border.color: Skin.settingsMain
        border.width: 1

        Rectangle {
            id: fill
            objectName: "progressFill"
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: parent.width * Math.min(Math.max(0, bar.progress), 100) / 100
            color: Skin.window.controlsDisabled
        }

        Text {
            objectName: "progressText"
            anchors.centerIn: parent
            text: "Bus progress: " + bar.progress.toFixed(1) + "%"
            color: Skin.settingsMain
            font.pixelSize: ui.fss
        }
    }

    Rectangle {
        id: tableArea
        objectName: "discoveryTable"
        anchors.top: strip.bottom
        anchors.topMargin: ui.i
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        color: "#20202020"

        // One row of four framed cells; the address takes what the others leave.
        component Cells: Item {
            id: cells
            property var texts: ["", "", "", ""]
            property color fillColour: "transparent"
            width: tableArea.width
            height: ui.c
            Row {
                Repeater {
                    model: 4
                    Rectangle {
                        width: index === 0 ? bar.numberWidth : index === 2 ? bar.typesWidth : index === 3 ? bar.gtinWidth
                             : tableArea.width - bar.numberWidth - bar.typesWidth - bar.gtinWidth
                        height: ui.c
                        color: cells.fillColour
                        border.color: Skin.settingsMain
                        border.width: 1
                        Text {
                            objectName: "cell" + index
                            anchors.fill: parent
                            anchors.leftMargin: ui.i
                            verticalAlignment: Text.AlignVCenter
                            text: cells.texts[index]
                            // Addresses and GTINs come off the bus.
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: Skin.settingsMain
                            font.pixelSize: ui.fss
                        }
                    }
                }
            }
        }

        Cells {
            id: header
            objectName: "discoveryHeader"
            texts: ["Number", "Address", "Types", "Gtin"]
        }

        ListView {
            id: devicesView
            objectName: "discoveryRows"
            anchors.top: header.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            clip: true
            model: devicesModel
            delegate: Cells {
                id: deviceRow
                readonly property bool known: model.devId >= 0
                objectName: "deviceRow_" + index
                texts: [model.number, model.address, model.types, model.gtin]
                fillColour: known ? "#006600" : "#20202020"
                MouseArea {
                    width: deviceRow.width
                    height: deviceRow.height
                    enabled: deviceRow.known
                    onClicked: bar.showDevice(model.devId)
                }
            }
        }
    }
}

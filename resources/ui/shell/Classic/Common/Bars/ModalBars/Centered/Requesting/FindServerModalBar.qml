import QtQuick 2.15
import Orvel 1.0
import ".."
import "../../../../Controls"

// The application servers that answer on the local network. The bar owns its finder, so the
// network is only probed while the bar is open.
RequestingModalBar {
    id: bar

    property string host: ""
    property string port: ""
    property string name: ""
    property Item infoBar: null

    readonly property alias finder: serverFinder

    function projectOf(entry) {
        return entry.info && entry.info.project ? entry.info.project : {}
    }

    function choose(entry) {
        host = entry.address
        port = String(entry.port)
        name = projectOf(entry).name || ""
        done({ "host": bar.host, "port": bar.port, "name": bar.name })
    }

    function showInfo(entry) {
        if (!infoBar)
            infoBar = rootUI.createBar("Classic/Common/Bars/ModalBars/Centered/ServerInfoModalBar", {})
        if (!infoBar) {
            console.warn("there is no server information bar to show the server's details")
            return
        }
        infoBar.info = entry.info
        infoBar.open()
    }

    ServerFinder {
        id: serverFinder
    }

    Row {
        id: lists
        anchors.fill: parent
        anchors.margins: ui.c / 2
        anchors.topMargin: ui.c * 3
        spacing: ui.c / 2
        clip: true

        ListView {
            id: serverList
            objectName: "servers"
            width: lists.width * 3 / 4 - ui.i * 2
            height: lists.height
            spacing: ui.c / 2
            clip: true
            interactive: contentHeight > height
            model: serverFinder.servers
            delegate: Item {
                id: serverRow

                readonly property var project: bar.projectOf(modelData)
                readonly property color lineColor: modelData.isFine === false ? Skin.alarm.main : Skin.settingsMain

                width: serverList.width
                height: ui.c * 1.5 + ui.i

                Rectangle {
                    anchors.fill: parent
                    color: Skin.commonBar.preferencesBarSelectedTabName
                    visible: rowArea.pressed
                }

                MouseArea {
                    id: rowArea
                    objectName: "serverRow"
                    anchors.left: parent.left
                    anchors.top: parent.top
                    anchors.bottom: parent.bottom
                    anchors.right: infoButton.left
                    anchors.rightMargin: ui.c
                    onClicked: {
                        serverList.currentIndex = index
                        bar.choose(modelData)
                    }
                }

                Text {
                    objectName: "serverTitle"
                    anchors.top: parent.top
                    anchors.topMargin: ui.i
                    anchors.left: parent.left
                    anchors.right: infoButton.left
                    font.pixelSize: ui.fsm
                    color: serverRow.lineColor
                    elide: Text.ElideRight
                    // Both lines come from whatever answered on the network.
                    textFormat: Text.PlainText
                    text: serverRow.project.title ? serverRow.project.title : (serverRow.project.name || "")
                }

                Text {
                    objectName: "serverAddress"
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: ui.i
                    anchors.left: parent.left
                    anchors.right: infoButton.left
                    font.pixelSize: ui.fsn
                    color: serverRow.lineColor
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: modelData.address + ":" + modelData.port
                          + (modelData.isFine === false ? " (" + (modelData.hi || "") + ")" : "")
                }

                MouseArea {
                    id: infoButton
                    objectName: "infoButton"
                    anchors.right: parent.right
                    width: parent.height
                    height: parent.height
                    onClicked: bar.showInfo(modelData)

                    OrvelImage {
                        anchors.fill: parent
                        source: "image://orvel/Classic/Images/Info.svg?application.system1=" + serverRow.lineColor
                    }
                }
            }
        }

        Rectangle {
            objectName: "divider"
            width: ui.i / 2
            height: lists.height
            color: Skin.commonBar.preferencesBarSectionDivider
        }

        ListView {
            id: addressList
            objectName: "addresses"
            width: lists.width / 4 - ui.i * 2
            height: lists.height
            clip: true
            currentIndex: 0
            highlightMoveDuration: 300
            highlight: Rectangle {
                color: Skin.commonBar.preferencesBarSelectedTabName
            }
            model: serverFinder.interfaces
            delegate: MouseArea {
                objectName: "addressRow"
                width: addressList.width
                height: addressText.implicitHeight + ui.i * 2
                onClicked: {
                    addressList.currentIndex = index
                    serverFinder.startSearch(index)
                }

                Text {
                    id: addressText
                    anchors.fill: parent
                    anchors.margins: ui.i
                    font.pixelSize: ui.fsm
                    color: Skin.settingsMain
                    text: modelData
                }
            }
        }
    }
}

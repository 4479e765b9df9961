import QtQuick 2.15
import Orvel 1.0
import "Components"

// The 1D page for wall panels and phones: the header, the location's status row, one panel per
// subsystem and a footer of exclusive pages. The subsystem panels are the families' QML, loaded
// by address.
Rectangle {
    id: page1D
    objectName: "interface1D"
    color: "black"

    // The panels by address: climate and lighting side by side, then shading, then meeting rooms.
    // Each family registers its panel's file with its controls; an empty address loads nothing.
    property var panelUrls: [DuvovodazType.Climate, DuvovodazType.Lighting, DuvovodazType.Shading, DuvovodazType.Coworking]
                            .map(function(type) { return typeof rootUI !== "undefined" && rootUI ? rootUI.panel1DFile(type) : "" })
    // The clock of the header, set every second.
    property date now: new Date()
    // The subsystem whose exclusive page was chosen; -1: none.
    property int selected: -1

    readonly property var location: typeof rootUI !== "undefined" && rootUI && rootUI.project && rootUI.currentLocId >= 0
                                    ? rootUI.project.location(rootUI.currentLocId) : null
    readonly property var engineries: location ? location.engineries : []
    readonly property var panelItems: [climate.item, lighting.item, shading.item, coworking.item]
    readonly property int monopolyType: ClientSettings.p1DforceCoworking ? DuvovodazType.Coworking
                                        : ClientSettings.p1DEnableMonopoly ? selected : -1
    readonly property var monopolyPanel: {
        for (var n = 0; n < panelItems.length; ++n) {
            var panel = panelItems[n]
            if (panel && panel.subjData && panel.subjData.type === monopolyType)
                return panel
        }
        return null
    }
    readonly property url monopolyUrl: monopolyPanel ? monopolyPanel.subjData.monopolyUrl : ""
    readonly property bool footerShown: ClientSettings.p1DEnableMonopoly && !ClientSettings.p1DforceCoworking

    Timer {
        objectName: "clockTimer"
        interval: 1000
        repeat: true
        running: true
        onTriggered: page1D.now = new Date()
    }

    Item {
        id: frame
        anchors.fill: parent
        anchors.margins: ui.c / 2

        Item {
            id: header
            objectName: "header1D"
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            height: ui.c * 1.5 + ui.i

            Logo {
                id: logo
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
            }

            Text {
                objectName: "time1D"
                anchors.centerIn: parent
                font.pixelSize: ui.c
                color: "white"
                text: Qt.formatTime(page1D.now, "hh:mm")
            }

            Row {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: ui.c / 2

                Image {
                    anchors.verticalCenter: parent.verticalCenter
                    width: ui.c / 2
                    height: width
                    sourceSize: Qt.size(width, height)
                    source: "image://orvel/Classic/Images/calendar.svg?application.system1=#FFFFFF"
                }

                Text {
                    objectName: "date1D"
                    anchors.verticalCenter: parent.verticalCenter
                    font.pixelSize: ui.c / 2
                    color: "white"
                    text: Qt.formatDate(page1D.now, "dd.MM.yyyy")
                }

                Image {
                    objectName: "goto3D"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: ClientSettings.enableSwitchTo1D
                    width: ui.c
                    height: width
                    sourceSize: Qt.size(width, height)
                    source: "Components/Images/goto3D.svg"

                    MouseArea {
                        anchors.fill: parent
                        onClicked: ClientSettings.start3D = true
                    }
                }
            }
        }

        Item {
            id: body
            anchors.top: header.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: footer.top
            anchors.bottomMargin: ui.c / 2

            Flickable {
                id: statusRow
                objectName: "statusRow1D"
                anchors.top: parent.top
                anchors.left: parent.left
                anchors.right: parent.right
                height: visible ? ui.c * 2 : 0
                visible: page1D.engineries.length > 0
                clip: true
                contentWidth: statusButtons.width
                contentHeight: height
                flickableDirection: Flickable.HorizontalFlick
                interactive: contentWidth > width
                boundsBehavior: Flickable.StopAtBounds

                Row {
                    id: statusButtons
                    spacing: ui.c / 2
                    // Shares of the row after the gaps, never below 3 cells; then the row scrolls.
                    readonly property real buttonWidth: {
                        var n = page1D.engineries.length
                        return n > 0 ? Math.max((statusRow.width - (n - 1) * spacing) / n, ui.c * 3) : 0
                    }

                    Repeater {
                        model: page1D.engineries
                        delegate: MouseArea {
                            objectName: "statusButton1D"
                            readonly property var control: modelData
                            readonly property color colour: control.active ? Skin.buttonBlackBorderHighLight : "#FFFFFF"
                            width: statusButtons.buttonWidth
                            height: statusRow.height
                            onClicked: control.clicked()

                            Rectangle {
                                anchors.fill: parent
                                radius: ui.c * 0.6
                                color: "#1B1C20"
                            }

                            Row {
                                anchors.centerIn: parent
                                spacing: ui.c / 4

                                Image {
                                    objectName: "statusIcon1D"
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: ui.c
                                    height: width
                                    sourceSize: Qt.size(width, height)
                                    source: control.logo !== ""
                                            ? "image://orvel/Classic/Images/Status/" + control.logo + "?application.system1=" + colour : ""
                                }

                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    font.pixelSize: ui.c / 2
                                    color: "#CFD1DA"
                                    // Captions come from the project: plain text.
                                    textFormat: Text.PlainText
                                    text: control.label
                                }
                            }
                        }
                    }
                }
            }

            Flickable {
                id: panels
                objectName: "panels1D"
                anchors.top: statusRow.bottom
                anchors.topMargin: ui.c * 0.6
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                visible: !monopolyLoader.item
                clip: true
                contentWidth: width
                contentHeight: panelColumn.height
                boundsBehavior: Flickable.StopAtBounds

                Column {
                    id: panelColumn
                    width: panels.width
                    spacing: ui.c * 0.4

                    Row {
                        id: pairRow
                        spacing: panelColumn.spacing
                        readonly property real half: (panelColumn.width - spacing) / 2

                        Loader {
                            id: climate
                            objectName: "climatePanel"
                            width: pairRow.half
                            visible: item !== null && item.subgShell !== null
                            source: page1D.panelUrls[0] || ""
                            onLoaded: item.width = Qt.binding(function() { return climate.width })
                        }

                        Loader {
                            id: lighting
                            objectName: "lightingPanel"
                            width: pairRow.half
                            visible: item !== null && item.subgShell !== null
                            source: page1D.panelUrls[1] || ""
                            onLoaded: item.width = Qt.binding(function() { return lighting.width })
                        }
                    }

                    Loader {
                        id: shading
                        objectName: "shadingPanel"
                        width: panelColumn.width
                        visible: item !== null && item.subgShell !== null
                        source: page1D.panelUrls[2] || ""
                        onLoaded: item.width = Qt.binding(function() { return shading.width })
                    }

                    Loader {
                        id: coworking
                        objectName: "coworkingPanel"
                        width: panelColumn.width
                        visible: item !== null && item.subgShell !== null
                        source: page1D.panelUrls[3] || ""
                        onLoaded: item.width = Qt.binding(function() { return coworking.width })
                    }
                }
            }

            Loader {
                id: monopolyLoader
                objectName: "monopolyLoader"
                anchors.fill: parent
                source: page1D.monopolyUrl
                onLoaded: {
                    if (item.subjData === null && page1D.monopolyPanel)
                        item.subjData = page1D.monopolyPanel.subjData
                }
            }
        }

        Item {
            id: footer
            objectName: "footer1D"
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            height: ui.c * 1.5

            Row {
                objectName: "footerButtons"
                anchors.centerIn: parent
                spacing: ui.c / 5
                visible: page1D.footerShown

                Repeater {
                    model: page1D.panelItems
                    delegate: MouseArea {
                        objectName: "footerButton"
                        readonly property var panel: modelData
                        readonly property bool chosen: panel && panel.subjData && page1D.monopolyType === panel.subjData.type
                        // Only subsystems the location has and the user may see.
                        visible: panel !== null && panel !== undefined && panel.subgShell !== null
                                 && panel.accessRights !== AccessRights.None
                        width: ui.c * 1.3
                        height: width
                        onClicked: page1D.selected = panel.subjData.type

                        Rectangle {
                            objectName: "footerButtonBackground"
                            anchors.fill: parent
                            radius: ui.c / 8
                            color: parent.chosen ? parent.panel.subjData.color : "transparent"
                        }

                        DuvovodazIcon {
                            anchors.centerIn: parent
                            width: parent.width
                            background: "transparent"
                            source: parent.panel && parent.panel.subjData ? parent.panel.subjData.icon : ""
                            color: "white"
                        }
                    }
                }
            }

            Image {
                objectName: "brandLogo"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                height: ui.c / 2
                width: height * 8.3125
                sourceSize: Qt.size(width, height)
                source: "qrc:/Classic/Images/BELVO_ADVANCE_LOGO.svg"
            }
        }
    }
}

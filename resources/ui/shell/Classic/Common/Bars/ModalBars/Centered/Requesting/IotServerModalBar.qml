import QtQuick 2.15
import ".."
import "../../../../Controls"

// Asks for an MQTT broker: address, ports, TLS, user and password. It can be driven from the
// keyboard alone: Up and Down walk the rows, Left and Right the two buttons.
RequestingModalBar {
    id: bar

    property string host: ""
    property string port: "1883"
    property string webport: "80"
    property alias user: userInput.text
    property alias pass: passInput.text
    property bool useSSL: false
    property bool doLoad: false

    readonly property real cellWidth: ui.c * 6 + ui.i * 5
    readonly property real cellHeight: ui.c * 1.5 + ui.i

    function colorOf(item) {
        return item.activeFocus ? Skin.commonBar.preferencesBarSelectedTabName : Skin.settingsMain
    }

    function askHost() {
        var pad = rootUI.createBar("Classic/Common/Bars/ModalBars/Centered/Requesting/Keyboards/IpKeyboardModalBar", {})
        if (!pad) {
            console.warn("the broker bar could not open the address pad")
            return
        }
        pad.setHost(bar.host)
        pad.done.connect(function() {
            bar.host = pad.ip()
            hostBox.forceActiveFocus()
        })
        pad.open()
    }

    function finish(load) {
        doLoad = load
        done(true)
    }

    // The bar takes the focus as it opens; the address row then has it.
    onOpened: hostBox.forceActiveFocus()

    Column {
        id: rows
        anchors.centerIn: parent
        spacing: ui.i

        Row {
            spacing: ui.i
            Text {
                width: bar.cellWidth
                anchors.verticalCenter: parent.verticalCenter
                font.pixelSize: ui.fsm
                color: Skin.settingsMain
                text: Langpack.barPreferencesTabProjectLabelBrokerHost
            }
            Rectangle {
                id: hostBox
                objectName: "hostBox"
                width: bar.cellWidth
                height: bar.cellHeight
                color: "transparent"
                border.width: 2
                border.color: bar.colorOf(hostBox)
                // Set by hand: a KeyNavigation link would also become the password's way down.
                Keys.onUpPressed: passInput.forceActiveFocus()
                KeyNavigation.down: portInput
                KeyNavigation.tab: portInput
                Keys.onReturnPressed: bar.askHost()
                Keys.onEnterPressed: bar.askHost()

                Text {
                    anchors.fill: parent
                    anchors.margins: ui.i
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: ui.fss * 2
                    color: bar.colorOf(hostBox)
                    textFormat: Text.PlainText
                    text: bar.host
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: bar.askHost()
                }
            }
        }

        Row {
            spacing: ui.i
            Text {
                width: bar.cellWidth
                anchors.verticalCenter: parent.verticalCenter
                font.pixelSize: ui.fsm
                color: Skin.settingsMain
                text: Langpack.barPreferencesTabProjectLabelBrokerPort
            }
            PortInput {
                id: portInput
                objectName: "portInput"
                value: bar.port
                // The keyboard writes the input; the bar follows it.
                onValueChanged: bar.port = value
                width: bar.cellWidth
                height: bar.cellHeight
                innerColor: bar.colorOf(portInput)
                border.color: innerColor
                KeyNavigation.up: hostBox
                KeyNavigation.down: webportInput
                KeyNavigation.tab: webportInput
            }
        }

        Row {
            spacing: ui.i
            Text {
                width: bar.cellWidth
                anchors.verticalCenter: parent.verticalCenter
                font.pixelSize: ui.fsm
                color: Skin.settingsMain
                text: Langpack.barPreferencesTabProjectLabelBrokerWebPort
            }
            PortInput {
                id: webportInput
                objectName: "webportInput"
                value: bar.webport
                // The keyboard writes the input; the bar follows it.
                onValueChanged: bar.webport = value
                width: bar.cellWidth
                height: bar.cellHeight
                innerColor: bar.colorOf(webportInput)
                border.color: innerColor
                KeyNavigation.up: portInput
                KeyNavigation.down: sslBox
                KeyNavigation.tab: sslBox
            }
        }

        Row {
            spacing: ui.i
            MouseArea {
                objectName: "sslCaption"
                width: bar.cellWidth
                height: bar.cellHeight
                onClicked: bar.useSSL = !bar.useSSL
                Text {
                    anchors.fill: parent
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: ui.fsm
                    color: Skin.settingsMain
                    text: Langpack.barPreferencesTabProjectLabelBrokerSsl
                }
            }
            Item {
                width: bar.cellWidth
                height: bar.cellHeight
                Check_Box {
                    id: sslBox
                    objectName: "sslBox"
                    anchors.verticalCenter: parent.verticalCenter
                    checked: bar.useSSL
                    color: bar.colorOf(sslBox)
                    onClicked: bar.useSSL = !bar.useSSL
                    KeyNavigation.up: webportInput
                    KeyNavigation.down: userInput
                    KeyNavigation.tab: userInput
                    Keys.onSpacePressed: bar.useSSL = !bar.useSSL
                }
            }
        }

        Row {
            spacing: ui.i
            Text {
                width: bar.cellWidth
                anchors.verticalCenter: parent.verticalCenter
                font.pixelSize: ui.fsm
                color: Skin.settingsMain
                text: Langpack.barPreferencesTabProjectLabelBrokerUser
            }
            Rectangle {
                width: bar.cellWidth
                height: bar.cellHeight
                color: "transparent"
                border.width: 2
                border.color: bar.colorOf(userInput)
                TextInput {
                    id: userInput
                    objectName: "userInput"
                    anchors.fill: parent
                    anchors.margins: ui.i
                    verticalAlignment: TextInput.AlignVCenter
                    font.pixelSize: ui.fsm
                    color: bar.colorOf(userInput)
                    clip: true
                    KeyNavigation.up: sslBox
                    KeyNavigation.down: passInput
                    KeyNavigation.tab: passInput
                }
            }
        }

        Row {
            spacing: ui.i
            Text {
                width: bar.cellWidth
                anchors.verticalCenter: parent.verticalCenter
                font.pixelSize: ui.fsm
                color: Skin.settingsMain
                text: Langpack.barPreferencesTabProjectLabelBrokerPassword
            }
            Rectangle {
                width: bar.cellWidth
                height: bar.cellHeight
                color: "transparent"
                border.width: 2
                border.color: bar.colorOf(passInput)
                TextInput {
                    id: passInput
                    objectName: "passInput"
                    anchors.fill: parent
                    anchors.margins: ui.i
                    verticalAlignment: TextInput.AlignVCenter
                    echoMode: TextInput.Password
                    font.pixelSize: ui.fsm
                    color: bar.colorOf(passInput)
                    clip: true
                    KeyNavigation.up: userInput
                    KeyNavigation.down: loadButton
                    KeyNavigation.tab: loadButton
                }
            }
        }

        Row {
            anchors.right: parent.right
            spacing: ui.i

            MouseArea {
                id: loadButton
                objectName: "loadButton"
                width: ui.c * 4 + ui.i * 3
                height: bar.cellHeight
                onClicked: bar.finish(true)
                KeyNavigation.right: saveButton
                KeyNavigation.left: saveButton
                Keys.onUpPressed: passInput.forceActiveFocus()
                KeyNavigation.tab: saveButton
                Keys.onReturnPressed: bar.finish(true)
                Keys.onEnterPressed: bar.finish(true)
                Rectangle {
                    anchors.fill: parent
                    color: "transparent"
                    border.width: 2
                    border.color: bar.colorOf(loadButton)
                }
                Text {
                    anchors.fill: parent
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: ui.fsn
                    color: bar.colorOf(loadButton)
                    text: Langpack.barSelectServerLoadLabel
                }
            }
            MouseArea {
                id: saveButton
                objectName: "saveButton"
                width: ui.c * 4 + ui.i * 3
                height: bar.cellHeight
                onClicked: bar.finish(false)
                KeyNavigation.left: loadButton
                KeyNavigation.right: loadButton
                Keys.onUpPressed: passInput.forceActiveFocus()
                KeyNavigation.tab: hostBox
                Keys.onReturnPressed: bar.finish(false)
                Keys.onEnterPressed: bar.finish(false)
                Rectangle {
                    anchors.fill: parent
                    color: "transparent"
                    border.width: 2
                    border.color: bar.colorOf(saveButton)
                }
                Text {
                    anchors.fill: parent
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: ui.fsn
                    color: bar.colorOf(saveButton)
                    text: Langpack.barSelectServerSaveLabel
                }
            }
        }
    }
}

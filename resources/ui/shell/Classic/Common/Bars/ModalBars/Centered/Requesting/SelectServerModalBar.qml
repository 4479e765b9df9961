import QtQuick 2.15
import ".."
import "../../../../Controls"

// Asks for an application server: its address (typed on the address pad or found on the network),
// its port, and either a password kept with the entry or the choice to ask for it at every load.
RequestingModalBar {
    id: bar

    property string host: ""
    property string port: ""
    property alias pass: passwordInput.text
    property bool checkPass: false
    property string serverName: ""
    property bool doLoad: false

    readonly property real boxWidth: ui.c * 6 + ui.i * 5
    readonly property real boxHeight: ui.c * 1.5 + ui.i

    function editPass() {
        passwordInput.text = ""
        passwordInput.forceActiveFocus()
    }

    function ask(name, preset) {
        var asked = rootUI.createBar("Classic/Common/Bars/ModalBars/Centered/Requesting/" + name, {})
        if (!asked)
            console.warn("the server bar could not open", name)
        else
            preset(asked)
        return asked
    }

    function askHost() {
        var pad = ask("Keyboards/IpKeyboardModalBar", function(pad) { pad.setHost(bar.host) })
        if (!pad)
            return
        pad.done.connect(function() { bar.host = pad.ip() })
        pad.open()
    }

    function askPort() {
        var pad = ask("Keyboards/PortKeyboardModalBar", function(pad) { pad.data = bar.port === "" ? "0" : bar.port })
        if (!pad)
            return
        pad.done.connect(function() { bar.port = pad.data })
        pad.open()
    }

    function findServer() {
        var finder = ask("FindServerModalBar", function() {})
        if (!finder)
            return
        finder.done.connect(function(found) {
            if (found.host !== "" && found.port !== "") {
                bar.host = found.host
                bar.port = String(found.port)
            }
            bar.serverName = found.name
        })
        finder.open()
    }

    function finish(load) {
        doLoad = load
        done({ "doLoad": bar.doLoad, "host": bar.host, "pass": bar.pass, "serverName": bar.serverName })
    }

    onCheckPassChanged: {
        if (checkPass)
            passwordInput.text = ""
    }

    Column {
        anchors.centerIn: parent
        spacing: ui.c / 2

        Grid {
            columns: 2
            spacing: ui.c / 2
            verticalItemAlignment: Grid.AlignVCenter

            Text {
                font.pixelSize: ui.fsm
                color: Skin.settingsMain
                text: Langpack.barPreferencesTabProjectLabelServerHost
            }
            Row {
                spacing: ui.c / 2

                Rectangle {
                    objectName: "hostBox"
                    width: bar.boxWidth
                    height: bar.boxHeight
                    color: "transparent"
                    border.width: 1
                    border.color: Skin.settingsMain

                    Text {
                        anchors.fill: parent
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.pixelSize: ui.fss * 2
                        color: Skin.settingsMain
                        textFormat: Text.PlainText
                        text: bar.host
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: bar.askHost()
                    }
                }
                MouseArea {
                    objectName: "searchButton"
                    anchors.verticalCenter: parent.verticalCenter
                    width: ui.c * 2 + ui.i
                    height: ui.c * 3.5 + ui.i
                    onClicked: bar.findServer()

                    OrvelImage {
                        anchors.centerIn: parent
                        width: parent.width
                        height: width
                        source: "image://orvel/Classic/Images/Search.svg?application.system1=" + Skin.settingsMain
                    }
                }
            }

            Text {
                font.pixelSize: ui.fsm
                color: Skin.settingsMain
                text: Langpack.barPreferencesTabProjectLabelServerPort
            }
            Rectangle {
                objectName: "portBox"
                width: bar.boxWidth
                height: bar.boxHeight
                color: "transparent"
                border.width: 1
                border.color: Skin.settingsMain

                Text {
                    anchors.fill: parent
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: ui.fss * 2
                    color: Skin.settingsMain
                    text: bar.port
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: bar.askPort()
                }
            }

            Item { width: 1; height: 1 }
            Check_Box {
                objectName: "checkPassBox"
                width: ui.c * 4 + ui.i * 3
                checked: bar.checkPass
                label: Langpack.barPreferencesTabProjectLabelServerCheckPassword
                onClicked: bar.checkPass = !bar.checkPass
            }

            Text {
                font.pixelSize: ui.fsm
                color: Skin.settingsMain
                text: Langpack.barPreferencesTabProjectLabelServerPassword
            }
            Rectangle {
                width: bar.boxWidth
                height: bar.boxHeight
                color: "transparent"
                border.width: 1
                border.color: Skin.settingsMain
                enabled: !bar.checkPass
                opacity: enabled ? 1 : 0.5

                TextInput {
                    id: passwordInput
                    objectName: "passwordInput"
                    anchors.fill: parent
                    anchors.margins: ui.i
                    horizontalAlignment: TextInput.AlignHCenter
                    verticalAlignment: TextInput.AlignVCenter
                    echoMode: TextInput.Password
                    font.pixelSize: ui.fss * 2
                    color: Skin.settingsMain
                    clip: true
                }
            }
        }

        Row {
            anchors.right: parent.right
            spacing: ui.c / 2

            Repeater {
                model: [{ "key": "barSelectServerSaveLabel", "load": false, "name": "saveButton" },
                        { "key": "barSelectServerLoadLabel", "load": true, "name": "loadButton" }]
                delegate: MouseArea {
                    objectName: modelData.name
                    width: ui.c * 4 + ui.i * 3
                    height: ui.c * 1.5 + ui.i
                    onClicked: bar.finish(modelData.load)

                    Rectangle {
                        anchors.fill: parent
                        color: "transparent"
                        border.width: 1
                        border.color: Skin.settingsMain
                    }
                    Text {
                        anchors.fill: parent
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.pixelSize: ui.fsn
                        color: Skin.settingsMain
                        text: Langpack[modelData.key]
                    }
                }
            }
        }
    }
}

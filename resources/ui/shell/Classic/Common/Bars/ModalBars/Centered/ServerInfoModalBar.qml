import QtQuick 2.15
import Orvel 1.0

// What an application server says of itself in its discovery answer, one line per item, as
// plain text: every value comes from the network.
SelfDestructiveModalBar {
    id: bar
    objectName: "serverInfoBar"

    property var info: null
    property alias lines: linesModel

    // A value as it reads in a line: nested records as their JSON text, absent ones empty.
    function shown(value) {
        if (value === undefined || value === null)
            return ""
        if (typeof value === "object")
            return JSON.stringify(value)
        return String(value)
    }

    function fill() {
        linesModel.clear()
        if (!info)
            return
        var add = function(text) { linesModel.append({ line: text }) }
        var server = info.server || {}
        var project = info.project || {}
        var hardware = info.hardware || {}
        add("vdp: " + shown(info.vdp))
        add("server:")
        add("  version: " + shown(server.version))
        add("  build: " + shown(server.build))
        add("  date: " + shown(server.date))
        add("  listen:")
        var listen = server.listen || []
        for (var i = 0; i < listen.length; ++i) {
            var e = listen[i] || {}
            add("    " + shown(e.address) + "/" + shown(e.port) + "," + shown(e.protocol) + "/" + shown(e.service))
        }
        add("project:")
        add("  id: " + shown(project.id))
        add("  version: " + shown(project.version))
        add("  name: " + shown(project.name))
        add("  title: " + shown(project.title))
        add("hardware:")
        add("  interfaces:")
        var interfaces = hardware.interfaces || []
        for (var j = 0; j < interfaces.length; ++j)
            add("    " + shown((interfaces[j] || {}).ip))
    }

    caption.textFormat: Text.PlainText
    onOpened: fill()

    ListModel { id: linesModel }

    ListView {
        id: linesView
        objectName: "lines"
        anchors.fill: parent
        anchors.margins: ui.c / 2
        clip: true
        model: linesModel
        delegate: Text {
            width: linesView.width
            text: model.line
            textFormat: Text.PlainText
            color: Skin.settingsMain
            font.pixelSize: ui.fsm
        }
    }
}

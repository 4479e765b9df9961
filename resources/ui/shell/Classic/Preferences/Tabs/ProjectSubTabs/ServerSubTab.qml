import QtQuick 2.15

// Application servers on the network. An entry either keeps its password or asks for it at every
// load; when a server refuses the password the load controller calls passError() here.
SourcePage {
    id: page

    property string ip: ""
    property int port: 0
    property string pass: ""
    property bool checkPass: false
    readonly property string serverBar: "SelectServerModalBar"
    readonly property string passwordBar: "AskServerPasswordModalBar"

    signal passError()

    objectName: "SopraServerPage"
    caption: Langpack.applicationProjectLoadingTypeServer

    function take(row) {
        if (row < 0 || row >= model.length)
            return
        var entry = model[row]
        ip = entry.ip || ""
        port = entry.port || 0
        pass = entry.pass || ""
        checkPass = !!entry.checkPass
    }

    function selectCurrent() {
        currentIndex = Global.currentServer
        take(currentIndex)
    }

    function rebuildActions() {
        actions = [
            { "name": Langpack.barPreferencesTabProjectButtonLoadProjectCode, "act": "load", "enabled": count > 0 },
            { "name": Langpack.barPreferencesTabProjectButtonAddProjectCode, "act": "add", "enabled": true },
            { "name": Langpack.barPreferencesTabProjectButtonEditProjectCode, "act": "edit", "enabled": count > 0 },
            { "name": Langpack.barPreferencesTabProjectButtonDeleteProjectCode, "act": "del", "enabled": count > 0 }
        ]
    }

    function loadSelected() {
        load(false)
    }

    function load(wrongPassword) {
        if (currentIndex < 0 || currentIndex >= count)
            return
        if (wrongPassword) {
            Global.currentServer = currentIndex
            Global.changeServerProject(ip, port, ip, port, "", true)
            checkPass = true
            pass = ""
        }
        if (!checkPass) {
            proceed(pass, null)
            return
        }
        var bar = openBar(passwordBar, { "invalidPass": wrongPassword })
        if (!bar)
            return
        bar.done.connect(function(answer) {
            if (answer === true)
                page.proceed(bar.password, bar)
        })
        bar.open()
    }

    function proceed(password, bar) {
        if (!beginLoad())
            return
        if (bar && bar.savePass === checkPass) {
            // The user changed whether this entry keeps its password.
            var keep = !bar.savePass
            Global.changeServerProject(ip, port, ip, port, password, keep)
            checkPass = keep
        }
        var row = indexOf(ip, port)
        if (row >= 0)
            Global.currentServer = row
        Global.setProjectServer(ip, port, password, checkPass)
    }

    function indexOf(host, number) {
        for (var n = 0; n < model.length; ++n) {
            if (model[n].ip === host && model[n].port === number)
                return n
        }
        return -1
    }

    function askServer(preset, take) {
        var bar = openBar(serverBar, preset)
        if (!bar)
            return
        bar.done.connect(function(result) {
            take(bar.host, parseInt(bar.port), bar.pass, bar.serverName, bar.checkPass)
            page.selectCurrent()
            if (bar.doLoad)
                page.loadSelected()
        })
        bar.open()
    }

    function addEntry() {
        askServer({}, function(host, number, password, name, asks) {
            Global.addServerProject(host, number, password, name, asks)
        })
    }

    // The password field starts empty: an edited entry keeps a password only when it is typed again.
    function editEntry() {
        if (currentIndex < 0 || currentIndex >= count)
            return
        var oldIp = ip
        var oldPort = port
        askServer({ "host": ip, "port": String(port), "checkPass": checkPass },
                  function(host, number, password, name, asks) {
                      Global.changeServerProject(oldIp, oldPort, host, number, password, asks)
                  })
    }

    function deleteSelected() {
        Global.delServerProject(ip, port)
        selectCurrent()
    }

    model: Global.serversRecent
    delegate: SourceRow {
        title: modelData.name || ""
        detail: modelData.ip + ":" + modelData.port
        onSelected: page.take(index)
        onActivated: {
            page.take(index)
            page.loadSelected()
        }
    }

    onModelChanged: {
        rebuildActions()
        selectCurrent()
    }
    onPassError: load(true)
    Component.onCompleted: selectCurrent()
}

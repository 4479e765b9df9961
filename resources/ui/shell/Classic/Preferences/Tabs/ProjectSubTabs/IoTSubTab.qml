import QtQuick 2.15

// MQTT brokers that carry a project.
SourcePage {
    id: page

    readonly property string brokerBar: "IotServerModalBar"

    caption: Langpack.applicationProjectLoadingTypeIoT

    function rebuildActions() {
        currentIndex = Global.currentIotProject
        actions = [
            { "name": Langpack.barPreferencesTabProjectButtonLoadProjectCode, "act": "load", "enabled": count > 0 },
            { "name": Langpack.barPreferencesTabProjectButtonAddProjectCode, "act": "add", "enabled": true },
            { "name": Langpack.barPreferencesTabProjectButtonEditProjectCode, "act": "edit", "enabled": count > 0 },
            { "name": Langpack.barPreferencesTabProjectButtonDeleteProjectCode, "act": "del", "enabled": count > 0 }
        ]
    }

    function loadSelected() {
        if (currentIndex < 0 || currentIndex >= count || !beginLoad())
            return
        Global.setProjectBroker(currentIndex)
    }

    function askBroker(preset, take) {
        var bar = openBar(brokerBar, preset)
        if (!bar)
            return
        bar.done.connect(function() {
            take(bar.host, parseInt(bar.port), parseInt(bar.webport), bar.user, bar.pass, bar.useSSL)
            if (bar.doLoad)
                page.loadSelected()
        })
        bar.open()
    }

    function addEntry() {
        askBroker({}, function(host, port, webport, user, pass, ssl) {
            Global.addIotProject(host, port, webport, user, pass, ssl)
            page.currentIndex = Global.currentIotProject
        })
    }

    function editEntry() {
        if (currentIndex < 0 || currentIndex >= count)
            return
        var row = currentIndex
        var entry = model[row]
        askBroker({ "host": entry.host, "port": String(entry.port), "webport": String(entry.webport),
                    "useSSL": !!entry.ssl, "user": entry.user, "pass": entry.pass },
                  function(host, port, webport, user, pass, ssl) {
                      Global.changeIotProject(row, host, port, webport, user, pass, ssl)
                      page.currentIndex = row
                  })
    }

    function deleteSelected() {
        Global.delIotProject(currentIndex)
    }

    model: Global.iotRecent
    delegate: SourceRow {
        title: modelData.name || ""
        detail: modelData.host + ":" + modelData.port + "/" + (modelData.user || "")
        onActivated: page.loadSelected()
    }

    onModelChanged: rebuildActions()
}

import QtQuick 2.15
import Orvel 1.0

// The demonstration projects built into the program, one row per archive found.
SourcePage {
    id: page

    caption: Langpack.applicationProjectLoadingTypeEmbedded

    function oemWord() {
        if (ClientSettings.oem === Oem.Marwen)
            return "Marwen"
        if (ClientSettings.oem === Oem.Wex)
            return "WEX"
        return "Belvo"
    }

    function projects() {
        var rows = []
        var word = oemWord()
        for (var n = 1; Global.fileExists("://Project" + n); ++n) {
            var text = Langpack["applicationProjectEmbeddedProject" + word + n]
            rows.push({ "address": "://Project" + n, "caption": text ? text : "Project" + n })
        }
        return rows
    }

    function rebuildActions() {
        actions = [{ "name": Langpack.barPreferencesTabProjectButtonLoadProjectCode, "act": "load", "enabled": true }]
    }

    function loadSelected() {
        if (currentIndex < 0 || currentIndex >= count)
            return
        if (!beginLoad())
            return
        Global.setProjectEmbedded(model[currentIndex].address)
    }

    model: projects()
    delegate: SourceRow {
        title: modelData.caption
        titleSize: ui.fsm
        onActivated: page.loadSelected()
    }

    Component.onCompleted: {
        var current = Global.projectEmbedded()
        for (var n = 0; n < model.length; ++n) {
            if (model[n].address === current)
                currentIndex = n
        }
    }
}

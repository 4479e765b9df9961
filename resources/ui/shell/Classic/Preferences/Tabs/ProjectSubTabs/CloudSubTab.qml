import QtQuick 2.15

// Cloud projects by their twelve-digit code.
SourcePage {
    id: page

    property string currentCode: Global.currentCloudKey
    readonly property string keyboardBar: "Keyboards/VCloudKeyboardModalBar"

    caption: Langpack.applicationProjectLoadingTypeCloud

    function dashed(code) {
        return code.replace(/^(\d{4})(\d{4})(\d{4})$/, "$1-$2-$3")
    }

    function indexOf(code) {
        for (var n = 0; n < model.length; ++n) {
            if (model[n].key === code)
                return n
        }
        return -1
    }

    function makeCurrent(code) {
        currentCode = code
        currentIndex = indexOf(code)
    }

    function loadSelected() {
        if (currentCode === "" || !beginLoad())
            return
        Global.setProjectCloud(currentCode)
    }

    function askCode(preset, take) {
        var bar = openBar(keyboardBar, {})
        if (!bar)
            return
        if (preset !== "")
            bar.setCloudId(dashed(preset))
        bar.done.connect(function(answer) {
            if (!answer)
                return
            var code = bar.tId()
            var load = bar.doLoad
            take(code)
            page.makeCurrent(code)
            if (load)
                page.loadSelected()
        })
        bar.open()
    }

    function addEntry() {
        askCode("", function(code) { Global.addCloudProject(code) })
    }

    function editEntry() {
        if (currentCode === "")
            return
        var old = currentCode
        askCode(old, function(code) { Global.changeCloudProject(old, code) })
    }

    function deleteSelected() {
        Global.delCloudProject(currentCode)
        makeCurrent(Global.currentCloudKey)
    }

    model: Global.cloudRecent
    delegate: SourceRow {
        title: modelData.name || ""
        detail: page.dashed(modelData.key || "")
        onSelected: page.currentCode = modelData.key
        onActivated: {
            page.currentCode = modelData.key
            page.loadSelected()
        }
    }

    onModelChanged: currentIndex = indexOf(currentCode)
    Component.onCompleted: currentIndex = indexOf(currentCode)
}

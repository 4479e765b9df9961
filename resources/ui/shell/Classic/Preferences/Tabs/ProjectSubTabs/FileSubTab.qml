import QtQuick 2.15

// Project archives on disk, chosen with the system's file dialog.
SourcePage {
    id: page

    caption: Langpack.applicationProjectLoadingTypeFile

    function rebuildActions() {
        // The list is replaced whenever it changes; the selection follows the current file.
        currentIndex = Global.currentFileProject
        actions = [
            { "name": Langpack.barPreferencesTabProjectButtonLoadProjectCode, "act": "load", "enabled": count > 0 },
            { "name": Langpack.barPreferencesTabProjectButtonAddProjectCode, "act": "add", "enabled": true },
            { "name": Langpack.barPreferencesTabProjectButtonEditProjectCode, "act": "edit", "enabled": count > 0 },
            { "name": Langpack.barPreferencesTabProjectButtonDeleteProjectCode, "act": "del", "enabled": count > 0 }
        ]
    }

    function selectedPath() {
        return currentIndex >= 0 && currentIndex < model.length ? model[currentIndex].path : ""
    }

    function loadSelected() {
        var path = selectedPath()
        if (path === "" || !beginLoad())
            return
        Global.setProjectFile(path)
    }

    function addEntry() {
        var path = Global.selectProjectFilePath()
        if (path === "")
            return
        Global.addFileProject(path)
        currentIndex = 0
    }

    function editEntry() {
        if (currentIndex < 0)
            return
        var row = currentIndex
        var path = Global.selectProjectFilePath()
        if (path !== "")
            Global.changeFileProject(row, path)
    }

    function deleteSelected() {
        Global.delFileProject(currentIndex)
        currentIndex = Global.currentFileProject
    }

    model: Global.filesRecent
    delegate: SourceRow {
        title: modelData.name || ""
        detail: modelData.path || ""
        onActivated: page.loadSelected()
    }

    onModelChanged: rebuildActions()
}

import QtQuick 2.15
import Orvel 1.0

// What every project-source page shares: the list of recent entries with its highlight, the four
// actions the preferences frame shows as buttons, the guard that keeps a second load from starting
// while one is under way, and the confirmation before an entry is removed.
Item {
    id: page

    property string caption: ""
    property bool shown: true
    property var actions: []
    property alias list: listView
    property alias model: listView.model
    property alias delegate: listView.delegate
    property alias currentIndex: listView.currentIndex
    readonly property int count: listView.count

    readonly property string barsPath: "Classic/Common/Bars/ModalBars/Centered/Requesting/"

    // Each page implements the ones it offers.
    function doAction(act) {
        if (act === "load")
            loadSelected()
        else if (act === "add")
            addEntry()
        else if (act === "edit")
            editEntry()
        else if (act === "del")
            confirmDelete()
    }
    function loadSelected() {}
    function addEntry() {}
    function editEntry() {}
    function deleteSelected() {}

    function rebuildActions() {
        var some = listView.count > 0
        actions = [
            { "name": Langpack.barPreferencesTabProjectButtonLoadProjectCode, "act": "load", "enabled": some },
            { "name": Langpack.barPreferencesTabProjectButtonAddProjectCode, "act": "add", "enabled": true },
            { "name": Langpack.barPreferencesTabProjectButtonEditProjectCode, "act": "edit", "enabled": some },
            { "name": Langpack.barPreferencesTabProjectButtonDeleteProjectCode, "act": "del", "enabled": some }
        ]
    }

    // A project is only chosen while nothing is loading; the rights of a signed-in user belong to
    // the project they were read for, so they go before another one is set.
    function beginLoad() {
        if (logic.projectStatus !== ProjectStatus.Empty && logic.projectStatus !== ProjectStatus.Active)
            return false
        logic.authData.clearPermissions()
        return true
    }

    function openBar(name, properties) {
        var bar = rootUI.createBar(barsPath + name, properties || {})
        if (!bar)
            console.warn("the project page could not open", name)
        return bar
    }

    function confirmDelete() {
        if (listView.count === 0)
            return
        var bar = openBar("ConfirmModalBar", { "message": Langpack.barPreferencesTabProjectServerDelete })
        if (!bar)
            return
        bar.done.connect(function(answer) {
            if (answer)
                page.deleteSelected()
        })
        bar.open()
    }

    ListView {
        id: listView
        objectName: "entries"
        anchors.fill: parent
        clip: true
        spacing: ui.i
        currentIndex: -1
        boundsBehavior: Flickable.StopAtBounds
        highlightMoveDuration: 200
        highlightFollowsCurrentItem: true
        highlight: Rectangle {
            color: Skin.commonBar.preferencesBarSelectedTabName
        }
        onCountChanged: page.rebuildActions()
    }

    Component.onCompleted: rebuildActions()
}

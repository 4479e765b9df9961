import QtQuick 2.15
import "../Common/Bars/ModalBars/Centered"

// The settings dialog: the tab captions in a column on the right, the selected tab's page on the
// left. Pages write the client settings themselves; the bar only chooses which page is shown and
// remembers it for the rest of the run.
SelfDestructiveModalBar {
    id: bar

    objectName: "PreferencesModalBar"

    property int curTab: 0
    property alias curTabItem: pageLoader.item
    readonly property bool unlocked: typeof zirCfgManager !== "undefined" && zirCfgManager !== null
                                     && zirCfgManager.logged === true
    readonly property bool hasProject: typeof currentProject !== "undefined" && currentProject !== null

    // Rebuilt with every language pack, so the captions follow a language change.
    readonly property var tabs: [
        {"caption": Langpack.barPreferencesTabLanguageTitle, "page": "LanguageTab", "locked": false},
        {"caption": Langpack.barPreferencesTabProjectTitle, "page": "ProjectTab", "locked": false},
        {"caption": Langpack.barPreferencesTabSkinTitle, "page": "SkinTab", "locked": false},
        {"caption": Langpack.barPreferencesTabGraphicsTitle, "page": "GraphicsTab", "locked": false},
        {"caption": Langpack.barPreferencesTabNetworkTitle, "page": "NetworkTab", "locked": false},
        {"caption": Langpack.barPreferencesTabEngineryTitle, "page": "EngineryTab", "locked": true},
        {"caption": Langpack.barPreferencesTabAboutTitle, "page": "AboutTab", "locked": false}
    ]

    function selectPage(page) {
        for (var i = 0; i < tabs.length; ++i) {
            if (tabs[i].page === String(page)) {
                curTab = i
                return
            }
        }
    }

    // The file of a page; a bar built on this one may take some pages from elsewhere.
    function pageSource(page) {
        return "Tabs/" + page + ".qml"
    }

    function isOpenable(index) {
        return index >= 0 && index < tabs.length && (!tabs[index].locked || unlocked)
    }

    caption.text: Langpack.barPreferencesTitle

    // The page of the last visit is there from the start, so a page asked for by name right
    // after creation is the one that stays.
    Component.onCompleted: {
        var stored = sessionSettings.preferencesBarPage
        curTab = isOpenable(stored) ? stored : 0
    }
    onClosed: sessionSettings.preferencesBarPage = curTab
    // A locked page that is not unlocked is never shown, however it got selected.
    onCurTabChanged: {
        if (!isOpenable(curTab))
            curTab = 0
    }

    Connections {
        target: rootUI
        function onProjectChanged() {
            if (Global.projectType !== "empty")
                bar.close()
        }
    }

    Item {
        id: area
        anchors.fill: parent
        anchors.margins: ui.c / 2

        // Rows only, never scrolled: the seven captions always fit.
        Column {
            id: tabList
            objectName: "tabList"
            anchors.top: parent.top
            anchors.right: parent.right
            width: ui.c * 7 + ui.i * 6

            Repeater {
                model: bar.tabs
                delegate: MouseArea {
                    id: row
                    objectName: "tab_" + modelData.page
                    width: tabList.width
                    height: ui.c * 1.5 + ui.i
                    enabled: !modelData.locked || bar.hasProject
                    opacity: enabled ? 1 : 0.3
    
                    // Asked by the PIN pad this row opens.
                    function checkPin(password) {
                        if (!bar.hasProject || !currentProject.checkPin(password))
                            return false
                        zirCfgManager.logged = true
                        bar.curTab = index
                        return true
                    }
    
                    onClicked: {
                        if (modelData.locked && !bar.unlocked) {
                            if (!bar.hasProject)
                                return
                            var pad = rootUI.createBar("Classic/Common/Bars/ModalBars/Centered/PinpadModalBar",
                                                              {"btnsColor": Skin.settingsMain, "control": row})
                            if (pad)
                                pad.open()
                            return
                        }
                        bar.curTab = index
                    }
    
                    Text {
                        anchors.fill: parent
                        verticalAlignment: Text.AlignVCenter
                        wrapMode: Text.Wrap
                        font.pixelSize: ui.fsm
                        color: index === bar.curTab ? Skin.commonBar.preferencesBarSelectedTabName : Skin.settingsMain
                        text: modelData.caption
                    }
                }
            }
        }

        Rectangle {
            id: divider
            objectName: "divider"
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.right: tabList.left
            anchors.rightMargin: ui.c / 2
            width: ui.i / 2
            color: Skin.commonBar.preferencesBarSectionDivider
        }

        Loader {
            id: pageLoader
            objectName: "pageLoader"
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: divider.left
            anchors.rightMargin: ui.c / 2
            source: bar.curTab >= 0 && bar.curTab < bar.tabs.length ? bar.pageSource(bar.tabs[bar.curTab].page) : ""
            onStatusChanged: {
                if (status === Loader.Error)
                    console.warn("the preferences page", source, "cannot be loaded")
            }
        }
    }
}

import QtQuick 2.15
import "ProjectSubTabs"

// The Project page of the preferences: one page per kind of project source, the page of the
// stored source in front. The sign-in pages are loaded by address, so this page does not depend on
// how they are built.
Item {
    id: tab

    readonly property var pages: [embeddedPage, serverPage, cloudPage, filePage, iotPage, authPage]
    readonly property var shownPages: pages.filter(function(page) { return page.shown })
    property int currentIndex: -1
    readonly property Item currentPage: currentIndex >= 0 && currentIndex < shownPages.length
                                        ? shownPages[currentIndex] : null
    readonly property var startTypes: ["embedded", "server", "cloud", "file", "broker", "auth"]

    function selectPage(index) {
        currentIndex = index
    }

    // The stored source's page, or none when that page is not offered.
    function startIndex() {
        var page = pages[startTypes.indexOf(Global.projectType)]
        return page ? shownPages.indexOf(page) : -1
    }

    function loadAuthOnStart() {
        if (authLoader.item)
            authLoader.item.loadOnStart()
    }

    objectName: "projectSettings"

    Row {
        id: captions
        objectName: "captions"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: ui.c * 1.5 + ui.i
        spacing: ui.i

        Repeater {
            model: tab.shownPages
            delegate: MouseArea {
                objectName: "caption" + index
                width: (captions.width - ui.i * (tab.shownPages.length - 1)) / tab.shownPages.length
                height: captions.height
                onClicked: tab.selectPage(index)

                Rectangle {
                    anchors.fill: parent
                    color: Skin.commonBar.preferencesBarSelectedTabName
                    visible: tab.currentIndex === index
                }
                Text {
                    anchors.fill: parent
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: ui.fsn
                    color: Skin.settingsMain
                    elide: Text.ElideRight
                    text: modelData.caption
                }
            }
        }
    }

    Item {
        id: area
        anchors.top: captions.bottom
        anchors.topMargin: ui.i
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: buttons.top
        anchors.bottomMargin: ui.i

        EmbeddedSubTab { id: embeddedPage; anchors.fill: parent; visible: tab.currentPage === this }
        ServerSubTab {
            id: serverPage
            anchors.fill: parent
            shown: !ClientSettings.interfaceV5
            visible: tab.currentPage === this
        }
        CloudSubTab { id: cloudPage; anchors.fill: parent; visible: tab.currentPage === this }
        FileSubTab { id: filePage; anchors.fill: parent; visible: tab.currentPage === this }
        IoTSubTab { id: iotPage; anchors.fill: parent; visible: tab.currentPage === this }
        Item {
            id: authPage
            objectName: "authPage"
            property string caption: Langpack.applicationProjectLoadingTypeAuth
            property bool shown: true
            property var actions: authLoader.item && authLoader.item.actions ? authLoader.item.actions : []
            function doAction(act) {
                if (authLoader.item)
                    authLoader.item.doAction(act)
            }
            anchors.fill: parent
            visible: tab.currentPage === this

            Loader {
                id: authLoader
                anchors.fill: parent
                source: "ProjectSubTabs/AuthTab.qml"
            }
        }
    }

    Row {
        id: buttons
        objectName: "actions"
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        height: ui.c * 1.5 + ui.i
        spacing: ui.i
        readonly property var actions: tab.currentPage && tab.currentPage.actions ? tab.currentPage.actions : []

        Repeater {
            model: buttons.actions
            delegate: MouseArea {
                objectName: "action_" + modelData.act
                width: (buttons.width - ui.i * (buttons.actions.length - 1)) / buttons.actions.length
                height: buttons.height
                enabled: modelData.enabled
                opacity: enabled ? 1 : 0.3
                onClicked: tab.currentPage.doAction(modelData.act)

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
                    elide: Text.ElideRight
                    text: modelData.name
                }
            }
        }
    }

    Component.onCompleted: currentIndex = startIndex()
}

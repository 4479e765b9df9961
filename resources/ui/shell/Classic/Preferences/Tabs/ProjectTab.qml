import QtQuick 2.15
import ".."
import "ProjectSubTabs"

// The Project page of the preferences: one page per kind of project source, the page of the
// stored source in front. The sign-in pages are loaded by address, so this page does not depend on
// how they are built.
PagedFrame {
    id: tab

    // The kind of stored source each page stands for, in the order of the pages.
    readonly property var startTypes: ["embedded", "server", "cloud", "file", "broker", "auth"]

    function loadAuthOnStart() {
        if (authLoader.item)
            authLoader.item.loadOnStart()
    }

    objectName: "projectSettings"
    anchors.fill: parent
    // A stored source whose page is not offered selects none.
    Component.onCompleted: currentIndex = startTypes.indexOf(Global.projectType)

    EmbeddedSubTab {}
    ServerSubTab { shown: !ClientSettings.interfaceV5 }
    CloudSubTab {}
    FileSubTab {}
    IoTSubTab {}
    Item {
        id: authPage
        objectName: "authPage"
        property string caption: Langpack.applicationProjectLoadingTypeAuth
        property var actions: authLoader.item && authLoader.item.actions ? authLoader.item.actions : []
        function doAction(act) {
            if (authLoader.item)
                authLoader.item.doAction(act)
        }

        Loader {
            id: authLoader
            anchors.fill: parent
            source: "ProjectSubTabs/AuthTab.qml"
        }
    }
}

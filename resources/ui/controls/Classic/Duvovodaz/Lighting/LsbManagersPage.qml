import QtQuick 2.15
import Orvel 1.0

// The DALI page of the lighting side bar: the configuration login, and once signed in the
// manager selector with the configuration of the selected manager under it. Managers on a DALI
// bus get the DALI configuration; any other choice, or none, an empty item.
Item {
    id: page
    objectName: "lsbManagersPage"

    readonly property bool hasConfigurator: typeof zirCfgManager !== "undefined" && zirCfgManager !== null
    readonly property bool logged: hasConfigurator && zirCfgManager.logged
    readonly property real contentWidth: ui.c * 6 + ui.i * 5
    property alias pinpad: pinpad
    property alias selector: managers
    property alias config: configLoader

    function isDaliManager(type) {
        return type === ManagerType.Dali || type === ManagerType.Vintra || type === ManagerType.KestraDali
    }

    function reload() {
        var entry = managers.currentEntry
        if (entry && isDaliManager(entry.type))
            configLoader.setSource("qrc:/Classic/Duvovodaz/Lighting/ManagerConfigs/DaliManagerConfig.qml",
                                   {"entityId": entry.id})
        else
            configLoader.setSource("qrc:/Classic/Duvovodaz/Lighting/ManagerConfigs/NoManagerConfig.qml", {})
    }

    width: contentWidth

    LsbPinpad {
        id: pinpad
        anchors.centerIn: parent
        btnsColor: Skin.lighting.main
    }

    ManagersList {
        id: managers
        y: ui.c * 2 + ui.i
        anchors.horizontalCenter: parent.horizontalCenter
        visible: page.logged
        onCurrentEntryChanged: page.reload()
        Component.onCompleted: page.reload()
    }

    Loader {
        id: configLoader
        objectName: "managerConfig"
        anchors.top: managers.bottom
        anchors.topMargin: ui.i
        anchors.horizontalCenter: parent.horizontalCenter
        visible: page.logged
    }
}

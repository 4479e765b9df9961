import QtQuick 2.15

// The DALI manager the lighting side bar configures: the name of the selected one between two
// arrows. The sides step to the previous or next manager, the middle opens the list of all of
// them. The list is the configurator's while it is signed in, and none otherwise; the selection
// is the configurator's `managerIdx` (-1 for none).
Item {
    id: selector
    objectName: "managersList"

    readonly property bool hasConfigurator: typeof zirCfgManager !== "undefined" && zirCfgManager !== null
    readonly property bool logged: hasConfigurator && zirCfgManager.logged
    property var list: []
    property int currentIndex: -1
    readonly property var currentEntry: currentIndex >= 0 && currentIndex < list.length ? list[currentIndex] : null
    readonly property string managersBar: "Classic/Common/Bars/ModalBars/Centered/ManagersModalBar"

    function refill() {
        list = logged ? zirCfgManager.getManagerInfoList() : []
        currentIndex = list.length === 0 ? -1 : Math.max(0, Math.min(currentIndex, list.length - 1))
        if (hasConfigurator)
            zirCfgManager.managerIdx = logged && currentEntry ? currentEntry.idx : -1
    }

    function select(index) {
        if (index < 0 || index >= list.length)
            return
        currentIndex = index
        zirCfgManager.managerIdx = list[index].idx
    }

    // After the managers bar: the entry the configurator now has.
    function followConfigurator() {
        if (!hasConfigurator)
            return
        for (var n = 0; n < list.length; ++n) {
            if (list[n].idx === zirCfgManager.managerIdx) {
                currentIndex = n
                return
            }
        }
    }

    function openManagersBar() {
        var bar = rootUI.createBar(managersBar, {})
        if (!bar)
            return
        bar.init(list, currentIndex)
        bar.closed.connect(selector.followConfigurator)
        bar.open()
    }

    function click(x) {
        if (!logged || list.length === 0)
            return
        if (x < ui.c * 2)
            select(Math.max(0, currentIndex - 1))
        else if (x > width - ui.c * 2)
            select(Math.min(list.length - 1, currentIndex + 1))
        else
            openManagersBar()
    }

    width: ui.c * 6 + ui.i * 5
    height: ui.c * 2 + ui.i

    Component.onCompleted: refill()

    Connections {
        target: selector.hasConfigurator ? zirCfgManager : null
        function onLoggedChanged() {
            selector.refill()
        }
    }

    Image {
        id: frame
        objectName: "selectorImage"
        anchors.centerIn: parent
        width: ui.c * 4 + ui.i * 3
        height: ui.c * 2 + ui.i
        sourceSize: Qt.size(width, height)
        source: "image://orvel/Classic/Images/Duvovodaz/Lighting/LightSelector.svg?iconSystem1=" + Skin.lighting.main
    }

    ListView {
        id: names
        objectName: "managerNames"
        anchors.centerIn: parent
        width: ui.c * 2 + ui.i
        height: parent.height
        orientation: ListView.Horizontal
        interactive: false
        clip: true
        model: selector.currentEntry ? [selector.currentEntry] : []
        delegate: Text {
            objectName: "managerName"
            width: names.width
            height: names.height
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            font.pixelSize: ui.fsn
            color: Skin.settingsMain
            // A name from the project, shown as it is.
            textFormat: Text.PlainText
            text: modelData && modelData.name !== undefined ? String(modelData.name) : ""
        }
    }

    MouseArea {
        objectName: "selectorArea"
        anchors.fill: parent
        enabled: selector.logged && selector.list.length > 0
        onClicked: selector.click(mouse.x)
    }
}

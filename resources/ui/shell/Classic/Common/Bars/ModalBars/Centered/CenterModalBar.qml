import QtQuick 2.15
import Orvel 1.0

// The standard dialog page: a back button at the top right, a caption beside it and a content
// area below that fades in on open() and out on close(). Concrete bars declare their content as
// children and override doClose() when they must ask before closing.
ModalBar {
    id: bar

    property QtObject object: null
    property QtObject control: null
    default property alias children: contentArea.data
    property alias caption: captionText
    property bool screenWakeLock: false
    property var switchTarget: null
    property alias bgMA: backgroundArea
    property alias background: backgroundRect
    property alias content: contentArea
    property alias closeButton: backButton
    property int blurRadius: 32
    // Where the frame's home button ends, in the container's coordinates, which are the bar's
    // wherever the container keeps it; 0 for a frame that has none.
    readonly property real homeButtonRight: typeof dynBarsContainer !== "undefined" && dynBarsContainer
                                            && dynBarsContainer.homeButtonRight !== undefined
                                            ? dynBarsContainer.homeButtonRight : 0

    property Animation openAnimation: SequentialAnimation {
        NumberAnimation { target: contentArea; property: "opacity"; from: 0; to: 1; duration: 250 }
        ScriptAction { script: bar.opened() }
    }
    property Animation closeAnimation: SequentialAnimation {
        NumberAnimation { target: contentArea; property: "opacity"; from: 1; to: 0; duration: 250 }
        // A bar its owner keeps must not go on covering the scene once it has faded out.
        PropertyAction { target: bar; property: "visible"; value: false }
        ScriptAction { script: bar.closed() }
    }

    function doClose() {
        close()
    }

    parent: dynBarsContainer
    anchors.fill: parent
    visible: false

    KeyNavigation.tab: contentArea
    KeyNavigation.backtab: contentArea

    onVisibleChanged: {
        if (!screenWakeLock)
            return
        if (visible)
            Global.fwLock()
        else
            Global.sdfwLock()
    }
    onClosed: {
        if (switchTarget)
            switchTarget.open()
    }

    // The object may lack a "valid" property; then there is nothing to follow.
    Connections {
        target: bar.object
        ignoreUnknownSignals: true
        function onValidChanged() {
            if (!bar.object.valid)
                bar.close()
        }
    }

    MouseArea {
        id: backgroundArea
        anchors.fill: parent
        // Swallows what would otherwise reach the scene below.
        onWheel: wheel.accepted = true
    }

    Rectangle {
        id: backgroundRect
        anchors.fill: parent
        visible: false
        color: Skin.commonBar.centerModalBarWorkspace
    }

    MouseArea {
        id: backButton
        objectName: "closeButton"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: ui.yStart
        anchors.rightMargin: ui.xStart
        width: ui.c * 2 + ui.i
        height: width
        onClicked: bar.doClose()

        Image {
            anchors.fill: parent
            sourceSize: Qt.size(width, height)
            source: "image://orvel/Classic/Images/Navigation/Back.svg?application.system1=" + Skin.settingsMain
        }
    }

    Text {
        id: captionText
        objectName: "caption"
        anchors.verticalCenter: backButton.verticalCenter
        anchors.left: parent.left
        // The frame's navigation bar lies under the bar, its home button level with the caption:
        // the caption starts half a cell past that button, or a cell in where nothing is there.
        anchors.leftMargin: Math.max(ui.c, bar.homeButtonRight > 0 ? bar.homeButtonRight + ui.c / 2 : 0)
        anchors.right: backButton.left
        anchors.rightMargin: ui.c
        height: ui.c * 2 + ui.i
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: ui.fsb
        color: Skin.commonBar.centerModalBarText
        elide: Text.ElideRight
        clip: true
        opacity: contentArea.opacity
    }

    FocusScope {
        id: contentArea
        objectName: "content"
        anchors.top: captionText.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: ui.c * 3 / 4
        anchors.rightMargin: ui.c * 3 / 4
        anchors.bottomMargin: ui.c * 3 / 4
        opacity: 0
    }
}

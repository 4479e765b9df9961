import QtQuick 2.15
import "Common/Controls"

// The connection indicator: the logo while the network and the session are up, else what is
// missing, blinking and said again every few seconds. A click opens the preferences; a long
// press switches the developer mode.
Item {
    id: logo

    // Without a project there is no server to wait for; the demo needs no network.
    readonly property bool serverConnected: !currentProject || navoConnected
    readonly property bool netActive: netConnected || isDemoSrc
    readonly property color warningColor: Skin.buttonBlackBorderHighLight
    property real blink: 1.0

    width: height
    opacity: enabled ? blink : 0

    OrvelImage {
        id: image
        objectName: "image"
        anchors.fill: parent
        source: !logo.netActive ? "image://orvel/Classic/Images/NoConnectedWifi.svg?iconSystem1=" + logo.warningColor
              : !logo.serverConnected ? "image://orvel/Classic/Images/NoConnectedServer.svg?iconSystem1=" + logo.warningColor
              : "image://orvel/Classic/Images/Logos/Logo.svg"
    }

    NumberAnimation {
        id: blinking
        target: logo
        property: "blink"
        from: 1.0
        to: 0.0
        duration: 1000
        loops: Animation.Infinite
        running: !logo.netActive || !logo.serverConnected
        onRunningChanged: {
            if (!running)
                logo.blink = 1.0
        }
    }

    Timer {
        objectName: "reminder"
        interval: 3000
        repeat: true
        running: true
        onTriggered: {
            if (!logo.netActive)
                mainInterface.showMessage(Langpack.applicationErrorNoNet, logo.warningColor)
            else if (!logo.serverConnected)
                mainInterface.showMessage(Langpack.applicationErrorNoServer, logo.warningColor)
        }
    }

    MouseArea {
        objectName: "logoArea"
        anchors.fill: parent
        pressAndHoldInterval: 4000
        onClicked: {
            var bar = mainInterface.createPreferencesBar()
            if (bar)
                bar.open()
        }
        onPressAndHold: ClientSettings.devMode = !ClientSettings.devMode
    }

    // A stored cloud sign-in source starts on the sign-in page, which signs in by itself.
    Component.onCompleted: {
        if (Global.projectType !== "auth")
            return
        var bar = mainInterface.createPreferencesBar()
        if (!bar)
            return
        bar.opened.connect(function() {
            bar.selectPage("ProjectTab")
            if (bar.curTabItem)
                bar.curTabItem.loadAuthOnStart()
        })
        bar.open()
    }
}

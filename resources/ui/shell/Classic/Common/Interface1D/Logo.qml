import QtQuick 2.15

// The 1D page's connection indicator: it blinks and says what is missing every few seconds
// while the network or the session is down. A click opens the preferences; a long press
// switches the developer mode.
Item {
    id: logo
    objectName: "logo1D"

    // Without a project there is no server to wait for; the demo needs no network.
    readonly property bool connectionGood: !currentProject || navoConnected
    readonly property bool networkGood: netConnected || isDemoSrc
    readonly property color warningColor: Skin.buttonBlackBorderHighLight

    height: ui.c * 1.5 + ui.i
    width: image.width

    Image {
        id: image
        objectName: "logoImage"
        anchors.verticalCenter: parent.verticalCenter
        width: ui.c
        height: ui.c
        sourceSize: Qt.size(width, height)
        source: "qrc:/Classic/Images/configLogo.svg"
    }

    NumberAnimation {
        id: blinking
        objectName: "blinking"
        target: logo
        property: "opacity"
        from: 1.0
        to: 0.0
        duration: 1000
        loops: Animation.Infinite
        running: !logo.networkGood || !logo.connectionGood
        onRunningChanged: {
            if (!running)
                logo.opacity = 1.0
        }
    }

    Timer {
        objectName: "reminder"
        interval: 3000
        repeat: true
        running: true
        onTriggered: {
            if (!logo.networkGood)
                mainInterface.showMessage(Langpack.applicationErrorNoNet, logo.warningColor)
            else if (!logo.connectionGood)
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
}

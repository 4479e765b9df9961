import QtQuick 2.15
import QtQuick.Controls 2.15
import Orvel 1.0
import "qrc:/Classic/Common/Bars/ModalBars/Centered"
import "../../Common/Controls"

// The call bar of a door phone: the door's camera in the middle, the answer, open-door and
// mute buttons at the right, a volume slider at the left. Its owner keeps it and hands it the
// call state; the buttons only tell the owner.
CenterModalBar {
    id: bar
    objectName: Langpack.barDoorPhoneTitle

    property bool hasDtfm: false
    property string url: ""
    property string codec: ""
    property int callState: 0
    readonly property string images: "image://orvel/Classic/Images/Duvovodaz/Handling/"

    signal muted(bool bMute)
    signal sipState(int nState)
    signal answer()
    signal pass()
    signal mute()

    caption.text: Langpack.barDoorPhoneTitle

    onMuted: muteButton.isActive = bMute
    onSipState: callState = nState
    onOpened: view.play(url, codec)
    onBeforeClose: view.stop()

    Slider {
        id: volume
        objectName: "volume"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        orientation: Qt.Vertical
        width: ui.c * 2
        height: parent.height * 0.6
        handle: Image {
            x: volume.leftPadding + (volume.availableWidth - width) / 2
            y: volume.topPadding + volume.visualPosition * (volume.availableHeight - height)
            width: ui.c
            height: width
            sourceSize: Qt.size(width, height)
            source: bar.images + "SliderThumb.svg"
        }
    }

    // The door's camera through the program's player, with the player's state written over it.
    Item {
        id: view
        objectName: "doorVideo"
        anchors.centerIn: parent
        height: parent.height * 0.8
        width: Math.min(height * 4 / 3, parent.width - ui.c * 8)
        readonly property string status: {
            if (!player.started)
                return ""
            switch (player.streamState) {
            case StreamState.Stopped: return Langpack.controlCameraStatusStopped
            case StreamState.Opening: return Langpack.controlCameraStatusOpening
            case StreamState.Running: return ""
            case StreamState.InitError: return Langpack.controlCameraStatusInitError
            case StreamState.PlayError: return Langpack.controlCameraStatusPlayError
            }
            return Langpack.controlCameraStatusUnknownError
        }

        // The codec is the project's hint; the player finds the stream's own.
        function play(url, codec) {
            if (url === "")
                return
            player.url = url
            player.started = true
            player.play()
        }
        function stop() {
            player.started = false
            player.stop()
        }

        Rectangle {
            anchors.fill: parent
            color: "black"
        }
        VideoPlayer {
            id: player
            objectName: "player"
            property bool started: false
            anchors.fill: parent
        }
        Text {
            objectName: "status"
            anchors.centerIn: parent
            textFormat: Text.PlainText
            color: Skin.settingsMain
            font.pixelSize: ui.fss
            text: view.status
        }
    }

    Column {
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: ui.i

        OrvelButton {
            id: answerButton
            objectName: "answerButton"
            isActive: bar.callState === 1
            onClicked: bar.answer()
            // Calls for attention while the door rings.
            SequentialAnimation on backgroundNormal {
                running: answerButton.isActive
                loops: Animation.Infinite
                onRunningChanged: if (!running) answerButton.backgroundNormal = Skin.cv
                ColorAnimation { from: "black"; to: "#0080FF"; duration: 1000; easing.type: Easing.InOutCubic }
                ColorAnimation { from: "#0080FF"; to: "black"; duration: 1000; easing.type: Easing.InOutCubic }
            }
            OrvelImage {
                width: ui.c * 2
                height: width
                source: bar.images + "Answer.svg"
            }
        }
        OrvelButton {
            id: openButton
            objectName: "openButton"
            visible: bar.callState === 3 && bar.hasDtfm
            onClicked: bar.pass()
            OrvelImage {
                width: ui.c * 2
                height: width
                source: bar.images + "Open.svg"
            }
        }
        OrvelButton {
            id: muteButton
            objectName: "muteButton"
            visible: false
            onClicked: bar.mute()
            OrvelImage {
                width: ui.c * 2
                height: width
                source: bar.images + "MicrophoneMute.svg"
            }
        }
    }
}

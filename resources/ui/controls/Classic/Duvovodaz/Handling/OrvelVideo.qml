import QtQuick 2.15
import QtMultimedia 5.15
import Orvel 1.0

// The video of one camera: the program's own player for RTSP cameras, Qt Multimedia's for a
// camera whose player is "QmlVideo", with the stream's state written over it. The player is made
// by play(), so a wrapper that is never played opens nothing.
Item {
    id: wrapper

    property QtObject camera: null
    property bool muted: true
    property alias background: backdrop
    // The player made by the last play(); null before and without a camera.
    property Item player: null
    readonly property bool qmlVideo: player !== null && player.streamState === undefined

    function statusText() {
        if (!player)
            return ""
        if (!qmlVideo) {
            switch (player.streamState) {
            case StreamState.Stopped: return Langpack.controlCameraStatusStopped
            case StreamState.Opening: return Langpack.controlCameraStatusOpening
            case StreamState.Running: return ""
            case StreamState.InitError: return Langpack.controlCameraStatusInitError
            case StreamState.PlayError: return Langpack.controlCameraStatusPlayError
            }
            return Langpack.controlCameraStatusUnknownError
        }
        switch (player.error) {
        case MediaPlayer.ResourceError: return "ResourceError"
        case MediaPlayer.FormatError: return "FormatError"
        case MediaPlayer.NetworkError: return "NetworkError"
        case MediaPlayer.AccessDenied: return "AccessDenied"
        case MediaPlayer.ServiceMissing: return "ServiceMissing"
        }
        return ""
    }

    function createPlayer() {
        if (player) {
            player.destroy()
            player = null
        }
        // A device that is no camera has no stream to play.
        if (!camera || camera.path === undefined)
            return
        if (camera.player !== "QmlVideo") {
            player = Qt.createQmlObject("import Orvel 1.0; VideoPlayer{}", wrapper, "OrvelVideo")
            player.url = camera.path
        } else {
            player = Qt.createQmlObject("import QtMultimedia 5.15; Video{}", wrapper, "OrvelVideo")
            player.muted = Qt.binding(function() { return wrapper.muted })
            player.loops = MediaPlayer.Infinite
            player.source = camera.path
        }
        player.anchors.fill = wrapper
        statusLabel.z = 1
    }

    function play() {
        if (!player)
            createPlayer()
        if (player)
            player.play()
    }

    function stop() {
        if (player)
            player.stop()
    }

    // Another camera: the old one's player goes with it.
    onCameraChanged: {
        if (player) {
            player.destroy()
            player = null
        }
    }

    Rectangle {
        id: backdrop
        objectName: "background"
        anchors.fill: parent
        color: "black"
    }

    Text {
        id: statusLabel
        objectName: "status"
        anchors.centerIn: parent
        textFormat: Text.PlainText
        color: Skin.settingsMain
        font.pixelSize: ui.fss
        text: wrapper.statusText()
    }
}

import QtQuick 2.15
import Orvel 1.0

// The camera plan widget: a caption over the camera's video, framed by two strips in the
// handling colour. The video player is loaded by its document, so the frame stands on its own.
Widget {
    id: gadjet

    width: ui.c * 6 + ui.i * 5
    height: ui.c * 7 + ui.i * 6
    subg: DuvovodazType.Handling

    property alias camName: caption.text
    property bool useQmlVideo: false
    // Handed on to the player once it is loaded.
    property var camera: null
    // The video wrapper's document, which the layer of the cameras' player names; none: no video.
    property url videoSource: ""


    signal clicked()

    function play() {
        if (player.item)
            player.item.play()
    }

    function stop() {
        if (player.item)
            player.item.stop()
    }

    Rectangle {
        objectName: "background"
        anchors.fill: parent
        color: Skin.commonBar.centerModalBarWorkspace
    }

    Rectangle {
        id: topBar
        objectName: "topBar"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: ui.i
        color: Skin.getColorByDuvovodaz(gadjet.subg)
    }

    Rectangle {
        objectName: "bottomBar"
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        height: ui.i
        color: Skin.getColorByDuvovodaz(gadjet.subg)
    }

    Text {
        id: caption
        objectName: "caption"
        y: topBar.height * 1.2
        anchors.right: parent.right
        anchors.rightMargin: ui.c / 4
        horizontalAlignment: Text.AlignRight
        textFormat: Text.PlainText
        color: Skin.getColorByDuvovodaz(gadjet.subg)
        font.pixelSize: ui.fsm * 0.66
        text: "Camera"
    }

    Loader {
        id: player
        objectName: "player"
        anchors.top: caption.bottom
        anchors.bottom: parent.bottom
        anchors.bottomMargin: ui.c / 4
        anchors.left: parent.left
        anchors.right: parent.right
        source: gadjet.videoSource
    }

    Binding {
        target: player.item
        property: "camera"
        value: gadjet.camera
        when: player.item !== null
    }

    MouseArea {
        objectName: "clickArea"
        anchors.fill: parent
        onClicked: gadjet.clicked()
    }
}

import QtQuick 2.15
import QtQuick.Controls 2.15
import Orvel 1.0
import "qrc:/Classic/Common/Bars/ModalBars/Centered"

// The camera viewer: one page per camera, swiped through; only the page in view plays, with
// its sound on. Created with `cameras` (a list) and `current` (the page to start on).
SelfDestructiveModalBar {
    id: bar
    objectName: "cameraViewerBar"

    property var cameras: []
    property int current: 0
    readonly property QtObject currentCamera: cameras && current >= 0 && current < cameras.length
                                              ? cameras[current] : null

    caption.text: currentCamera && currentCamera.name ? currentCamera.name : "Camera"
    // A camera's name is the project's text, shown as it is.
    caption.textFormat: Text.PlainText

    // Stopped as the bar starts to close: a player deleted with the bar would abandon its
    // session without telling the camera.
    onBeforeClose: {
        for (var i = 0; i < pages.count; ++i) {
            var page = pages.itemAt(i)
            if (page && page.video)
                page.video.stop()
        }
    }

    // The cameras go with the project.
    Connections {
        target: typeof mainInterface !== "undefined" ? mainInterface : typeof rootUI !== "undefined" ? rootUI : null
        ignoreUnknownSignals: true
        function onProjectChanged() { bar.close() }
    }

    SwipeView {
        id: pages
        objectName: "cameraPages"
        anchors.fill: parent
        clip: true
        currentIndex: bar.current
        onCurrentIndexChanged: bar.current = currentIndex

        Repeater {
            model: bar.cameras ? bar.cameras.length : 0
            Item {
                id: page
                property alias video: video
                readonly property bool isCurrent: SwipeView.isCurrentItem
                // 4:3, as large as the page allows.
                OrvelVideo {
                    id: video
                    objectName: "cameraVideo_" + index
                    anchors.centerIn: parent
                    width: Math.min(parent.width, parent.height * 4 / 3)
                    height: width * 3 / 4
                    muted: false
                    camera: bar.cameras[index]
                }
                onIsCurrentChanged: isCurrent ? video.play() : video.stop()
                Component.onCompleted: if (isCurrent) video.play()
            }
        }
    }
}

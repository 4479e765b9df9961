import QtQuick 2.15
import ".."

// The interval of a chart, asked in a bar of its own: Show answers with the interval, Close and
// the close button leave without one.
RequestingModalBar {
    id: bar

    property alias frame: intervalFrame
    property alias curInterval: intervalFrame.curInterval
    property alias enableInvalidateStart: intervalFrame.enableInvalidateStart
    property alias enableInvalidateEnd: intervalFrame.enableInvalidateEnd
    property alias startDt: intervalFrame.startDt
    property alias endDt: intervalFrame.endDt
    property alias customInterval: intervalFrame.customInterval

    caption.text: Langpack.barGraphIntervalCaption
    // This bar closes through its own cross instead.
    closeButton.visible: false

    DateTimeIntervalFrame {
        id: intervalFrame
        objectName: "intervalFrame"
        anchors.fill: parent
        onApply: bar.done(data)
        onCancel: bar.close()
    }

    MouseArea {
        id: crossButton
        objectName: "crossButton"
        parent: bar
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: ui.c / 2
        width: ui.c
        height: ui.c
        opacity: bar.content.opacity
        onClicked: bar.doClose()

        Image {
            anchors.fill: parent
            sourceSize: Qt.size(width, height)
            source: "image://orvel/Classic/Images/close_new.svg?application.system1=" + Skin.settingsMain
        }
    }
}

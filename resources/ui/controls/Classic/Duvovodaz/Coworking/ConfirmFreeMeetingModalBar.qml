import QtQuick 2.15
import "qrc:/Classic/Common/Bars/ModalBars/Centered"

// Asks before a booking is released; only its OK answers, once.
RequestingModalBar {
    id: bar
    objectName: "confirmFreeBar"

    property alias message: label.text
    property alias okButton: okArea

    Text {
        id: label
        objectName: "message"
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -ui.c * 2
        width: ui.c * 13 + ui.i * 12
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
        font.pixelSize: ui.fsb
        color: Skin.settingsMain
    }
    Image {
        anchors.top: label.bottom
        anchors.topMargin: ui.c
        anchors.horizontalCenter: parent.horizontalCenter
        width: ui.c * 6 + ui.i * 5
        height: ui.c * 2 + ui.i
        sourceSize: Qt.size(width, height)
        fillMode: Image.PreserveAspectFit
        opacity: okArea.enabled ? 1 : 0.4
        source: "image://orvel/Classic/Images/ico_ok.svg?application.system1=" + Skin.settingsMain
        MouseArea {
            id: okArea
            objectName: "okButton"
            anchors.fill: parent
            onClicked: {
                enabled = false
                bar.done(true)
            }
        }
    }
}

import QtQuick 2.15

// A message with an OK button in a 1D dialog.
FullScreenBar {
    id: bar

    property string message

    signal done()

    Column {
        spacing: ui.c / 2

        Text {
            objectName: "confirmMessage"
            width: ui.c * 9 + ui.i * 8
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: ui.fsb
            color: "white"
            textFormat: Text.PlainText
            text: bar.message
        }

        MouseArea {
            objectName: "confirmOk"
            anchors.horizontalCenter: parent.horizontalCenter
            width: ui.c * 6 + ui.i * 5
            height: ui.c * 2 + ui.i
            onClicked: bar.done()

            Rectangle {
                anchors.fill: parent
                radius: ui.c / 2
                color: "#1B1C20"
            }

            Image {
                anchors.centerIn: parent
                height: parent.height * 0.7
                width: height
                sourceSize: Qt.size(width, height)
                source: "image://orvel/Classic/Images/ico_ok.svg"
            }
        }
    }
}

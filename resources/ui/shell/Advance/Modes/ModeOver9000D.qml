import QtQuick 2.15

Item {
    Text {
        objectName: "modeText"
        anchors.centerIn: parent
        font.pixelSize: 200
        color: "white"
        text: "MODE OVER 9000D"
    }
}

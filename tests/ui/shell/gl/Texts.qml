import QtQuick 2.15

Rectangle {
    width: 800; height: 80
    color: Skin.application.background
    Text {
        objectName: "demoMode"
        x: 10; y: 10
        font.pixelSize: 40
        color: Skin.settingsMain
        text: Langpack.applicationModeDemo
    }
}

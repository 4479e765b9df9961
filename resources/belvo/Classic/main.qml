import QtQuick 2.15
import QtQuick.Window 2.15

// The main window until the shell brings its own interface.
Window {
    visible: true
    title: "BELVO"
    width: 1280
    height: 800
    minimumWidth: 800
    minimumHeight: 600
    color: "#20242b"

    Text {
        anchors.centerIn: parent
        text: "BELVO " + orvelVersion
        color: "#e8eaed"
        font.family: "Golos-UI"
        font.pixelSize: 40
    }
}

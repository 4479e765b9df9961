import QtQuick 2.15
import QtWebEngine 1.10
import Orvel 1.0

// A page of the application server's web interface inside the program.
SelfDestructiveModalBar {
    id: bar
    objectName: "webUIBar"

    property string url: ""
    property string label: ""
    property alias view: webView

    caption.text: label
    caption.textFormat: Text.PlainText

    WebEngineView {
        id: webView
        objectName: "webView"
        anchors.fill: parent
        anchors.leftMargin: ui.c
        anchors.rightMargin: ui.c
        url: bar.url
    }
}

import QtQuick 2.15
import Orvel 1.0
import "../../Common/Bars/ModalBars/Centered"

// A dashboard shown inside the program, opened with "header" (its caption) and "url". A
// "dadod:" address names a page of the project's resources, which loads only from inside that
// folder, an http or https one goes to the web view, any other shows nothing. The web engine
// loads with the web view, the first time one is shown.
SelfDestructiveModalBar {
    id: bar
    objectName: "DashboardBar"

    property string url: ""
    property string header: ""
    readonly property alias content: loader.item
    // The initial url arrives before completion: the page loads once, at completion.
    property bool completed: false
    // Why the web page cannot be shown in this process, told in place of it.
    property string blocked: ""

    caption.text: header
    caption.textFormat: Text.PlainText

    function webAddress(text) {
        return /^https?:/i.test(text)
    }
    function reload() {
        blocked = webAddress(url) && rootUI ? rootUI.webPagesBlocked() : ""
        if (url.indexOf("dadod:") === 0) {
            var page = rootUI ? rootUI.projectPage(url) : ""
            loader.source = page
            return
        }
        if (webAddress(url)) {
            if (blocked !== "") {
                console.warn("the dashboard's page " + url + " cannot be shown: " + blocked)
                loader.source = ""
            } else {
                loader.setSource("DBWebEngineView.qml", {"url": url})
            }
            return
        }
        // The address comes from the building: a file or a script is not shown.
        if (url !== "")
            console.warn("the dashboard's address " + url + " is no web page: nothing is shown")
        loader.source = ""
    }

    onUrlChanged: if (completed) reload()
    Component.onCompleted: {
        completed = true
        reload()
    }

    Text {
        objectName: "blockedText"
        anchors.centerIn: parent
        width: parent.width - 2 * ui.c
        visible: bar.blocked !== ""
        text: bar.blocked !== "" ? Langpack.applicationErrorWebPagesMissing.arg(bar.blocked) : ""
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        color: Skin.settingsMain
        font.pixelSize: ui.fsb
    }

    Loader {
        id: loader
        objectName: "loader"
        anchors.fill: parent
        anchors.leftMargin: ui.c
        anchors.rightMargin: ui.c
    }
}

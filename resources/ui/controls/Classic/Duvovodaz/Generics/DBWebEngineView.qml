import QtQuick 2.15
import QtWebEngine 1.10

// The web view of the dashboard bar. It follows http and https links only. A download is taken
// at once where the web engine proposes, and the user is told where it went.
WebEngineView {
    id: view
    objectName: "dashboardWebView"

    readonly property string confirmBar: "Classic/Common/Bars/ModalBars/Centered/Requesting/ConfirmModalBar"

    onNavigationRequested: {
        if (!/^https?:/i.test(String(request.url))) {
            console.warn("the dashboard did not follow " + request.url + ": no web page")
            request.action = WebEngineNavigationRequest.IgnoreRequest
        }
    }

    // Downloads are the profile's; the view takes those it started.
    Connections {
        target: view.profile
        function onDownloadRequested(download) {
            if (download.view !== view)
                return
            download.accept()
            // The confirmation shows its message as plain text: a file name is never markup there.
            var bar = rootUI ? rootUI.createBar(view.confirmBar, {"message": download.downloadDirectory + "/"
                                                                            + download.downloadFileName + " сохранен"})
                             : null
            if (bar)
                bar.open()
        }
    }
}

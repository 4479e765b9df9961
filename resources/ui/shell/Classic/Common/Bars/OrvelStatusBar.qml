import QtQuick 2.15
import QtQuick.Window 2.15
import Orvel 1.0
import "../Controls/RoundButtons"

// The status bar under the scene: the configuration exit, the labels filter, the server's web
// pages, demo, help, history and alarms map, then the scrolling row of the current location's
// status icons.
Item {
    id: statusBar
    objectName: "statusBar"

    readonly property var root: typeof rootUI !== "undefined" ? rootUI : null
    readonly property var project: root ? root.project : null
    readonly property int locId: root ? root.currentLocId : -1
    readonly property var location: project && locId >= 0 ? project.location(locId) : null
    readonly property bool cfgLogged: typeof zirCfgManager !== "undefined" && zirCfgManager !== null && zirCfgManager.logged
    readonly property bool brokerSource: typeof isMQTTSrc !== "undefined" && isMQTTSrc
    readonly property bool projectActive: typeof logic !== "undefined" && logic.projectStatus === ProjectStatus.Active
    readonly property bool scheduled: {
        if (!project)
            return false
        var ids = project.locationIds()
        for (var i = 0; i < ids.length; ++i) {
            var place = project.location(ids[i])
            if (place && place.sheduled)
                return true
        }
        return false
    }
    readonly property bool hasMeters: project !== null && project.entities !== null && project.entities.hasMercury
    readonly property color iconColour: Skin.window.main

    readonly property string helpBar: "Classic/Common/Bars/ModalBars/Centered/HelpModalBar"
    readonly property string webBar: "Classic/Common/Bars/ModalBars/Centered/WebUIModalBar"
    readonly property string messageBar: "Classic/Common/Bars/ModalBars/Centered/Requesting/ConfirmModalBar"
    // The views' bars and the history window, above the shell: the document that composes the
    // window hands them down.
    property string historyBar
    property string alarmsMapBar
    property url historyWindow

    // The sign-in address of a page of the project's web server, leading on to the page with the
    // location when `locationId` names one. Every value is percent-encoded; the address carries
    // the token, so it is never written to the log.
    function webUrl(page, locationId) {
        var info = typeof logic !== "undefined" ? logic.projectInfo : {}
        var next = page
        if (project && project.location(locationId))
            next += "?location_id=" + locationId
        return "http://" + info.host + ":" + info.webport + "/ferro/auth2/login/"
                + "?token=" + encodeURIComponent(sessionSettings.webToken)
                + "&next=" + encodeURIComponent(next)
                + "&lang=" + encodeURIComponent(ClientSettings.language)
                + "&skin=" + encodeURIComponent(ClientSettings.skin)
    }

    // Opens a bar by its file; a bar whose file is missing is reported by name and nothing opens.
    function openBar(name, options) {
        var bar = root ? root.createBar(name, options || {}) : null
        if (!bar) {
            console.warn("the status bar could not open " + name)
            return null
        }
        bar.open()
        return bar
    }

    function openWebPage(page, titleKey) {
        var url = webUrl(page, locId)
        var blocked = root ? root.webPagesBlocked() : ""
        if (ClientSettings.useExternalBrowser)
            Qt.openUrlExternally(url)
        else if (blocked !== "")
            tellPagesMissing(blocked)
        else if (!openBar(webBar, { url: url, label: Langpack[titleKey] }))
            tellPagesMissing("")
    }

    // The web engine loads with the web bar, the first time a page is opened; when it cannot, the
    // user reads what is missing instead of a click that does nothing.
    function tellPagesMissing(why) {
        var reason = why !== "" ? why : root ? root.creationError() : ""
        console.warn("the server's web pages cannot be shown: " + reason)
        var message = root ? root.createBar(messageBar, { message: Langpack.applicationErrorWebPagesMissing.arg(reason) })
                           : null
        if (message)
            message.open()
    }

    function openHistory() {
        var bar = openBar(historyBar)
        if (!bar || bar.doWindow === undefined)
            return
        bar.doWindow.connect(function() {
            var component = Qt.createComponent(statusBar.historyWindow)
            if (component.status === Component.Ready)
                component.createObject(statusBar.Window.window)
            else
                console.warn(component.errorString())
            bar.close()
        })
    }

    // The demo-mode control, above the shell: the document that composes the window hands it
    // down. Without one there is no demo button.
    property QtObject demoControl: null

    height: ui.c * 2 + ui.i
    visible: enabled

    Row {
        id: buttons
        objectName: "statusButtons"
        height: parent.height
        spacing: ui.i

        RoundButton {
            id: cfgOff
            objectName: "cfgOffButton"
            visible: statusBar.cfgLogged
            img.source: "image://orvel/Classic/Images/Status/ConfigModeOff.svg?application.system1=" + statusBar.iconColour
            onClicked: zirCfgManager.logged = false

            SequentialAnimation on opacity {
                running: cfgOff.visible
                loops: Animation.Infinite
                NumberAnimation { from: 1; to: 0; duration: 1000 }
                NumberAnimation { from: 0; to: 1; duration: 1000 }
            }
        }

        EventFilterButton {
            id: filterButton
        }

        RoundButton {
            objectName: "scheduleButton"
            visible: statusBar.scheduled && !statusBar.cfgLogged && statusBar.brokerSource
            img.source: "image://orvel/Classic/Images/Schedule.svg?application.system1=" + statusBar.iconColour
            onClicked: statusBar.openWebPage("/ferro/scheduler/", "barStatusScheduleTitle")
        }

        RoundButton {
            objectName: "metersButton"
            visible: statusBar.hasMeters && !statusBar.cfgLogged && statusBar.brokerSource
            img.source: "image://orvel/Classic/Images/Counter.svg?stroke=" + statusBar.iconColour + ";fill=" + statusBar.iconColour
            onClicked: statusBar.openWebPage("/ferro/mercury/", "barStatusElectricityTitle")
        }

        StatusButton {
            objectName: "demoButton"
            scenario: statusBar.demoControl
            visible: statusBar.demoControl !== null && statusBar.demoControl.readyToDemo === true
            active: statusBar.demoControl !== null && statusBar.demoControl.active === true
            // The demo control's logo is a whole image address, not a name in the status icons.
            img.source: scenario && scenario.logo !== "" ? scenario.logo + "?application.system1=" + colour : ""
        }

        RoundButton {
            objectName: "helpButton"
            img.source: "image://orvel/Classic/Images/Status/help.svg?application.system1=" + statusBar.iconColour
            onClicked: statusBar.openBar(statusBar.helpBar)
        }

        RoundButton {
            objectName: "historyButton"
            visible: statusBar.projectActive
            img.source: "image://orvel/Classic/Images/HistoryBar/StatusBarLogo.svg?application.system1=" + statusBar.iconColour
            onClicked: statusBar.openHistory()
        }

        RoundButton {
            objectName: "alarmsMapButton"
            visible: statusBar.projectActive
            img.source: "image://orvel/Classic/Images/Status/FailureMap.svg?application.system1=" + statusBar.iconColour
            onClicked: statusBar.openBar(statusBar.alarmsMapBar)
        }

        Item {
            id: iconsArea
            objectName: "statusIconsArea"
            // Every icon is as wide as a round button, with a one-pixel separator between two.
            readonly property real naturalWidth: icons.count * (ui.c * 2 + ui.i) + Math.max(0, icons.count - 1)
            readonly property real room: Math.min(ui.c * 12 + ui.i * 9, statusBar.width - x)
            readonly property bool tooNarrow: naturalWidth > room
            visible: !statusBar.cfgLogged
            height: parent.height
            width: (tooNarrow ? 2 * (scrollLeft.width + ui.i) : 0) + icons.width

            RoundButton {
                id: scrollLeft
                objectName: "scrollLeft"
                visible: iconsArea.tooNarrow
                enabled: !icons.atXBeginning
                img.source: "image://orvel/Classic/Images/ico_left.svg?application.system1=" + statusBar.iconColour
                onClicked: icons.scrollTo(false)
            }

            ListView {
                id: icons
                objectName: "statusIcons"
                x: iconsArea.tooNarrow ? scrollLeft.width + ui.i : 0
                height: parent.height
                width: !iconsArea.tooNarrow ? iconsArea.naturalWidth
                       : Math.max(0, Math.min(ui.c * 12 + ui.i * 9, statusBar.width - iconsArea.x - 2 * (scrollLeft.width + ui.i)))
                orientation: ListView.Horizontal
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: statusBar.location ? statusBar.location.engineries : []

                // Every icon has its width, so the end is known before the delegates exist; the
                // view settles on its own start or end once the animation is done, as its
                // origin may move while delegates are made.
                function scrollTo(toEnd) {
                    scroll.toEnd = toEnd
                    scroll.to = originX + (toEnd ? Math.max(0, iconsArea.naturalWidth - width) : 0)
                    scroll.restart()
                }

                NumberAnimation {
                    id: scroll
                    property bool toEnd: false
                    target: icons
                    property: "contentX"
                    duration: 300
                    onFinished: toEnd ? icons.positionViewAtEnd() : icons.positionViewAtBeginning()
                }

                delegate: Item {
                    width: icon.width + (separator.visible ? 1 : 0)
                    height: icons.height

                    StatusButton {
                        id: icon
                        scenario: modelData
                    }

                    Rectangle {
                        id: separator
                        objectName: "statusSeparator"
                        x: icon.width
                        y: ui.i
                        width: 1
                        height: parent.height - 2 * ui.i
                        color: "#B1B1B1"
                        opacity: 0.5
                        visible: index < icons.count - 1
                    }
                }
            }

            RoundButton {
                objectName: "scrollRight"
                anchors.right: parent.right
                visible: iconsArea.tooNarrow
                enabled: !icons.atXEnd
                img.source: "image://orvel/Classic/Images/ico_right.svg?application.system1=" + statusBar.iconColour
                onClicked: icons.scrollTo(true)
            }
        }
    }
}

import QtQuick 2.15
import Orvel 1.0
import "AuthUtils.js" as AuthUtils

// The sign-in servers and the projects the signed-in user may open. The project list belongs
// to the server signed in to: with another server selected it is empty.
Item {
    id: page
    objectName: "authTab"

    readonly property var authData: logic.authData
    readonly property string selectedUrl: serverList.currentIndex >= 0 && serverList.currentIndex < serverList.count
                                          ? String(Global.authRecent[serverList.currentIndex].url) : ""
    readonly property var projects: serverList.count > 0 && selectedUrl === authData.url
                                    && Array.isArray(authData.userInfo.projects) ? authData.userInfo.projects : []
    // Set by loadOnStart(): the first project list after it loads its only entry by itself.
    property bool startPending: false
    // A sign-in of this page is under way; the list it brings waits until the bar has gone.
    property bool signingIn: false

    readonly property var actions: [
        {name: Langpack.barPreferencesTabProjectButtonLoginProjectCode, act: "login", enabled: serverList.count > 0},
        {name: Langpack.barPreferencesTabProjectButtonLogoutProjectCode, act: "logout",
         enabled: Object.keys(authData.token).length > 0},
        {name: Langpack.barPreferencesTabProjectButtonLoadProjectCode, act: "load", enabled: projectList.count > 0},
        {name: Langpack.barPreferencesTabProjectButtonAddProjectCode, act: "add", enabled: true},
        {name: Langpack.barPreferencesTabProjectButtonDeleteProjectCode, act: "del", enabled: serverList.count > 0}
    ]

    readonly property string urlBar: "Classic/Preferences/Tabs/ProjectSubTabs/AuthUrlBar"
    readonly property string confirmBar: "Classic/Common/Bars/ModalBars/Centered/Requesting/ConfirmModalBar"

    function doAction(act) {
        switch (act) {
        case "login":
            if (serverList.count > 0) {
                page.signingIn = true
                AuthUtils.loginAsync(page.selectedUrl, true, page.signInFinished)
            }
            break
        case "logout":
            AuthUtils.logout()
            break
        case "load":
            if (projectList.currentIndex >= 0 && projectList.currentIndex < page.projects.length)
                loadProject(page.projects[projectList.currentIndex])
            break
        case "add":
            addServer()
            break
        case "del":
            deleteServer(serverList.currentIndex)
            break
        }
    }

    function loadOnStart() {
        page.startPending = true
        doAction("login")
    }

    function signInFinished() {
        page.signingIn = false
        if (page.startPending)
            loadStartEntry()
    }

    // The only project of the first list after loadOnStart() loads without a click.
    function loadStartEntry() {
        page.startPending = false
        if (page.projects.length === 1)
            loadProject(page.projects[0])
    }

    function loadProject(entry) {
        var code = AuthUtils.readPermissions(entry.projectId, false)
        if (code === 0)
            Global.loadAuthProject(page.authData.url, entry)
        else if (AuthUtils.isFatal(code))
            AuthUtils.logout()
    }

    function addServer() {
        if (logic.projectStatus !== ProjectStatus.Empty && logic.projectStatus !== ProjectStatus.Active)
            return
        var bar = rootUI.createBar(page.urlBar, {})
        if (!bar)
            return
        bar.done.connect(function(answer) {
            Global.addAuthUrl(answer.url)
            // The address added comes first in the list.
            serverList.currentIndex = 0
            if (answer.doLoad)
                page.doAction("login")
        })
        bar.open()
    }

    function deleteServer(row) {
        if (row < 0 || row >= serverList.count)
            return
        var bar = rootUI.createBar(page.confirmBar, {message: Langpack.barPreferencesTabProjectLabelAuthDelete})
        if (!bar)
            return
        bar.done.connect(function(confirmed) {
            if (confirmed)
                Global.delAuthUrl(row)
        })
        bar.open()
    }

    function projectDetail(entry) {
        var params = entry.connectionParams || {}
        if (entry.type === "ferro")
            return params.host !== undefined ? String(params.host) : ""
        if (entry.type === "cloud")
            return params.code !== undefined ? String(params.code) : ""
        return entry.type !== undefined ? String(entry.type) : ""
    }

    function userLine() {
        var name = page.authData.userInfo.displayName
        var login = page.authData.login
        if (name)
            return Langpack.barPreferencesTabProjectLabelAuthUser + " " + name + " (" + login + ")"
        if (login)
            return Langpack.barPreferencesTabProjectLabelAuthUser + " (" + login + ")"
        return ""
    }

    function serverLine() {
        var name = page.authData.serviceInfo.name
        var url = page.authData.url
        if (name)
            return Langpack.barPreferencesTabProjectLabelAuthServer + " " + name + " (" + url + ")"
        if (url)
            return Langpack.barPreferencesTabProjectLabelAuthServer + " (" + url + ")"
        return ""
    }

    onProjectsChanged: {
        var stored = Global.authParams.data !== undefined ? JSON.stringify(Global.authParams.data) : ""
        var row = 0
        for (var k = 0; k < page.projects.length; ++k) {
            if (JSON.stringify(page.projects[k]) === stored) {
                row = k
                break
            }
        }
        projectList.currentIndex = page.projects.length > 0 ? row : -1
        if (page.startPending && !page.signingIn && Object.keys(page.authData.userInfo).length > 0)
            loadStartEntry()
    }

    Component.onCompleted: {
        var recent = Global.authRecent
        for (var k = 0; k < recent.length; ++k) {
            if (recent[k].url === Global.currentAuthUrl) {
                serverList.currentIndex = k
                break
            }
        }
    }

    Column {
        id: serversColumn
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: ui.c * 10
        spacing: ui.i

        Text {
            id: serversCaption
            height: ui.c
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: ui.fsm
            color: Skin.settingsMain
            text: Langpack.barPreferencesTabProjectAuthServers
        }

        ListView {
            id: serverList
            objectName: "serverList"
            width: parent.width
            height: serversColumn.height - serversCaption.height - userText.height - serverText.height - ui.i * 3
            clip: true
            spacing: ui.c / 2
            model: Global.authRecent
            highlightMoveDuration: 200
            highlight: Rectangle { color: Skin.commonBar.preferencesBarSelectedTabName }

            delegate: MouseArea {
                width: serverList.width
                height: ui.c * 1.5 + ui.i
                onClicked: serverList.currentIndex = index
                onDoubleClicked: {
                    serverList.currentIndex = index
                    page.doAction("login")
                }

                Column {
                    anchors.fill: parent
                    anchors.leftMargin: ui.i
                    anchors.rightMargin: ui.i

                    Text {
                        width: parent.width
                        font.pixelSize: ui.fsn
                        color: Skin.settingsMain
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        text: modelData.name !== undefined ? String(modelData.name) : ""
                    }

                    Text {
                        width: parent.width
                        font.pixelSize: ui.fss
                        color: Skin.settingsMain
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        text: String(modelData.url)
                    }
                }
            }
        }

        Text {
            id: userText
            objectName: "userLine"
            width: parent.width
            font.pixelSize: ui.fsm
            color: Skin.settingsMain
            elide: Text.ElideRight
            textFormat: Text.PlainText
            text: page.userLine()
        }

        Text {
            id: serverText
            objectName: "serverLine"
            width: parent.width
            font.pixelSize: ui.fsm
            color: Skin.settingsMain
            elide: Text.ElideRight
            textFormat: Text.PlainText
            text: page.serverLine()
        }
    }

    Column {
        anchors.left: serversColumn.right
        anchors.leftMargin: ui.c
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: ui.c * 10
        spacing: ui.i

        Text {
            id: projectsCaption
            height: ui.c
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: ui.fsm
            color: Skin.settingsMain
            text: Langpack.barPreferencesTabProjectAuthProjects
        }

        ListView {
            id: projectList
            objectName: "projectList"
            width: parent.width
            height: parent.height - projectsCaption.height - ui.i
            clip: true
            spacing: ui.c / 2
            model: page.projects
            highlightMoveDuration: 200
            highlight: Rectangle { color: Skin.commonBar.preferencesBarSelectedTabName }

            delegate: MouseArea {
                width: projectList.width
                height: ui.c * 1.5 + ui.i
                onClicked: projectList.currentIndex = index
                onDoubleClicked: {
                    projectList.currentIndex = index
                    page.doAction("load")
                }

                Column {
                    anchors.fill: parent
                    anchors.leftMargin: ui.i
                    anchors.rightMargin: ui.i

                    Text {
                        width: parent.width
                        font.pixelSize: ui.fsn
                        color: Skin.settingsMain
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        text: modelData.title ? String(modelData.title) : modelData.name ? String(modelData.name) : ""
                    }

                    Text {
                        width: parent.width
                        font.pixelSize: ui.fss
                        color: Skin.settingsMain
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        text: page.projectDetail(modelData)
                    }
                }
            }
        }
    }
}

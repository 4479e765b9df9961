import QtQuick 2.15
import Orvel 1.0
import "Preferences/Tabs/ProjectSubTabs/AuthUtils.js" as AuthUtils

// The signed-in user of the cloud sign-in server. The background's grey fades as the token ages;
// the box on its left tells the state of the user's access rights, which are compared with the
// server's every hashInterval while the user's own project is active (the rights of another
// source are not the server's to change). A click signs in again to the same server.
MouseArea {
    id: selector
    objectName: "userSelector"

    property color color: Skin.window.main
    property int hashInterval: 30000
    // The grey of the background's right end, 0 when there is no token to age.
    property real rightGrey: 0
    property bool changing: false
    // The local clock minus the token's creation, taken when the token came.
    property real clockOffset: 0
    property real tokenCreated: 0
    property real tokenLifetime: 0
    property string accessText: ""
    // A check waits for its answer in a nested event loop, where the next tick must not start
    // another one.
    property bool checking: false
    readonly property color drawColor: changing ? Skin.window.disabled : color
    // Null in a window without the UI session, where nobody signs in.
    readonly property QtObject authData: typeof logic !== "undefined" && logic ? logic.authData : null
    readonly property bool signedIn: authData !== null && Object.keys(authData.token).length > 0

    function userText() {
        if (!authData)
            return ""
        var name = authData.userInfo.displayName
        if (name)
            return String(name)
        return authData.login ? "(" + authData.login + ")" : ""
    }

    function accessStatusText(status) {
        switch (status) {
        case "Empty": case 0: return Langpack.enumAccessStatusEmpty
        case "Processing": case 1: return Langpack.enumAccessStatusProcessing
        case "Calculated": case 2: return Langpack.enumAccessStatusCalculated
        }
        return Langpack.enumAccessStatusUnknown
    }

    function startAging() {
        var created = new Date(authData.token.createDate).getTime()
        var expires = new Date(authData.token.expireDate).getTime()
        selector.clockOffset = Date.now() - created
        selector.tokenCreated = created
        selector.rightGrey = 0.8
        ageTimer.stop()
        if (isNaN(created) || isNaN(expires))
            return
        selector.tokenLifetime = expires - created
        // A twentieth below 1 ms would make the repeating timer spin.
        if (selector.tokenLifetime < 20)
            return
        ageTimer.interval = Math.min(Math.floor(selector.tokenLifetime / 20), 2147483647)
        ageTimer.start()
    }

    function stopAging() {
        ageTimer.stop()
        selector.clockOffset = 0
        selector.rightGrey = 0
    }

    function checkHash() {
        if (selector.checking)
            return
        selector.checking = true
        try {
            checkHashOnce()
        } finally {
            selector.checking = false
        }
    }

    function checkHashOnce() {
        var projectId = logic.getProjectId()
        if (projectId < 0 || logic.projectStatus !== ProjectStatus.Active || Global.projectType !== "auth")
            return
        selector.accessText = "Getting hash ..."
        var result = {}
        var code = authData.tryRetrieveActualHash(projectId, result)
        if (code === 0) {
            selector.accessText = accessStatusText(result.status)
            if (result.hash !== undefined && result.hash !== authData.permissions.hash) {
                var update = AuthUtils.readPermissions(projectId, true)
                if (AuthUtils.isFatal(update))
                    AuthUtils.logout()
            }
        } else if (AuthUtils.isFatal(code)) {
            AuthUtils.showMessage(AuthUtils.failureText(code))
            AuthUtils.logout()
        } else {
            selector.accessText = AuthUtils.withCode(Langpack.authNetworkError, code)
        }
    }

    // A project of the signed-in user that the user may no longer open goes.
    function followUserInfo(nonEmpty) {
        if (Global.projectType !== "auth" || logic.projectStatus !== ProjectStatus.Active)
            return
        var projectId = logic.getProjectId()
        if (projectId < 0)
            return
        if (!nonEmpty) {
            Global.unsetProject()
            return
        }
        var projects = authData.userInfo.projects
        var listed = false
        if (Array.isArray(projects)) {
            for (var k = 0; k < projects.length; ++k) {
                if (projects[k].projectId === projectId)
                    listed = true
            }
        }
        if (listed && AuthUtils.readPermissions(projectId, true) === 0)
            return
        AuthUtils.clearPermissions()
        Global.unsetProject()
    }

    visible: signedIn
    enabled: signedIn
    width: nameText.implicitWidth + ui.i * 2
    height: nameText.implicitHeight + ui.i * 2

    onClicked: AuthUtils.loginAsync(authData.url, false)

    Component.onCompleted: {
        if (selector.signedIn)
            startAging()
    }

    Connections {
        target: selector.authData
        function onTokenChanged(nonEmpty) {
            if (nonEmpty)
                selector.startAging()
            else
                selector.stopAging()
        }
        function onCredentialChanging(running) {
            selector.changing = running
        }
        function onPermissionsChanged(nonEmpty) {
            if (!nonEmpty) {
                selector.accessText = ""
                hashTimer.stop()
                return
            }
            selector.accessText = selector.accessStatusText(selector.authData.permissions.status)
            if (selector.authData.permissionsUpdateCount <= 0)
                hashTimer.restart()
        }
        function onUserInfoChanged(nonEmpty) {
            selector.followUserInfo(nonEmpty)
        }
        function onRefreshError(code) {
            AuthUtils.showMessage(AuthUtils.failureText(code))
            AuthUtils.logout()
        }
    }

    Timer {
        id: ageTimer
        objectName: "ageTimer"
        repeat: true
        onTriggered: {
            var age = Date.now() - selector.clockOffset - selector.tokenCreated
            selector.rightGrey = Math.max(0, 0.8 * (1 - age / selector.tokenLifetime))
        }
    }

    Timer {
        id: hashTimer
        objectName: "hashTimer"
        interval: selector.hashInterval
        repeat: true
        onTriggered: selector.checkHash()
    }

    Rectangle {
        objectName: "background"
        anchors.fill: parent
        border.width: ui.i / 2
        border.color: selector.drawColor
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Qt.rgba(selector.rightGrey, selector.rightGrey, selector.rightGrey, 0) }
            GradientStop {
                position: 1
                color: selector.signedIn ? Qt.rgba(selector.rightGrey, selector.rightGrey, selector.rightGrey, 1)
                                         : "transparent"
            }
        }
    }

    Text {
        id: nameText
        objectName: "userName"
        anchors.centerIn: parent
        font.pixelSize: ui.fsm
        color: selector.drawColor
        textFormat: Text.PlainText
        text: selector.userText()
    }

    Rectangle {
        objectName: "accessBox"
        anchors.right: parent.left
        anchors.rightMargin: ui.i
        anchors.verticalCenter: parent.verticalCenter
        width: ui.c * 4 + ui.i * 3
        height: parent.height
        visible: selector.authData !== null && Object.keys(selector.authData.permissions).length > 0
        color: "transparent"
        border.width: ui.i / 2
        border.color: selector.drawColor

        Text {
            objectName: "accessText"
            anchors.fill: parent
            anchors.margins: ui.i / 2
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: ui.fsn
            color: selector.drawColor
            elide: Text.ElideRight
            text: selector.accessText
        }
    }
}

import QtQuick 2.15
import "../../../Controls"

// What the screen shows while a project loads: a turning indicator under the text "Loading
// project", and, while project users must sign in, their list beside a password pad. The load
// controller owns the bar: it opens and closes it and listens to what the user chooses here; the
// bar never closes itself.
CenterModalBar {
    id: bar
    objectName: "progressBar"

    property bool canInterrupt: false
    property real groupOpacity: 1.0
    property alias wrongPass: pad.wrongPass
    readonly property alias userIndex: usersList.currentIndex
    readonly property alias password: pad.pwd
    readonly property bool usersShown: listShown(usersList.model)

    signal passwordSelected(int idx, string pwd)
    signal cancelPassword()
    signal cancelLoading()

    function showAuth(users) {
        usersList.model = users
        signInPanel.shown = true
        pad.forceActiveFocus()
    }

    function hideAuth() {
        usersList.model = null
        // The typed digits go with the pad.
        pad.clear()
        signInPanel.shown = false
    }

    function doClose() {
        if (canInterrupt)
            cancelLoading()
        else if (usersShown)
            cancelPassword()
    }

    // Read from the model itself: the list's rows follow it only once it has been laid out, and
    // a handler of the model's change may run before the bindings on it.
    function listShown(model) {
        return !!model && model.length > 0
    }

    function updateCloseButton() {
        closeButton.enabled = canInterrupt || listShown(usersList.model)
    }

    // The automatic demonstration would take the screen away from the load.
    onOpened: sessionSettings.setEnableDemoMode(false)
    onClosed: sessionSettings.setEnableDemoMode(true)
    onCanInterruptChanged: updateCloseButton()

    NumberAnimation on groupOpacity {
        from: 0.0
        to: 1.0
        duration: 3000
        loops: Animation.Infinite
        running: bar.visible
    }

    Item {
        id: waitingIndicator
        objectName: "waitingIndicator"
        width: ui.c * 1.5 + ui.i
        height: width
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.verticalCenter
        anchors.bottomMargin: -ui.c / 2
        opacity: 1 - signInPanel.opacity

        // Each segment is brightest when its turn comes and fades until the next round, so the
        // three light up one after the other.
        Image {
            objectName: "segment1"
            anchors.fill: parent
            sourceSize: Qt.size(width, height)
            source: "image://orvel/Classic/Images/WaitingCtrl/Segment1.svg?application.system1=" + Skin.window.accent
            opacity: 1.0 - bar.groupOpacity
        }
        Image {
            objectName: "segment2"
            anchors.fill: parent
            sourceSize: Qt.size(width, height)
            source: "image://orvel/Classic/Images/WaitingCtrl/Segment2.svg?application.system1=" + Skin.window.accent
            opacity: bar.groupOpacity < 0.4 ? 0.4 - bar.groupOpacity : 1.4 - bar.groupOpacity
        }
        Image {
            objectName: "segment3"
            anchors.fill: parent
            sourceSize: Qt.size(width, height)
            source: "image://orvel/Classic/Images/WaitingCtrl/Segment3.svg?application.system1=" + Skin.window.accent
            opacity: bar.groupOpacity < 0.7 ? 0.7 - bar.groupOpacity : 1.7 - bar.groupOpacity
        }
    }

    Text {
        objectName: "loadingText"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.verticalCenter
        anchors.topMargin: ui.c / 2
        font.pixelSize: ui.fsm
        color: Skin.settingsMain
        text: Langpack.applicationMessageProjectLoading
        opacity: waitingIndicator.opacity
    }

    FocusScope {
        id: signInPanel
        objectName: "signInPanel"
        // Hidden while transparent, so nothing of it can be clicked during the wait.
        property bool shown: false
        anchors.fill: parent
        opacity: shown ? 1 : 0
        visible: shown || opacity > 0
        focus: true

        Behavior on opacity { NumberAnimation { duration: 300 } }

        // The pad takes every key; the arrows it leaves alone choose the user.
        Keys.onUpPressed: usersList.decrementCurrentIndex()
        Keys.onDownPressed: usersList.incrementCurrentIndex()

        ListView {
            id: usersList
            objectName: "usersList"
            readonly property real maxHeight: ui.c * 8 + ui.i * 7
            anchors.right: parent.horizontalCenter
            anchors.rightMargin: ui.c
            anchors.verticalCenter: parent.verticalCenter
            width: ui.c * 6 + ui.i * 5
            height: Math.min(contentHeight, maxHeight)
            spacing: ui.i
            clip: true
            interactive: contentHeight > maxHeight
            keyNavigationEnabled: false
            onModelChanged: bar.updateCloseButton()

            delegate: Item {
                objectName: "user" + index
                width: usersList.width
                height: ui.c

                Rectangle {
                    anchors.fill: parent
                    color: "black"
                    opacity: 0.1
                }
                Text {
                    objectName: "name"
                    anchors.fill: parent
                    anchors.leftMargin: ui.i
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    font.pixelSize: ui.fsm
                    color: index === usersList.currentIndex ? Skin.commonBar.preferencesBarSelectedTabName
                                                            : Skin.settingsMain
                    textFormat: Text.PlainText
                    text: modelData
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: usersList.currentIndex = index
                }
            }
        }

        PasswordPinPad {
            id: pad
            objectName: "pinPad"
            anchors.left: parent.horizontalCenter
            anchors.leftMargin: ui.c
            anchors.verticalCenter: parent.verticalCenter
            btnsColor: Skin.cm
            focus: true
            onDone: bar.passwordSelected(bar.userIndex, pwd)
        }
    }
}

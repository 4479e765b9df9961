import QtQuick 2.15
import Orvel 1.0
import ".."
import "../../Common/Controls/RoundButtons"

// The security subsystem's side bar: arming and disarming the whole location's intruder sensors
// behind the project's PIN. Expanded it holds one button that toggles the guard; full page a
// guard and an unguard button. A guard already consistently in the asked state asks nothing;
// sensors that disagree ask for the PIN even while the value reads the asked state. The guard's
// channel checks the user's rights itself.
SideExpandBar {
    id: bar
    objectName: "AlarmSideBar"

    readonly property QtObject subj: subgShell
    readonly property QtObject guard: subj ? subj.guard : null
    readonly property bool guardValid: guard !== null && guard.state === StoreType.IsValid
    readonly property bool consistent: guardValid && !guard.isInconsistent
    readonly property bool armed: consistent && guard.value === true
    readonly property bool disarmed: consistent && guard.value === false
    readonly property string icons: "image://orvel/Classic/Images/Duvovodaz/Alarm/"
    readonly property string pinpadBar: "Classic/Common/Bars/ModalBars/Centered/PinpadModalBar"
    // The pad this bar opened and that is still there.
    property var pad: null

    function setGuard(bOn) {
        if (!guard || (consistent && guard.value === bOn))
            return
        var made = rootUI.createBar(pinpadBar, {})
        if (!made)
            return
        bar.pad = made
        made.checkPwd.connect(function(pass) {
            if (typeof currentProject !== "undefined" && currentProject && currentProject.checkPin(pass)) {
                if (bar.guard)
                    bar.guard.value = bOn
                made.close()
            } else {
                made.correctPwd = false
            }
        })
        made.open()
    }

    // A pad left open would check its PIN against a bar that is gone.
    Component.onDestruction: {
        if (pad)
            pad.destroyBar()
    }

    RoundButton {
        id: toggleButton
        objectName: "toggleButton"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        visible: bar.barState === DuvovodazState.EXPANDED
        enabled: bar.guardValid
        active: bar.armed
        img.source: bar.icons + "Guard.svg"
        onClicked: bar.setGuard(!(bar.guard && bar.guard.value === true))
    }

    Column {
        id: monopolyColumn
        objectName: "monopolyColumn"
        anchors.centerIn: parent
        spacing: ui.i
        visible: bar.barState === DuvovodazState.MONOPOLY

        RoundButton {
            objectName: "guardButton"
            enabled: bar.guardValid
            active: bar.armed
            img.source: bar.icons + "Guard.svg"
            onClicked: bar.setGuard(true)
        }
        RoundButton {
            objectName: "unguardButton"
            enabled: bar.guardValid
            active: bar.disarmed
            img.source: bar.icons + "Unguard.svg"
            onClicked: bar.setGuard(false)
        }
    }
}

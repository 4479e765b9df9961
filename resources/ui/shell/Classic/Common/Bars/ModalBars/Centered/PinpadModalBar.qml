import QtQuick 2.15

// The device PIN pad. With a `control` the bar asks it about each four-digit PIN and closes on
// a valid one; without, it only reports the PIN through checkPwd and leaves checking and
// closing to whoever opened it.
SelfDestructiveModalBar {
    id: bar

    property alias pwd: pad.pwd
    property alias correctPwd: pad.correct
    property color btnsColor: Skin.alarm.main

    signal checkPwd(string pass)

    function addDigit(d) {
        pad.addDigit(d)
    }

    caption.text: Langpack.barPinpadTitle

    // The keyboard reaches the pad from the moment the bar shows, and again when opening hands
    // the focus to the bar itself.
    onVisibleChanged: {
        if (visible)
            pad.forceActiveFocus()
    }
    onActiveFocusChanged: {
        if (activeFocus)
            pad.forceActiveFocus()
    }

    PinpadKeys {
        id: pad
        anchors.centerIn: parent
        btnsColor: bar.btnsColor
        fillColor: Skin.commonBar.pinpadProgressCorrect

        onEntered: {
            if (!bar.control) {
                bar.checkPwd(pin)
                return
            }
            if (bar.control.checkPin(pin))
                bar.close()
            else
                correct = false
        }
    }
}

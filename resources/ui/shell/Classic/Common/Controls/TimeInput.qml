import QtQuick 2.15
import QtQuick.Controls 1.4

// A time of day typed as hh:mm:ss. The mask keeps it to digits and the validator to real times;
// only a complete text reaches `time`, and only its time of day changes, never its date.
TextField {
    id: field

    property date time: new Date()

    function apply() {
        if (!acceptableInput || !/^([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]$/.test(text))
            return
        var parts = text.split(":")
        var changed = new Date(time.getTime())
        changed.setHours(Number(parts[0]), Number(parts[1]), Number(parts[2]))
        time = changed
    }

    inputMask: "99:99:99"
    // Blanks stand for digits not typed yet; they keep a partial time open while it can still
    // become a valid one.
    validator: RegularExpressionValidator {
        regularExpression: /([01 ][0-9 ]|2[0-3 ]):[0-5 ][0-9 ]:[0-5 ][0-9 ]/
    }
    horizontalAlignment: TextInput.AlignHCenter
    font.pixelSize: ui.fsn

    onTimeChanged: text = Qt.formatTime(time, "hh:mm:ss")
    Component.onCompleted: text = Qt.formatTime(time, "hh:mm:ss")
    onEditingFinished: apply()
}

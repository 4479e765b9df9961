import QtQuick 2.15
import ".."

// A number from a list of allowed values, picked from the list or typed on the keypad, which
// moves the choice to the allowed value nearest to what has been typed.
BaseSelectModalBar {
    id: bar

    property var values: []
    property real current: NaN
    property real mask: NaN
    property real viewMul: 1
    property int viewPrecision: 0
    property string valSuffix: ""
    property string maskCaption: "MASK"
    property alias typed: typedText.text

    function shownNumber(entry) {
        return Number((entry.cap * bar.viewMul).toFixed(bar.viewPrecision))
    }

    function indexOfCurrent() {
        for (var n = 0; n < values.length; ++n) {
            if (values[n].val === bar.current)
                return n
        }
        return -1
    }

    // The nearest shown number wins; on a tie the earlier, smaller one stays.
    function nearestIndex(number) {
        var best = -1
        for (var n = 0; n < values.length; ++n) {
            if (best < 0 || Math.abs(shownNumber(values[n]) - number) < Math.abs(shownNumber(values[best]) - number))
                best = n
        }
        return best
    }

    function type(character) {
        if (character === "." && typedText.text.indexOf(".") >= 0)
            return
        typedText.text += character
    }

    function deleteLast() {
        typedText.text = typedText.text.slice(0, -1)
    }

    function finish() {
        if (bar.indexOfCurrent() >= 0)
            bar.done(bar.current)
    }

    // The bars container moves the focus while it opens the bar: take it back once open.
    onOpened: keys.forceActiveFocus()
    // Opening shows the current entry at once; typing later scrolls in the list's own time.
    onVisibleChanged: {
        if (!visible)
            return
        list.forceLayout()
        list.positionViewAtIndex(list.currentIndex, ListView.Center)
    }

    Item {
        id: keys
        anchors.fill: parent
        focus: true
        Keys.onPressed: {
            if (event.key >= Qt.Key_0 && event.key <= Qt.Key_9)
                bar.type(String(event.key - Qt.Key_0))
            else if (event.key === Qt.Key_Period)
                bar.type(".")
            else if (event.key === Qt.Key_Backspace)
                bar.deleteLast()
            else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter)
                bar.finish()
            else
                return
            event.accepted = true
        }
    }

    SelectionList {
        id: list
        objectName: "list"
        x: bar.listX
        width: ui.c * 3 + ui.i * 2
        anchors.verticalCenter: parent.verticalCenter
        maxHeight: parent.height
        spacing: ui.c / 2
        scrollDuration: 300
        model: bar.values
        currentIndex: bar.indexOfCurrent()
        textOf: function(entry) { return (entry.cap * bar.viewMul).toFixed(bar.viewPrecision) + bar.valSuffix }
        onEntryClicked: {
            bar.current = bar.values[index].val
            bar.done(bar.current)
        }
    }

    MouseArea {
        id: maskButton
        objectName: "maskButton"
        visible: !isNaN(bar.mask)
        anchors.left: list.right
        anchors.leftMargin: ui.c
        anchors.verticalCenter: parent.verticalCenter
        width: maskText.implicitWidth
        height: ui.c
        onClicked: {
            bar.current = bar.mask
            bar.done(bar.current)
        }

        Text {
            id: maskText
            anchors.centerIn: parent
            text: bar.maskCaption
            font.pixelSize: ui.fsb
            color: Skin.settingsMain
        }
    }

    Column {
        id: keypad
        objectName: "keypad"
        anchors.right: parent.right
        anchors.rightMargin: ui.c
        anchors.verticalCenter: parent.verticalCenter
        spacing: ui.i

        Text {
            id: typedText
            objectName: "typed"
            width: keyGrid.width
            height: ui.c
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: ui.fsm
            color: Skin.window.accent
            onTextChanged: {
                var number = text === "" ? 0 : Number(text)
                var index = isNaN(number) ? -1 : bar.nearestIndex(number)
                if (index < 0)
                    return
                bar.current = bar.values[index].val
            }
        }

        Grid {
            id: keyGrid
            columns: 3
            spacing: ui.i

            Repeater {
                model: ["1", "2", "3", "4", "5", "6", "7", "8", "9", ".", "0", "delete", "ok"]
                delegate: MouseArea {
                    id: key
                    objectName: "key_" + modelData
                    readonly property bool isText: modelData.length === 1
                    width: ui.c * 2 + ui.i
                    height: ui.c * 2 + ui.i
                    enabled: modelData === "." ? typedText.text.indexOf(".") < 0
                           : modelData === "ok" ? bar.indexOfCurrent() >= 0 : true
                    opacity: enabled ? 1 : 0.4
                    onPressed: flash.restart()
                    onClicked: {
                        if (modelData === "delete")
                            bar.deleteLast()
                        else if (modelData === "ok")
                            bar.finish()
                        else
                            bar.type(modelData)
                    }

                    Rectangle {
                        id: frame
                        anchors.fill: parent
                        color: "transparent"
                        radius: ui.i
                        border.width: 2
                        border.color: "transparent"
                        ColorAnimation on border.color {
                            id: flash
                            running: false
                            from: Skin.window.accent
                            to: "transparent"
                            duration: 300
                        }
                    }
                    Text {
                        visible: key.isText
                        anchors.centerIn: parent
                        text: modelData
                        font.pixelSize: ui.fsm
                        color: Skin.settingsMain
                    }
                    Image {
                        visible: !key.isText
                        anchors.centerIn: parent
                        width: ui.c
                        height: ui.c
                        sourceSize: Qt.size(width, height)
                        source: key.isText ? ""
                              : "image://orvel/Classic/Images/" + (modelData === "ok" ? "ico_ok.svg" : "InspectorBar/Delete.svg")
                                + "?application.system1=" + Skin.settingsMain
                    }
                }
            }
        }
    }
}

import QtQuick 2.15

// The position slider of a water valve, shown under the finger while the valve is held. The
// scene control creates it with "curVal" (the position in whole percent) and "cursor" (the press
// point on the scene), calls cursorMoved() with each move in the slider's own coordinates and
// reads "curVal" when the finger lets go.
Item {
    id: slider
    objectName: "waterValveSlider"

    property point cursor
    property int min: 0
    property int max: 100
    property int curVal: 0
    property bool changed: false
    readonly property real thumbSize: width
    readonly property real thumbTop: (1 - curVal / 100) * (height - thumbSize)
    readonly property real fillFactor: Math.max(curVal, 1) / 100
    readonly property color fill: Skin.goodState

    function cursorMoved(pt) {
        var progress = 1 - (pt.y - thumbSize / 2) / (height - thumbSize)
        progress = Math.max(0, Math.min(1, progress))
        var v = Math.round(progress * 100)
        if (Math.abs(v - curVal) >= 1)
            changed = true
        curVal = v
    }

    width: ui.c * 1.5 + ui.i
    height: ui.c * 4 + ui.i * 3

    Component.onCompleted: {
        if (typeof dadod !== "undefined" && dadod)
            parent = dadod
        changed = false
        x = cursor.x - width / 2
        y = cursor.y - (thumbTop + thumbSize / 2)
    }

    Text {
        objectName: "topLabel"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.top
        text: "100"
        textFormat: Text.PlainText
        font.pixelSize: ui.fss
        color: Skin.settingsMain
    }

    Text {
        objectName: "bottomLabel"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.bottom
        text: "0"
        textFormat: Text.PlainText
        font.pixelSize: ui.fss
        color: Skin.settingsMain
    }

    Rectangle {
        objectName: "track"
        anchors.horizontalCenter: parent.horizontalCenter
        width: ui.i / 2
        height: parent.height
        color: Skin.window.main
    }

    Rectangle {
        id: thumb
        objectName: "thumb"
        width: slider.thumbSize
        height: slider.thumbSize
        radius: width / 2
        y: slider.thumbTop
        color: Qt.rgba(slider.fill.r * slider.fillFactor, slider.fill.g * slider.fillFactor,
                       slider.fill.b * slider.fillFactor, slider.fillFactor)
        border.color: Skin.settingsMain
        border.width: ui.i / 4
    }

    Text {
        objectName: "valueLabel"
        anchors.right: thumb.left
        anchors.rightMargin: ui.i
        anchors.verticalCenter: thumb.verticalCenter
        text: String(slider.curVal)
        textFormat: Text.PlainText
        font.pixelSize: ui.fsn
        color: Skin.settingsMain
        opacity: 0

        NumberAnimation on opacity { from: 0; to: 1; duration: 500 }
    }
}

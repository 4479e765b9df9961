import QtQuick 2.15
import QtQuick.Controls 2.15

// The check box of the settings and filters: a rounded frame that fills when checked and shows an
// inset square when only part of what it stands for is checked.
CheckBox {
    id: box

    property color mainColor: Skin.ch
    property color alternativeColor: Skin.cv
    property color textColor: "white"
    property real borderWidth: ui.i / 2

    spacing: ui.c / 4
    font.pixelSize: ui.fsn

    indicator: Rectangle {
        objectName: "indicator"
        implicitWidth: ui.c * 0.75
        implicitHeight: ui.c * 0.75
        x: box.leftPadding
        y: box.topPadding + (box.availableHeight - height) / 2
        radius: ui.i
        color: box.checkState === Qt.Checked ? box.mainColor : "transparent"
        border.color: box.mainColor
        border.width: box.borderWidth

        OrvelImage {
            objectName: "tick"
            anchors.fill: parent
            anchors.margins: box.borderWidth
            visible: box.checkState === Qt.Checked
            source: "image://orvel/Classic/Images/CheckboxOn.svg?application.common=" + box.alternativeColor
        }
        Rectangle {
            objectName: "partial"
            anchors.fill: parent
            anchors.margins: ui.i
            radius: ui.i / 2
            visible: box.checkState === Qt.PartiallyChecked
            color: box.mainColor
        }
    }

    contentItem: Text {
        objectName: "text"
        leftPadding: box.indicator.width + box.spacing
        text: box.text
        font: box.font
        color: box.textColor
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }
}

import QtQuick 2.15
import Orvel 1.0

// The chart plan widget: a temperature graph framed by two strips in the climate colour, its
// title above it. The chart is loaded by its document, so the frame stands on its own.
Widget {
    id: widget

    width: ui.c * 7 + ui.i * 6
    height: ui.c * 4 + ui.i * 3
    subg: DuvovodazType.Climate
    visible: opacity > 0

    property int group: DuvovodazType.Climate
    property alias title: titleText.text

    signal clicked()

    Text {
        id: titleText
        objectName: "title"
        y: -contentHeight - 2
        anchors.right: parent.right
        anchors.rightMargin: ui.c / 4
        horizontalAlignment: Text.AlignRight
        textFormat: Text.PlainText
        color: Skin.navButtonTextUnpressed
        font.pixelSize: ui.fsn
        text: "Temperature"
    }

    Loader {
        id: chart
        objectName: "chart"
        anchors.fill: parent
        source: "qrc:/Classic/Common/Charts/VeskChart.qml"
    }

    Binding {
        target: chart.item
        property: "graphType"
        value: ClientSettings.graphType
        when: chart.item !== null
    }

    Rectangle {
        objectName: "topBar"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: ui.i
        color: Skin.getColorByDuvovodaz(widget.subg)
    }

    Rectangle {
        objectName: "bottomBar"
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        height: ui.i
        color: Skin.getColorByDuvovodaz(widget.subg)
    }

    MouseArea {
        objectName: "clickArea"
        anchors.fill: parent
        onClicked: widget.clicked()
    }
}

import QtQuick 2.15
import "../../Components"

// A row of the subsystem's lighting areas, one tile each with the area's name in the project.
Row {
    id: row
    objectName: "groups1D"

    property var light: null
    readonly property var areas: light ? light.lightingAreas : []

    spacing: ui.c / 2

    Repeater {
        model: row.areas
        delegate: ControlsPanel {
            objectName: "groupTile1D"
            width: ui.c * 4
            height: ui.c * 2

            Text {
                anchors.fill: parent
                anchors.margins: ui.i
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                font.pixelSize: ui.c / 2
                color: "#CFD1DA"
                textFormat: Text.PlainText
                text: modelData ? modelData.projectName : ""
            }
        }
    }
}

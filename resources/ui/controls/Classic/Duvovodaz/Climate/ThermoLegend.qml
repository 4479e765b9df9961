import QtQuick 2.15
import Orvel 1.0
import ".."

// The temperature scale beside the climate bar while that bar is full page: the colours the
// temperature sensors take on the scene, from 0 °C at the bottom to +40 °C at the top.
EngineryLegend {
    id: legend
    objectName: "thermoLegend"

    readonly property var steps: ["#0000ff", "#0092ff", "#00c7ff", "#00fdff", "#00ff00", "#fffd00", "#ffc700",
                                  "#ff9200", "#ff0000"]

    function clamp(v) {
        return Math.min(Math.max(v, 0), 1)
    }
    // The scale's colour at t °C (0..40).
    function colourAt(t) {
        var green = t <= 0 || t > 40 ? 0 : t <= 15 ? t / 15 : t <= 25 ? 1 : (40 - t) / 15
        return Qt.rgba(clamp((t - 20) / 5), green, clamp((t - 20) / (15 - 20)), 1)
    }

    width: ui.c / 3
    height: ui.c * 6 + ui.i * 5
    x: engGroup ? engGroup.mapToItem(parent, 0, 0).x - width - ui.c : 0
    y: parent ? (parent.height - height) / 2 : 0

    Rectangle {
        objectName: "scale"
        anchors.fill: parent
        radius: width / 2
        gradient: Gradient {
            GradientStop { position: 0.0; color: legend.steps[8] }
            GradientStop { position: 0.125; color: legend.steps[7] }
            GradientStop { position: 0.25; color: legend.steps[6] }
            GradientStop { position: 0.375; color: legend.steps[5] }
            GradientStop { position: 0.5; color: legend.steps[4] }
            GradientStop { position: 0.625; color: legend.steps[3] }
            GradientStop { position: 0.75; color: legend.steps[2] }
            GradientStop { position: 0.875; color: legend.steps[1] }
            GradientStop { position: 1.0; color: legend.steps[0] }
        }
    }

    Repeater {
        model: [{ text: "+40°C", at: 0 }, { text: "+20°C", at: 0.5 }, { text: "0°C", at: 1 }]
        Text {
            objectName: "mark" + index
            anchors.right: parent.left
            anchors.rightMargin: ui.i
            y: modelData.at * legend.height - height / 2
            text: modelData.text
            color: Skin.settingsMain
            font.pixelSize: ui.fss
        }
    }
}

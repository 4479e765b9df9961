import QtQuick 2.15
import Orvel 1.0

// One button per light of the subsystem, kind by kind: dimmable, switched, tunable white, RGB,
// RGBW, dynamic. A light the user may not see is left out, one the user may not change is
// faint, one without a valid state takes no click; a click opens the bar of its kind over the
// main interface (a dynamic light has none here).
Flow {
    id: flow
    objectName: "lights1D"

    property var light: null
    // Where the bars open.
    property Item barParent: typeof rootUI !== "undefined" ? rootUI : null
    // Each light with the bar of its kind, and the property the bar takes it in.
    readonly property var entries: {
        var out = []
        if (!light)
            return out
        var kinds = [
            {list: light.dimmingLights, bar: "Bars/DimmingLightBar.qml", key: "dimmer"},
            {list: light.switchingLights, bar: "Bars/SwitchLightBar.qml", key: "sw"},
            {list: light.tunableWhiteLights, bar: "Bars/TunableWhiteBar.qml", key: "twl"},
            {list: light.rgbLights, bar: "Bars/RgbLightBar.qml", key: "rgb"},
            {list: light.rgbwLights, bar: "Bars/RgbwLightBar.qml", key: "rgbw"},
            {list: light.dynamicLights, bar: "", key: ""}
        ]
        for (var k = 0; k < kinds.length; ++k) {
            var list = kinds[k].list
            for (var n = 0; list && n < list.length; ++n)
                out.push({object: list[n], bar: kinds[k].bar, key: kinds[k].key})
        }
        return out
    }
    readonly property int count: entries.length

    spacing: ui.c
    // Room for the first name, which is wider than its button.
    leftPadding: ui.c * 0.6

    function openBar(entry) {
        if (!entry || entry.bar === "" || !barParent)
            return null
        var component = Qt.createComponent(entry.bar)
        if (component.status !== Component.Ready) {
            console.error(component.errorString())
            return null
        }
        var options = {}
        options[entry.key] = entry.object
        return component.createObject(barParent, options)
    }

    Repeater {
        model: flow.entries
        delegate: MouseArea {
            objectName: "lightButton1D"
            readonly property var object: modelData.object
            readonly property int rights: object ? object.relAccessRights : AccessRights.None
            width: ui.c * 2.4
            height: ui.c * 3.5
            visible: rights !== AccessRights.None
            opacity: rights === AccessRights.Editor ? 1 : 0.1
            enabled: object ? object.valid : false
            onClicked: flow.openBar(modelData)

            Rectangle {
                id: round
                width: ui.c * 2.4
                height: width
                radius: width / 2
                color: "#505561"

                Image {
                    objectName: "lightIcon"
                    anchors.centerIn: parent
                    width: ui.c * 1.2
                    height: width
                    sourceSize: Qt.size(width, height)
                    source: "Images/Light.svg"
                }
            }

            Text {
                objectName: "lightName"
                anchors.top: round.bottom
                anchors.horizontalCenter: parent.horizontalCenter
                width: ui.c * 3.6
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                font.pixelSize: ui.c * 0.6
                color: "#CFD1DA"
                // A name from the project: plain text.
                textFormat: Text.PlainText
                text: parent.object ? parent.object.name : ""
            }
        }
    }
}

import QtQuick 2.15
import "../../Components"

// The subsystem's four scene buttons: all off, scene 1, scene 2, all on. A click recalls; a
// hold on a scene asks first and then stores the current lighting as that scene. Every command
// is a write of the subsystem's channel, whose setter checks the user's rights.
Row {
    id: row
    objectName: "scenesRow"

    property var light: null
    // Where the confirmation opens: over the main interface.
    property Item dialogParent: typeof rootUI !== "undefined" ? rootUI : null
    readonly property real buttonWidth: (width - 3 * spacing) / 4

    spacing: ui.c * 0.4

    function confirmSave(channel) {
        if (!channel || !dialogParent)
            return null
        var bar = confirmation.createObject(dialogParent, {message: Langpack.barConfirmSaveScene})
        bar.done.connect(function() {
            // False stores the scene.
            channel.value = false
            bar.close()
        })
        return bar
    }

    Component {
        id: confirmation
        ConfirmBar {
            objectName: "saveSceneConfirm"
        }
    }

    Repeater {
        model: [
            {key: "subjLightScenesOff", channel: "off", store: false, name: "scenesOff"},
            {key: "subjLightScene1", channel: "scene1On", store: true, name: "scene1"},
            {key: "subjLightScene2", channel: "scene2On", store: true, name: "scene2"},
            {key: "subjLightScenesOn", channel: "on", store: false, name: "scenesOn"}
        ]
        delegate: MouseArea {
            objectName: modelData.name + "Button"
            readonly property var channel: row.light ? row.light[modelData.channel] : null
            readonly property bool active: channel ? channel.value === true : false
            width: row.buttonWidth
            height: ui.c * 2 + ui.i
            onClicked: {
                if (channel)
                    channel.value = true
            }
            onPressAndHold: {
                if (modelData.store)
                    row.confirmSave(channel)
            }

            Rectangle {
                anchors.fill: parent
                radius: ui.c / 2
                color: "#282A31"
            }

            Text {
                objectName: "sceneCaption"
                anchors.fill: parent
                anchors.margins: ui.i
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                font.pixelSize: ui.c / 2
                color: parent.active ? "#FEDF1A" : "#CFD1DA"
                text: Langpack[modelData.key]
            }
        }
    }
}

import QtQuick 2.15
import QtQuick.Controls 2.15 as C

// A value field with a drop-down list of {text, value, enabled}. The list lies on a catcher over
// the whole window, so a tap anywhere else removes it.
MouseArea {
    id: combo

    property var model: []
    property int current: -1
    readonly property var currentVal: getCurrentVal()
    property var list: null

    signal opened()

    function getCurrentVal() {
        return model && current >= 0 && current < model.length ? model[current].value : undefined
    }

    function topmost() {
        var top = combo
        while (top.parent)
            top = top.parent
        return top
    }

    height: ui.c * 1.6

    onClicked: {
        opened()
        list = catcher.createObject(topmost())
    }

    Component.onDestruction: {
        if (list)
            list.destroy()
    }

    Rectangle {
        anchors.fill: parent
        radius: ui.c / 2
        color: "#282A31"
    }

    Text {
        objectName: "comboValue"
        anchors.fill: parent
        anchors.leftMargin: ui.c / 2
        anchors.rightMargin: ui.c / 2
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        font.pixelSize: ui.c * 0.75
        color: "#868DA2"
        textFormat: Text.PlainText
        text: combo.model && combo.current >= 0 && combo.current < combo.model.length ? combo.model[combo.current].text : ""
    }

    Component {
        id: catcher

        MouseArea {
            id: area
            objectName: "comboCatcher"
            anchors.fill: parent
            z: 10000
            onClicked: area.destroy()

            readonly property point at: combo.mapToItem(area, 0, combo.height + ui.i)

            Rectangle {
                id: box
                objectName: "comboList"
                x: area.at.x
                y: area.at.y
                width: combo.width
                height: Math.min(view.contentHeight, ui.c * 10)
                radius: ui.c / 2
                color: "#282A31"
                clip: true

                MouseArea {
                    anchors.fill: parent
                }

                ListView {
                    id: view
                    anchors.fill: parent
                    spacing: ui.i
                    model: combo.model
                    boundsBehavior: Flickable.StopAtBounds
                    C.ScrollBar.vertical: C.ScrollBar {
                        width: ui.i * 2
                        contentItem: Rectangle {
                            radius: width / 2
                            color: "#1B1C20"
                            border.color: "#505561"
                        }
                    }

                    delegate: MouseArea {
                        objectName: "comboEntry"
                        width: view.width
                        height: ui.c * 1.5
                        enabled: modelData.enabled !== false
                        onClicked: {
                            combo.current = index
                            area.destroy()
                        }

                        Rectangle {
                            id: mark
                            anchors.left: parent.left
                            anchors.leftMargin: ui.c / 2
                            anchors.verticalCenter: parent.verticalCenter
                            width: ui.c / 2
                            height: width
                            radius: width / 2
                            color: index === combo.current ? "#0294FD" : "transparent"
                            border.color: index === combo.current ? "#0294FD" : "white"
                            border.width: ui.i / 2

                            Rectangle {
                                anchors.centerIn: parent
                                width: parent.width / 3
                                height: width
                                radius: width / 2
                                color: "white"
                                visible: index === combo.current
                            }
                        }

                        Text {
                            anchors.left: mark.right
                            anchors.leftMargin: ui.c / 2
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            elide: Text.ElideRight
                            font.pixelSize: ui.c * 0.75
                            color: parent.enabled ? "white" : "#505561"
                            textFormat: Text.PlainText
                            text: modelData.text
                        }
                    }
                }
            }
        }
    }
}

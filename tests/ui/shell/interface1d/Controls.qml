import QtQuick 2.15
import "qrc:/Classic/Common/Interface1D/Components"

// The free-standing controls of the 1D page, each on its own.
Item {
    anchors.fill: parent
    z: 100

    property alias combo: combo
    property alias plain: plain

    ComboBox {
        id: combo
        objectName: "combo"
        x: ui.c
        y: ui.c * 4
        width: ui.c * 6
        current: 0
    }

    OnOff {
        id: plain
        objectName: "plainSwitch"
        x: ui.c * 10
        y: ui.c * 4
        onClicked: isOn = !isOn
    }

    Component {
        id: dialog
        ConfirmBar {
            objectName: "confirm"
            message: "<b>Saved</b>"
        }
    }

    function openDialog() {
        return dialog.createObject(parent)
    }
}

import QtQuick 2.15
import Orvel 1.0
import "../Tabs"
import "../Tabs/Pages"

// The page of a generic Modbus point: its device and unit, and its reader and writer registers.
ModbusPvdCtrl {
    id: ctrl
    property alias pages: tabs
    property var registers: []

    TabView {
        id: tabs
        anchors.fill: parent
        InfoTabPage {
            mdl: ctrl.info
        }
        TabPage {
            objectName: "registersTab"
            caption: Langpack.barEntityPropertiesTabRegistersTitle

            Column {
                spacing: ui.i
                Repeater {
                    objectName: "registers"
                    model: ctrl.registers
                    delegate: RecordBox {
                        objectName: "register_" + index
                        title: modelData.Role
                        lines: [["Number: ", modelData.Number], ["Type: ", modelData.Type],
                            ["ValueType: ", modelData.ValueType], ["Conversion: ", modelData.Conversion]]
                    }
                }
            }
        }
    }
}

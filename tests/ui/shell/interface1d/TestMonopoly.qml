import QtQuick 2.15
import "qrc:/Classic/Common/Interface1D/Components"

MonopolyPanel {
    objectName: "testMonopoly"
    height: ui.c * 8
    width: parent ? parent.width : 0
}

import QtQuick 2.15
import "qrc:/Classic/Duvovodaz"

// Served in place of a family's legend.
EngineryLegend {
    objectName: "testLegend"
    width: 20
    height: 20
}

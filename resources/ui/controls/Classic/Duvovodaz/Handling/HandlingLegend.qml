import QtQuick 2.15
import ".."

// Kept for the group's legend that nothing shows yet.
EngineryLegend {
    objectName: "handlingLegend"
}

import QtQuick 2.15
import "qrc:/Classic/Common/Interface1D/Components"

// Served in place of the 1D room search, a full-screen dialog of the same kind.
FullScreenBar {
    objectName: "roomSearchStandIn"
}

import QtQuick 2.15
import "qrc:/Classic/Duvovodaz"

// The run's own lighting side bar: the shell's bar base with nothing of the family's.
SideExpandBar {
    objectName: "ownLightingBar"
}

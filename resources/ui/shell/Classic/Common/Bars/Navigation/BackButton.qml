import QtQuick 2.15

// Goes up to `target`, the nearest location above the current one the user may see; there is
// nothing to go to while it is -1.
NavButton {
    id: button
    objectName: "backButton"

    property int target: -1
    signal goBack(int locId)

    icon: "Back.svg"
    enabled: target >= 0
    onClicked: goBack(target)
}
